#include "support/bounded_line.h"

#include <algorithm>
#include <cstring>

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

namespace {
constexpr std::size_t line_block_bytes = std::size_t(1) << 20;
}

block_line_reader::block_line_reader(std::FILE* f, std::size_t buffer)
    : f_(f), limit_(buffer), block_(std::max(line_block_bytes, buffer + 2)) {}

// Moves what is left to the front and reads behind it; false when nothing
// more came.
bool block_line_reader::fill() {
  if (eof_) return false;
  std::memmove(block_.data(), block_.data() + pos_, end_ - pos_);
  end_ -= pos_;
  pos_ = 0;
  const std::size_t got = std::fread(block_.data() + end_, 1, block_.size() - end_, f_);
  end_ += got;
  if (got == 0) eof_ = true;
  return got > 0;
}

// As read_bounded_line cuts: a carriage return ends a line only when the
// line is held whole (at most one character beyond the buffer).
std::string_view block_line_reader::cut(std::string_view line, bool whole) const {
  if (whole && line.size() <= limit_ + 1 && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line.substr(0, limit_);
}

bool block_line_reader::next(std::string_view& line) {
  for (;;) {
    const char* at = block_.data() + pos_;
    if (const void* nl = std::memchr(at, '\n', end_ - pos_)) {
      const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(nl) - at);
      pos_ += n + 1;
      line = cut(std::string_view(at, n), true);
      return true;
    }
    if (end_ - pos_ == block_.size()) {
      // A line longer than a whole block: its start is kept, the rest skipped.
      long_.assign(block_.data() + pos_, limit_);
      for (pos_ = end_; fill();) {
        if (const void* nl = std::memchr(block_.data(), '\n', end_)) {
          pos_ = static_cast<std::size_t>(static_cast<const char*>(nl) - block_.data()) + 1;
          break;
        }
        pos_ = end_;
      }
      line = long_;
      return true;
    }
    if (!fill()) {
      if (pos_ == end_) return false;
      line = cut(std::string_view(block_.data() + pos_, end_ - pos_), true);
      pos_ = end_;
      return true;
    }
  }
}
