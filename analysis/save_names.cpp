/*
 * Builds the names of saved files from input paths. Both trim trailing characters first. The IGC
 * name goes through file_stem. The airspace name searches a lower-cased copy of only the file-name
 * part, but cuts the original path, so its case is kept.
 */
#include "analysis/save_names.h"

#include "support/file_stem.h"
#include "support/text.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lower(std::string_view s) {
  std::string l(s);
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return l;
}

} // namespace

std::string checked_igc_name(std::string_view infile, bool with_paths) {
  return std::string(file_stem(trim_right(infile))) + (with_paths ? "_PATHS.igc" : "_LOCAL.igc");
}

std::string new_airspace_name(std::string_view aspfile) {
  const std::string_view path = trim_right(aspfile);
  const std::size_t slash = path.find_last_of("\\/");
  const std::size_t name_at = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string name = lower(path.substr(name_at));
  std::size_t cut = name.rfind(".txt");
  if (cut == std::string::npos) cut = name.rfind(".air");
  // Example: "C:\Dir\Zones.TXT" has its slash at 6, so name_at is 7 and name is "zones.txt" with
  // cut 5; keep is 12, giving "C:\Dir\Zones_NEW.air".
  const std::size_t keep = cut == std::string::npos ? path.size() : name_at + cut;
  return std::string(path.substr(0, keep)) + "_NEW.air";
}
