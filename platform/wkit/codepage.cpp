#include "platform/wkit/codepage.h"

#include "platform/fs/cp1252.h"

namespace platform::wkit {
namespace {

// The five bytes the code page leaves open read as the control characters
// of the same number, as Windows reads them.
bool is_open_byte(char32_t c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

// Next character of UTF-8 text at i; a malformed sequence gives U+FFFD and
// consumes one byte.
char32_t next_strict_utf8(std::string_view s, size_t& i) {
  char32_t c = 0;
  const size_t len = platform::utf8_sequence(s, i, c);
  if (len == 0) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return c;
}

} // namespace

char32_t cp1252_to_unicode(unsigned char byte) {
  const char32_t c = platform::cp1252_to_unicode(byte);
  return c == 0xFFFD ? byte : c;
}

std::u32string cp1252_to_unicode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char ch : text) out.push_back(cp1252_to_unicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string utf8_of(char32_t c) {
  std::string out;
  if (c != 0 && c <= 0x10FFFF) platform::append_utf8(out, c);
  return out;
}

std::string cp1252_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char ch : text) platform::append_utf8(out, cp1252_to_unicode(static_cast<unsigned char>(ch)));
  return out;
}

int unicode_to_cp1252(char32_t c) {
  if (is_open_byte(c)) return static_cast<int>(c);
  return platform::unicode_to_cp1252(c);
}

std::u32string utf8_to_unicode(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) out.push_back(next_strict_utf8(text, i));
  return out;
}

std::string utf8_to_cp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const int b = unicode_to_cp1252(next_strict_utf8(text, i));
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

} // namespace platform::wkit
