#pragma once
// Windows-1252, the character set of our texts, against Unicode and UTF-8
// (file names on disk, Wine's registry files).

#include <string>
#include <string_view>

namespace platform {

// The character of a Windows-1252 byte; 0xFFFD for the five bytes without one.
char32_t cp1252_to_unicode(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when it has none.
int unicode_to_cp1252(char32_t c);

// Windows-1252 bytes to UTF-8 (bytes without a character become "?").
std::string cp1252_to_utf8(std::string_view text);

// Appends the UTF-8 form of one character.
void append_utf8(std::string& out, char32_t c);

// Decodes one UTF-8 character at text[pos]; advances pos. A byte that does not
// start a valid sequence is taken as Windows-1252 and advances by one.
char32_t next_utf8(std::string_view text, size_t& pos);

// Length of the valid UTF-8 sequence at text[pos] with its character in c,
// or 0 when none starts there.
size_t utf8_sequence(std::string_view text, size_t pos, char32_t& c);

// True when the bytes are valid UTF-8.
bool is_valid_utf8(std::string_view text);

} // namespace platform
