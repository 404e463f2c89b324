// The folders form one stack: a folder includes only folders below it. This
// reads every include of the project's sources and names each one that
// points upward or sideways. Record headers (*_records.h, plain data) may be
// included from anywhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct layer {
  std::string_view folder;
  std::string_view stands_on; // the folder right below; empty at the bottom
};

// The order, bottom up. This table is the one place to change it.
constexpr layer layers[] = {
    {"platform", ""},
    {"support", "platform"},
    {"state", "support"},
    {"simulator", "state"},
    {"terrain", "simulator"},
    {"airspace", "terrain"},
    {"settings", "airspace"},
    {"reach", "settings"},
    {"navigation", "reach"},        // the computing half
    {"analysis", "navigation"},     // the computing half
    {"display", "analysis"},
    {"navigation/gui", "display"},  // start-up, tick, frame, input
    {"analysis/gui", "navigation/gui"},
    {"setup", "display"},           // beside the two display halves, includes neither
};

// Folders that may use everything and that no layer may include.
constexpr std::string_view outside_layers[] = {"tools", "tests", "bench"};

// The layer a project path ("terrain/utm.h", "navigation/gui/tick.cpp")
// lies in: the longest table folder it starts with.
std::optional<std::string_view> layer_of(std::string_view path) {
  std::optional<std::string_view> best;
  for (const layer& l : layers) {
    const std::string prefix = std::string(l.folder) + "/";
    if (path.starts_with(prefix) && (!best || l.folder.size() > best->size())) best = l.folder;
  }
  return best;
}

bool is_outside(std::string_view path) {
  for (std::string_view o : outside_layers)
    if (path.starts_with(std::string(o) + "/")) return true;
  return false;
}

bool is_record_header(std::string_view path) { return path.ends_with("_records.h"); }

// Whether `lower` lies below `upper` in the stack.
bool stands_above(std::string_view upper, std::string_view lower) {
  for (std::string_view f = upper; !f.empty();) {
    std::string_view next;
    for (const layer& l : layers)
      if (l.folder == f) next = l.stands_on;
    if (next == lower) return true;
    f = next;
  }
  return false;
}

// Whether the file at project path `from` may include project path `target`.
bool may_include(std::string_view from, std::string_view target) {
  if (is_outside(target)) return false;
  const auto to_layer = layer_of(target);
  if (!to_layer || is_record_header(target)) return true;
  const auto from_layer = layer_of(from);
  return from_layer && (*from_layer == *to_layer || stands_above(*from_layer, *to_layer));
}

struct include_line {
  std::string file; // project path of the including file
  int line = 0;
  std::string target;
};

// Every `#include "..."` of the sources in the layer folders.
std::vector<include_line> project_includes(const fs::path& root) {
  static const std::regex include_re(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<include_line> found;
  for (const layer& l : layers) {
    if (l.folder.find('/') != std::string_view::npos) continue; // walked with its parent
    const fs::path dir = root / l.folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c")) continue;
      const std::string file = entry.path().lexically_relative(root).generic_string();
      std::ifstream in(entry.path());
      std::string text;
      std::smatch m;
      for (int n = 1; std::getline(in, text); ++n)
        if (std::regex_search(text, m, include_re)) found.push_back({file, n, m[1].str()});
    }
  }
  return found;
}

TEST(include_order, RuleFollowsTheTable) {
  struct {
    const char* from;
    const char* target;
    bool allowed;
  } cases[] = {
      {"settings/settings_reader.cpp", "support/text.h", true},
      {"settings/settings_reader.cpp", "settings/settings_file.h", true},
      {"support/text.cpp", "settings/settings_file.h", false},       // upward
      {"simulator/polar.cpp", "terrain/utm.h", false},               // upward, one step
      {"simulator/polar.cpp", "settings/settings_records.h", true},  // a record header
      {"navigation/nmea_input.cpp", "analysis/something.h", false},
      {"navigation/nmea_input.cpp", "navigation/gui/frame.h", false}, // computing half to display half
      {"navigation/gui/frame.cpp", "navigation/nmea_input.h", true},
      {"navigation/gui/frame.cpp", "display/map.h", true},
      {"analysis/gui/chart.cpp", "navigation/gui/frame.h", true},
      {"setup/setup_main.cpp", "display/map.h", true},
      {"setup/setup_main.cpp", "navigation/gui/frame.h", false},     // sideways
      {"navigation/gui/frame.cpp", "setup/pages.h", false},          // sideways
      {"platform/wkit/window.cpp", "platform/fs/host_path.h", true},
      {"platform/fs/host_path.cpp", "support/log.h", false},
      {"terrain/utm.cpp", "tests/fixtures/scratch_folder.h", false},
      {"terrain/utm.cpp", "some_library/api.h", true},               // not ours
  };
  for (const auto& c : cases) EXPECT_EQ(may_include(c.from, c.target), c.allowed) << c.from << " -> " << c.target;
}

TEST(include_order, NoIncludePointsUpwardOrSideways) {
  const auto includes = project_includes(BRELVIN_SOURCE_DIR);
  ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << BRELVIN_SOURCE_DIR;
  for (const include_line& i : includes)
    if (!may_include(i.file, i.target))
      ADD_FAILURE() << i.file << ":" << i.line << ": includes \"" << i.target << "\", which does not lie below "
                    << layer_of(i.file).value_or("?");
}

TEST(include_order, RecordHeadersIncludeOnlyRecordsAndSupport) {
  for (const include_line& i : project_includes(BRELVIN_SOURCE_DIR))
    if (is_record_header(i.file) && !is_record_header(i.target) && !i.target.starts_with("support/"))
      ADD_FAILURE() << i.file << ":" << i.line << ": a record header includes \"" << i.target << "\"";
}

} // namespace
