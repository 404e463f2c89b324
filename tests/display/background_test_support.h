#pragma once
// Shared by the background and screenshot display tests: the terrain window
// from the fixture relief, the program folder with the project's colour
// table, and a record of the menu check marks.

#include "settings/settings_records.h"
#include "settings/thread_count.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/map_background.h"
#include "state/flight_hooks.h"
#include "state/startup_state.h"
#include "terrain/altitude.h"
#include "terrain/terrain_records.h"
#include "tests/fixtures/message_capture.h"
#include "tools/mkworld/landscape.h"

#include <filesystem>
#include <map>
#include <vector>

namespace background_test {

// The fixture relief of `o` as the terrain window (the whole landscape).
inline void set_landscape_window(const landscape_options& o) {
  const std::vector<std::int16_t> grid = landscape_grid(o);
  trn001 = trn001_t{};
  trn001.ni_00 = trn001.ni_scn = o.columns;
  trn001.nj_00 = trn001.nj_scn = o.rows;
  trn001.x_scn_mx = trn001.xmax_r = o.cell * o.columns;
  trn001.y_scn_mx = trn001.ymax_r = o.cell * o.rows;
  altitude::zp.assign(o.columns, o.rows);
  for (int i = 1; i <= o.columns; ++i)
    for (int j = 1; j <= o.rows; ++j)
      altitude::zp(i, j) = grid[static_cast<std::size_t>(i - 1) * o.rows + (j - 1)];
}

// The program folder of message_capture with data/AltCol.txt in it.
inline void copy_colour_table(const message_capture& messages) {
  std::filesystem::copy_file(std::filesystem::path(BRELVIN_SOURCE_DIR) / "data" / "AltCol.txt",
                             messages.folder().at("AltCol.txt"),
                             std::filesystem::copy_options::overwrite_existing);
}

// The check marks as the menu would show them.
inline std::map<int, int> checks;
inline void record_check(int id, int checked) { checks[id] = checked; }

// Start values of everything the background reads.
inline void reset_background() {
  reset_display_globals();
  reset_map_background();
  quenth00.num_threads = 1;
  init_mp(1);
  relsh001 = relsh001_t{};
  Computing = ShadingDone = 0;
  checks.clear();
  set_check_menu_entry_hook(record_check);
}

} // namespace background_test
