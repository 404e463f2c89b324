/*
 * Applies a landing-area list file: once it opens, all zone selections and class flags are
 * cleared, then each line selects the zones whose names match it and marks their classes used.
 */
#include "terrain/landing_list.h"

#include "platform/fs/host_path.h"
#include "support/bounded_line.h"
#include "support/text.h"
#include "terrain/landing_zones.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

bool read_za_list_file(std::string_view listfile) {
  const std::string name(trim_right(listfile));
  if (name.empty()) return false;
  const std::string path = platform::host_path(name);
  // A folder opens as a stream here but holds no lines: it must not clear the selection.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  lz0000_t& lz = lz0000;
  // Clears every entry up to the table's capacity, not only 1..nb_lnd, so no stale selection
  // remains past the current count.
  for (int i = 1; i <= max_landing_zones; ++i) lz.apt[i].sel = false;
  lz.quse.fill(false);
  const int zones = std::clamp(lz.nb_lnd, 0, max_landing_zones);
  std::string line;
  while (read_bounded_line(in, line, max_list_line)) {
    for (int i = 1; i <= zones; ++i) {
      airport& a = lz.apt[i];
      if (!same_text(a.nam, line)) continue;
      a.sel = true;
      // A class outside quse's range still selects the zone but marks no class.
      if (a.dif >= 0 && a.dif < static_cast<int>(lz.quse.size())) lz.quse[a.dif] = true;
    }
  }
  return true;
}
