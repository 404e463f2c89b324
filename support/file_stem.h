#pragma once
// The extension of a file path and the path without it (its stem), for the
// files written beside a flight file ("D:\f\race.igc" gives "D:\f\race" and
// "igc", so "D:\f\race_RTURN.txt" sits beside it).
//
// The split is at the last "." of the file-name part only: a "." in a folder
// name never counts ("/a.b/race" has no extension). Both "\" and "/" separate
// folders. Trailing blanks of the path are ignored.

#include <string_view>

// The text after the last "." of the file-name part, without the "."; empty
// when the name has no ".".
std::string_view file_extension(std::string_view path);

// The path without its extension and the "." before it; the whole path
// (without trailing blanks) when the name has no ".".
std::string_view file_stem(std::string_view path);
