/*
 * Checks that block_line_reader, reading from a C FILE, splits a text into the same lines as
 * read_bounded_line does on a stream with the same length limit. Each helper feeds one text
 * through its reader and collects the lines. The test compares the two lists for empty input,
 * mixed line ends, lone carriage returns, lines at and past the limit, and a text longer than a
 * block.
 */
#include "support/bounded_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> stream_lines(const std::string& text, std::size_t limit) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  std::string line;
  while (read_bounded_line(in, line, limit)) lines.push_back(line);
  return lines;
}

std::vector<std::string> block_lines(const std::string& text, std::size_t limit) {
  std::FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  block_line_reader reader(f, limit);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  std::fclose(f);
  return lines;
}

} // namespace

// The block reader cuts every line as the stream reader does.
TEST(BlockLineReader, LinesAsTheStreamReaderCutsThem) {
  const std::size_t limit = 8;
  const std::string huge(3u << 20, 'x'); // longer than a block
  const std::string cases[] = {
      "",
      "\n",
      "one\ntwo\r\nthree",
      "a\r\n\r\nb\n\n",
      "12345678\r\n123456789\r\n1234567890\r\n",  // at, one beyond and two beyond the limit
      "abc\rdef\r\r\n",
      huge + "\r\nafter\n" + huge,
      "line\0with nul\n",
  };
  for (const std::string& text : cases)
    EXPECT_EQ(block_lines(text, limit), stream_lines(text, limit)) << text.substr(0, 40);
}
