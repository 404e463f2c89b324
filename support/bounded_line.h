#pragma once
// Reading one line of an outside text file into a bounded buffer: the rest of
// a longer line is skipped, never held in memory, and a carriage return
// before the line feed is not part of the line.

#include <cstddef>
#include <istream>
#include <string>

// The next line into `line`, cut to `buffer` characters; false at the end of
// the input (or a read error).
bool read_bounded_line(std::istream& in, std::string& line, std::size_t buffer);
