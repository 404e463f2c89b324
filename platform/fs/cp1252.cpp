/*
 * Converts between Windows-1252 bytes and Unicode characters, and encodes and decodes UTF-8. Bytes
 * 0x80..0x9F go through high_block, and every other byte is its own code point. The UTF-8 decoder
 * rejects malformed, overlong, surrogate and out-of-range sequences, and next_utf8 falls back to
 * Windows-1252 for a byte that starts none of them.
 */
#include "platform/fs/cp1252.h"

namespace platform {
namespace {

// Characters of the bytes 0x80..0x9F; 0xFFFD where the byte has none.
constexpr char32_t high_block[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

} // namespace

// Needs pos < text.size(). Example: "é" as C3 A9 gives len 2 and c = 0x03, then (0x03 << 6) | 0x29
// = 0xE9.
size_t utf8_sequence(std::string_view text, size_t pos, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  size_t len = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    c = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (pos + len > text.size()) return 0;
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  // min rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so the result is 0.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

char32_t cp1252_to_unicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return high_block[byte - 0x80];
  return byte;
}

int unicode_to_cp1252(char32_t c) {
  // Code points 0x80..0x9F are control characters, not the characters of those bytes, so they fall
  // through to the table search.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (high_block[i] == c && c != 0xFFFD) return 0x80 + i;
  return -1;
}

// Needs c <= 0x10FFFF; for example, c = 0xE9 appends C3 A9.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string cp1252_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const char32_t c = cp1252_to_unicode(static_cast<unsigned char>(ch));
    if (c == 0xFFFD)
      out += '?';
    else
      append_utf8(out, c);
  }
  return out;
}

char32_t next_utf8(std::string_view text, size_t& pos) {
  char32_t c = 0;
  const size_t len = utf8_sequence(text, pos, c);
  if (len == 0) {
    // A lone continuation byte such as 0x80 is read as one Windows-1252 byte and pos moves on by
    // one, so decoding never stalls.
    c = cp1252_to_unicode(static_cast<unsigned char>(text[pos]));
    ++pos;
    return c;
  }
  pos += len;
  return c;
}

bool is_valid_utf8(std::string_view text) {
  char32_t c = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t len = utf8_sequence(text, pos, c);
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

} // namespace platform
