#pragma once
// Texts live as Windows-1252 bytes in files and records; the window shows
// Unicode. These convert at that border (glyphs, menus, clipboard).

#include <string>
#include <string_view>

namespace platform::wkit {

// The character a Windows-1252 byte stands for. The five bytes the code
// page leaves open (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control
// characters of the same number, as Windows reads them.
char32_t cp1252_to_unicode(unsigned char byte);

std::u32string cp1252_to_unicode(std::string_view text);
std::string cp1252_to_utf8(std::string_view text);

// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int unicode_to_cp1252(char32_t c);

// Characters the code page lacks, and malformed UTF-8, become "?".
std::string utf8_to_cp1252(std::string_view text);

// The characters of UTF-8 text; malformed bytes give U+FFFD.
std::u32string utf8_to_unicode(std::string_view text);

// One character as UTF-8 (nothing for 0 or a value beyond Unicode).
std::string utf8_of(char32_t c);

} // namespace platform::wkit
