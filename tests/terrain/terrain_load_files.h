#pragma once
// Small landscapes for the terrain-load tests: .trn grids from a height
// function, waypoint lines, and the settings and flight plan reset to a
// plain state (no task, no files).

#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"
#include "tests/terrain/terrain_test_files.h"
#include "tools/mkworld/landscape.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Global cell (i, j), both from 1: i from the east, j from the south.
using height_fn = std::function<int(int i, int j)>;

inline std::vector<std::int16_t> grid_of(int ni, int nj, const height_fn& h) {
  std::vector<std::int16_t> g(static_cast<std::size_t>(ni) * nj);
  for (int i = 1; i <= ni; ++i)
    for (int j = 1; j <= nj; ++j)
      g[static_cast<std::size_t>(i - 1) * nj + (j - 1)] = static_cast<std::int16_t>(h(i, j));
  return g;
}

// A .trn of ni x nj cells of 90 m in zone 32 north, east edge at 500000 m.
inline void write_grid_trn(const std::string& file, int ni, int nj, const height_fn& h) {
  landscape_options o;
  o.columns = ni;
  o.rows = nj;
  std::string err;
  ASSERT_TRUE(write_trn(file, o, grid_of(ni, nj, h), err)) << err;
}

// No task, no source files, default switches.
inline void plain_settings() {
  rd_fpl_0.nb_wp = 0;
  rd_fpl_4.tp_septhr = 1500.0f;
  quenth00.qgot_srtm = false;
  quenth01.aptfile.clear();
  quenth01.listfile.clear();
  quenth01.new_trnfile.clear();
  for (auto& c : quenth01.cupfile) c.clear();
  loca00.nbcup = 0;
  quenth02 = quenth02_t{};
  lz0000.quse.fill(true);
  trn002.qshow_unreach = false;
}

// Latitude or longitude as a waypoint file writes it, to 0.00001 minute.
inline std::string cup_angle(double deg, int deg_digits, char pos, char neg) {
  double a = std::fabs(deg);
  int d = static_cast<int>(a);
  long hundred_thousandths = std::lround((a - d) * 6000000.0);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%0*d%02ld.%05ld%c", deg_digits, d, hundred_thousandths / 100000,
                hundred_thousandths % 100000, deg < 0 ? neg : pos);
  return buf;
}
