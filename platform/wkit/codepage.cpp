#include "platform/wkit/codepage.h"

#include <iconv.h>

#include <array>
#include <unordered_map>

namespace platform::wkit {
namespace {

struct Tables {
  std::array<char32_t, 256> to_unicode{};
  std::unordered_map<char32_t, unsigned char> from_unicode;
};

// Built once from the system's converter, byte by byte, so that an open
// byte cannot stop the conversion of the rest.
Tables build_tables() {
  Tables t;
  for (int b = 0; b < 256; ++b) t.to_unicode[b] = static_cast<char32_t>(b);
  iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1252");
  if (cd != reinterpret_cast<iconv_t>(-1)) {
    for (int b = 0x80; b < 0xA0; ++b) {
      char in = static_cast<char>(b);
      unsigned char out[4] = {};
      char* inp = &in;
      char* outp = reinterpret_cast<char*>(out);
      size_t inleft = 1, outleft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1) && outleft == 0)
        t.to_unicode[b] = out[0] | (out[1] << 8) | (out[2] << 16) | (char32_t(out[3]) << 24);
    }
    iconv_close(cd);
  }
  for (int b = 255; b >= 0; --b) t.from_unicode[t.to_unicode[b]] = static_cast<unsigned char>(b);
  return t;
}

const Tables& tables() {
  static const Tables t = build_tables();
  return t;
}

// Next code point of UTF-8 text at i, or U+FFFD for a malformed sequence
// (one byte is consumed then).
char32_t next_utf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    c = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return c;
}

} // namespace

char32_t cp1252_to_unicode(unsigned char byte) { return tables().to_unicode[byte]; }

std::u32string cp1252_to_unicode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char ch : text) out.push_back(cp1252_to_unicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string utf8_of(char32_t c) {
  std::string out;
  if (c == 0 || c > 0x10FFFF) return out;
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
  return out;
}

std::string cp1252_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80)
      out += ch;
    else
      out += utf8_of(cp1252_to_unicode(b));
  }
  return out;
}

int unicode_to_cp1252(char32_t c) {
  const auto& m = tables().from_unicode;
  const auto it = m.find(c);
  return it == m.end() ? -1 : it->second;
}

std::u32string utf8_to_unicode(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) out.push_back(next_utf8(text, i));
  return out;
}

std::string utf8_to_cp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const int b = unicode_to_cp1252(next_utf8(text, i));
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

} // namespace platform::wkit
