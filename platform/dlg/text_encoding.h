#pragma once
// Windows-1252 (the bytes of our files and records) to and from the UTF-8 of
// the desktop, for the texts that cross into a dialog and back.

#include <string>
#include <string_view>

namespace platform::dlg {

// Bytes that have no character in Windows-1252 come out as "?".
std::string cp1252_to_utf8(std::string_view text);

// False when the text holds a character Windows-1252 cannot carry (a file
// name from the desktop, say); out is then left as the UTF-8 input, which
// still names the same file on this system.
bool utf8_to_cp1252(std::string_view text, std::string& out);

} // namespace platform::dlg
