#pragma once
// Reading one line of an outside text file into a bounded buffer: the rest of
// a longer line is skipped, never held in memory, and a carriage return
// before the line feed is not part of the line.

#include <cstddef>
#include <cstdio>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// The next line into `line`, cut to `buffer` characters; false at the end of
// the input (or a read error).
bool read_bounded_line(std::istream& in, std::string& line, std::size_t buffer);

// The same lines from an open file, read in large blocks into one buffer
// that is reused: each line is a view into it, valid until the next call.
class block_line_reader {
public:
  // f stays the caller's; buffer characters of a line count, as above.
  block_line_reader(std::FILE* f, std::size_t buffer);
  // The next line; false at the end of the input (or a read error).
  bool next(std::string_view& line);

private:
  bool fill();
  std::string_view cut(std::string_view line, bool whole) const;

  std::FILE* f_;
  std::size_t limit_;
  std::vector<char> block_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
  std::string long_; // the kept part of a line longer than a block
};
