// TEMPORARY stand-ins; see phases_pending.h.
#include "analysis/phases_pending.h"

#include "support/text.h"

#include <cstdio>

namespace {
// The index just after the last "\" or "/", which is where the file-name part starts; 0 when the
// path has no folder.
std::string_view::size_type name_start(std::string_view p) {
  const auto sep = p.find_last_of("\\/");
  return sep == std::string_view::npos ? 0 : sep + 1;
}
} // namespace

std::string_view file_extension(std::string_view path) {
  const std::string_view p = trim_right(path);
  const auto dot = p.rfind('.');
  // A dot that lies only in a folder is ignored: for "a.b/c", the dot at 1 comes before the name
  // start at 4, so the extension is empty.
  if (dot == std::string_view::npos || dot < name_start(p)) return {};
  return p.substr(dot + 1);
}

std::string_view file_stem(std::string_view path) {
  const std::string_view p = trim_right(path);
  const auto dot = p.rfind('.');
  // By the same test, "a.b/c" is its own stem.
  if (dot == std::string_view::npos || dot < name_start(p)) return p;
  return p.substr(0, dot);
}

void baselines(const fix_history& ppsec, const height_window&) {
  std::printf("baselines %d\n", ppsec.fixes());
}
