#include "support/bounded_line.h"

bool read_bounded_line(std::istream& in, std::string& line, std::size_t buffer) {
  line.clear();
  std::size_t total = 0;
  int c = 0;
  while ((c = in.get()) != std::char_traits<char>::eof() && c != '\n') {
    if (line.size() <= buffer) line += static_cast<char>(c);
    ++total;
  }
  if (c == std::char_traits<char>::eof() && total == 0) return false;
  if (total == line.size() && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > buffer) line.resize(buffer);
  return true;
}
