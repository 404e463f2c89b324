#pragma once
// The flight-track file while it is being read: read_ftr_hdr opens it on
// channel u_ftr, the header readers leave it at the first fix, the fixes
// readers go on from there and read_ftr_trl closes it. Between those calls
// it is this one open file.

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

inline constexpr int u_ftr = 22; // the channel number the readers are handed

class ftr_channel {
public:
  ftr_channel() = default;
  ~ftr_channel() { close(); }
  ftr_channel(const ftr_channel&) = delete;
  ftr_channel& operator=(const ftr_channel&) = delete;

  // Opens an existing file for reading (host_path is the path on this
  // system, name the text the caller gave); false when it cannot be opened
  // or is not a regular file.
  bool open(const std::string& host_path, std::string_view name);
  void close();
  bool is_open() const { return file_ != nullptr; }

  const std::string& name() const { return name_; } // as given to read_ftr_hdr, whole
  long long size() const { return size_; }          // bytes of the file
  long long position() const { return pos_; }
  long long remaining() const { return size_ - pos_; }

  // Moves to a byte offset (held to 0..size).
  void seek(long long offset);
  // Reads up to out.size() bytes from the position; returns the count read
  // (less at the end of the file).
  std::size_t read(std::span<unsigned char> out);

  // Set by the header readers: the fix count the file announces, and whether
  // the file ends inside its fixes (then no events and no trailer follow).
  long long announced = 0;
  bool ends_in_fixes = false;

private:
  std::FILE* file_ = nullptr;
  std::string name_;
  long long size_ = 0;
  long long pos_ = 0;
};

// The open flight-track file of a channel number: the one file for u_ftr,
// null for any other number.
ftr_channel* ftr_unit(int nunit);
