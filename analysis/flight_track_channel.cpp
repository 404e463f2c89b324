/*
 * Holds the one flight-track file behind channel u_ftr: open records its byte size and clears the
 * position and the header fields, read and seek move the tracked position that remaining() counts
 * from, and close drops the handle.
 */
#include "analysis/flight_track_channel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
ftr_channel the_ftr_file;
}

bool ftr_channel::open(const std::string& host_path, std::string_view name) {
  // Closing first means a reopen never keeps an earlier handle.
  close();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(host_path, ec)) return false;
  const auto bytes = std::filesystem::file_size(host_path, ec);
  if (ec) return false;
  file_ = std::fopen(host_path.c_str(), "rb");
  if (!file_) return false;
  name_ = std::string(name);
  size_ = static_cast<long long>(bytes);
  pos_ = 0;
  announced = 0;
  ends_in_fixes = false;
  return true;
}

void ftr_channel::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  pos_ = 0;
}

void ftr_channel::seek(long long offset) {
  if (!file_) return;
  offset = std::clamp(offset, 0LL, size_);
  // pos_ moves only when fseek succeeds.
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0) pos_ = offset;
}

std::size_t ftr_channel::read(std::span<unsigned char> out) {
  if (!file_ || out.empty()) return 0;
  const std::size_t n = std::fread(out.data(), 1, out.size(), file_);
  pos_ += static_cast<long long>(n);
  return n;
}

ftr_channel* ftr_unit(int nunit) { return nunit == u_ftr ? &the_ftr_file : nullptr; }
