/*
 * Turns outside text into one file-name piece: trailing blanks go, each ".." pair becomes one "_",
 * taken left to right ("..." gives "_."), and other breaking bytes become "_".
 */
#include "analysis/file_name_piece.h"

#include "support/text.h"

namespace {

bool name_breaker(unsigned char c) {
  return c < 0x20 || c == 0x7f || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string file_name_piece(std::string_view text) {
  std::string out;
  text = trim_right(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "..") {
      out += '_';
      ++i;
    } else {
      out += name_breaker(static_cast<unsigned char>(text[i])) ? '_' : text[i];
    }
  }
  return out;
}
