#pragma once
// Line reading for the glider data files (the polar file and the flap file):
// each line is held to its buffer, whatever its length in the file, and a
// carriage return before the line feed is not part of it.

#include "support/bounded_line.h"

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

inline constexpr std::size_t glider_line_buffer = 132; // characters of a line kept; the rest is cut
inline constexpr std::size_t glider_key_len = 80;      // key and value fields

// The next line into `line`; false at the end of the input (or a read error).
inline bool next_glider_line(std::istream& in, std::string& line) {
  return read_bounded_line(in, line, glider_line_buffer);
}

// A line that carries no data: blank, or a comment starting with "#".
inline bool glider_line_skipped(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos || line.front() == '#';
}

// A text from a file or a plan as it goes into a log message: its slashes
// kept, and a leading blank when it would otherwise start like a log command
// (a level tag such as "{F}", or "CREATE").
std::string log_text(std::string_view text);
