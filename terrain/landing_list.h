#pragma once
// The landing-area list file: the names of the selected landing zones, one
// per line (a text file of Windows-1252 bytes, without header). Applying it
// makes exactly the zones it names selected and their classes used.

#include <string_view>

inline constexpr int max_list_line = 120; // characters of a line that are compared

// Reads the list file `listfile` (a path text; blank: nothing happens).
// When it opens, every zone's selection and the five class flags (lz0000)
// are cleared; then each line, cut to 120 characters, selects every zone
// whose name equals it (trailing blanks ignored; case and leading blanks
// count) and uses that zone's class. A line matching no zone is ignored.
// False, with nothing changed, when the file cannot be opened.
bool read_za_list_file(std::string_view listfile);
