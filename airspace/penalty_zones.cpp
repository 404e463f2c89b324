#include "airspace/penalty_zones.h"
#include "support/log.h"

#include "airspace/airspace_clipping.h"
#include "airspace/airspace_records.h"
#include "airspace/airspace_texts.h"
#include "simulator/far_off.h"
#include "simulator/flight_plan_records.h"
#include "state/airspace_store.h"
#include "support/text.h"
#include "support/units.h"
#include "support/value_texts.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int pz_points = 5; // four corners and the first again

// Held to the int range first: a value beyond it has no rounding to an int
// (a huge factor in a flight plan would otherwise show as 0).
std::string int_text(double v) {
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  const double held = std::isnan(v) ? 0.0 : std::clamp(v, lo, hi);
  std::string t;
  int n = 0;
  i2b(static_cast<int32_t>(std::llround(held)), t, n);
  return t;
}

} // namespace

std::string penalty_zone_name(int n, float base, float top, float factor) {
  const double f = units.fcvalt;
  return "PZ #" + int_text(n) + " : [" + int_text(base * f) + "-" + int_text(top * f) +
         std::string(trim_right(unitc.cunitalt)) + "] : " + int_text(factor) + "p";
}

int convert_pz(int& nbzon, std::span<int[3]> zon, std::span<float[2]> pp, int& npt, int& lmax1) {
  const int nb_pz = std::clamp(rd_fpl_0.nb_pz, 0, maxpz + 1);
  const int maxzon = static_cast<int>(std::min<std::size_t>(zon.size(), mxzon));
  int left_out = 0;
  const far_off_bounds landscape = around_landscape(trn001.x_scn_mx, trn001.y_scn_mx);
  for (int n = 0; n < nb_pz; ++n) {
    // A corner far outside the landscape: the set-up left the zone out with
    // a log line.
    if (far_off_penalty_corner(n, landscape) >= 0) continue;
    const int z = nbzon, f = npt;
    if (z >= maxzon || f < 0 || static_cast<std::size_t>(f) + pz_points > pp.size()) {
      ++left_out;
      continue;
    }
    auto& lim = as0001.as_lim[z];
    lim[lim_xmin] = lim[lim_ymin] = 1.0e10f;
    lim[lim_xmax] = lim[lim_ymax] = -1.0e10f;
    for (int c = 0; c <= 3; ++c) {
      const float x = rd_fpl_1.pzp[1][c][n], y = rd_fpl_1.pzp[2][c][n];
      store_point(x, y, npt, pp);
      lim[lim_xmin] = std::min(lim[lim_xmin], x);
      lim[lim_xmax] = std::max(lim[lim_xmax], x);
      lim[lim_ymin] = std::min(lim[lim_ymin], y);
      lim[lim_ymax] = std::max(lim[lim_ymax], y);
    }
    store_point(pp[f][0], pp[f][1], npt, pp);
    if (!in_map(f, f + 4, pp)) {
      npt = f;
      continue;
    }
    // Held to the work rectangle as a file zone's box is: corners far out
    // (a plan may hold any number) would otherwise ask the cell index for a
    // grid over them.
    lim[lim_xmin] = std::max(lim[lim_xmin], as0002.as_xmin);
    lim[lim_xmax] = std::min(lim[lim_xmax], as0002.as_xmax);
    lim[lim_ymin] = std::max(lim[lim_ymin], as0002.as_ymin);
    lim[lim_ymax] = std::min(lim[lim_ymax], as0002.as_ymax);
    zon[z][0] = get_typ("P");
    zon[z][1] = f;
    zon[z][2] = f + 4;
    lim[lim_floor] = rd_fpl_1.pza[1][n];
    lim[lim_ceiling] = rd_fpl_1.pza[2][n];
    const std::string name = penalty_zone_name(n, rd_fpl_1.pza[1][n], rd_fpl_1.pza[2][n], rd_fpl_1.pza[3][n]);
    std::printf("%d %s\n", n, escape_controls(name).c_str());
    lmax1 = std::max(lmax1, static_cast<int>(name.size()));
    add_as_name(z, name, name);
    nbzon = z + 1;
  }
  std::printf("Penalty Zones : %d\n", nbzon);
  return left_out;
}
