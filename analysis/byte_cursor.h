#pragma once
// The one way the flight-track readers decode bytes: a cursor over a block
// read from the file, whose typed reads are little-endian whatever the host,
// and never step past the block. A read that does not fit returns false,
// leaves its value unchanged and moves the cursor to the end, so every later
// read fails too.

#include "terrain/terrain_headers.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class byte_cursor {
public:
  explicit byte_cursor(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

  // Moves to an offset within the block (false past its end: cursor at the end).
  bool seek(std::size_t offset) {
    if (offset > bytes_.size()) {
      pos_ = bytes_.size();
      return false;
    }
    pos_ = offset;
    return true;
  }
  bool skip(std::size_t n) { return take(n) != nullptr; }

  bool i8(int& v) { return get(v, 1, [](const unsigned char* p) { return int(static_cast<std::int8_t>(*p)); }); }
  bool u8(int& v) { return get(v, 1, [](const unsigned char* p) { return int(*p); }); }
  bool flag(bool& v) { return get(v, 1, [](const unsigned char* p) { return *p != 0; }); }
  bool i16(int& v) { return get(v, 2, [](const unsigned char* p) { return int(le_int16(p)); }); }
  bool i32(int& v) { return get(v, 4, [](const unsigned char* p) { return int(le_int32(p)); }); }
  bool f32(float& v) { return get(v, 4, le_real32); }
  bool f64(double& v) { return get(v, 8, le_real64); }

  // A counted string of capacity cap: a length byte, then cap bytes of which
  // the first (length) are the text. A length above cap is cut to cap; with
  // signed_length, a length byte above 127 is negative and gives "". The
  // whole field is consumed either way. cut is set when the length was cut.
  bool counted(std::string& text, std::size_t cap, bool signed_length, bool* cut = nullptr) {
    const unsigned char* p = take(cap + 1);
    if (!p) return false;
    int len = signed_length ? int(static_cast<std::int8_t>(p[0])) : int(p[0]);
    if (len < 0) len = 0;
    const bool over = static_cast<std::size_t>(len) > cap;
    if (cut) *cut = over;
    text.assign(reinterpret_cast<const char*>(p + 1), over ? cap : static_cast<std::size_t>(len));
    return true;
  }

  // The next n bytes, or null when fewer are left.
  const unsigned char* take(std::size_t n) {
    if (n > remaining()) {
      pos_ = bytes_.size();
      return nullptr;
    }
    const unsigned char* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }

private:
  template <class T, class Decode>
  bool get(T& v, std::size_t n, Decode decode) {
    const unsigned char* p = take(n);
    if (!p) return false;
    v = static_cast<T>(decode(p));
    return true;
  }

  std::span<const unsigned char> bytes_;
  std::size_t pos_ = 0;
};
