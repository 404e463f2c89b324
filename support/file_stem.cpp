/*
 * Both answers are views into the text the caller passed, trimmed of trailing blanks first, and
 * share one search for the extension's dot.
 */
#include "support/file_stem.h"

#include "support/text.h"

namespace {

// Position of the "." that starts the extension, npos when the name has none.
std::size_t extension_dot(std::string_view path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos) return dot;
  const std::size_t separator = path.find_last_of("\\/");
  // A separator after the last dot puts that dot in a folder name: "/a.b/race" gives npos, while
  // "/a.b/race.x" finds the later dot.
  if (separator != std::string_view::npos && separator > dot) return std::string_view::npos;
  return dot;
}

}  // namespace

std::string_view file_extension(std::string_view path) {
  path = trim_right(path);
  const std::size_t dot = extension_dot(path);
  return dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
}

std::string_view file_stem(std::string_view path) {
  path = trim_right(path);
  const std::size_t dot = extension_dot(path);
  return dot == std::string_view::npos ? path : path.substr(0, dot);
}
