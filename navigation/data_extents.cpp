/*
 * Computes the ranges the display scales to. getminmax scans the trajectory for time, box and
 * altitude bounds and builds the barogram's time grid. With ignore_xy and a finished reach, it
 * replaces the box with the reach extents widened by reach_margin. deg_minmax sizes the profile
 * from the glide profile and the ground samples, then caps its top according to the EPrf_Max mode.
 * Both functions write shared view globals and keep the earlier value of any bound the input does
 * not set.
 */
#include "navigation/data_extents.h"

#include "state/display_globals.h"
#include "state/map_inputs.h"
#include "state/map_view.h"
#include "state/flight_display.h"
#include "state/reach_display.h"
#include "terrain/ground_height.h"
#include "support/value_texts.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Sentinels: a bound still equal to its sentinel after the scan was never moved by a point.
constexpr float unset_low = 1e10f, unset_high = -1e10f;
constexpr float short_flight = 10800.0f; // s: below it the time grid steps by half an hour
constexpr float half_hour = 1800.0f, hour = 3600.0f;
constexpr float lowest_zmin = -1000.0f;  // m
constexpr float profile_zmin_start = 20000.0f;
constexpr float profile_head_room = 250.0f; // m above the route's highest glide altitude
constexpr float profile_floor_cut = 500.0f; // a lowest ground below it shows from 0

// Profile ceiling modes of EPrf_Max.
constexpr int eprf_auto = 0, eprf_fixed = 1, eprf_above_ground = 2, eprf_base = 3, eprf_current = 4;

// ntrj is clamped so that a negative or oversized count reads nothing outside pptrj.
int points_in_use() { return std::clamp(ntrj, 0, trj_capacity); }

void time_grid(float first, float last) {
  const float span = last - first;
  // Example: first 36000 s and last 45000 s give a span of 9000 < 10800, so the step is 1800. The
  // first grid line is at 1800 * (20 + 1) = 37800, and there are 9000 / 1800 + 2 = 7 lines.
  tgrad_s = span < short_flight ? half_hour : hour;
  tgrad_0 = tgrad_s * (std::trunc(first / tgrad_s) + 1.0f);
  tgrad_n = static_cast<int>(span / tgrad_s) + 2;
}

void reach_box() {
  // The four limits are read as x0, y0, x1, y1, and the margin comes from the larger side.
  // Example: a 12 km side gives 1800 m on every edge.
  const float x0 = ppp_rch_lim[0], y0 = ppp_rch_lim[1];
  const float x1 = ppp_rch_lim[2], y1 = ppp_rch_lim[3];
  const float m = reach_margin(std::max(x1 - x0, y1 - y0));
  xmin = x0 - m;
  xmax = x1 + m;
  ymin = y0 - m;
  ymax = y1 + m;
  dx_Rch = xmax - xmin;
  dy_Rch = ymax - ymin;
}

} // namespace

float reach_margin(float b) {
  // The pieces meet with no jump: 10 km gives 1500 m, 20 km gives 3000 m, 25 km gives 1500 m and
  // 30 km gives 0. Beyond 30 km the margin is 1000 m.
  if (b < 10000.0f) return 1500.0f;
  if (b <= 20000.0f) return 0.15f * b;
  const float m = (30000.0f - b) * 0.3f;
  return m < 0.0f ? 1000.0f : m;
}

void getminmax(bool ignore_xy) {
  const int n = points_in_use();
  if (n > 0) {
    const float first = pptrj[0][0], last = pptrj[n - 1][0];
    s2hms(first, std::span<char>(tmin_hms));
    s2hms(last, std::span<char>(tmax_hms));
    time_grid(first, last);
  }

  float t0 = unset_low, t1 = unset_high, x0 = unset_low, x1 = unset_high;
  float y0 = unset_low, y1 = unset_high, z0 = unset_low, z1 = unset_high;
  for (int i = 0; i < n; ++i) {
    const float* p = pptrj[static_cast<std::size_t>(i)].data();
    t0 = std::min(t0, p[0]);
    t1 = std::max(t1, p[0]);
    x0 = std::min(x0, p[1]);
    x1 = std::max(x1, p[1]);
    y0 = std::min(y0, p[2]);
    y1 = std::max(y1, p[2]);
    // Columns 3 to 5 all feed the altitude range.
    for (int k = 3; k <= 5; ++k) {
      // Ground outside the terrain window is a code, not a height.
      if (k == trj_ground && p[k] <= alt_outside_window) continue;
      z0 = std::min(z0, p[k]);
      z1 = std::max(z1, p[k]);
    }
  }
  // Only a bound some point moved is stored: an empty trajectory keeps the last ranges.
  if (t0 != unset_low) tmin = t0;
  if (t1 != unset_high) tmax = t1;
  if (z0 != unset_low) zmin = z0;
  if (z1 != unset_high) zmax = z1;
  if (!ignore_xy) {
    if (x0 != unset_low) xmin = x0;
    if (x1 != unset_high) xmax = x1;
    if (y0 != unset_low) ymin = y0;
    if (y1 != unset_high) ymax = y1;
  }
  if (ignore_xy && ReachDone) reach_box();
  // The altitude axis always reaches down to at least -1000 m; for example, a zmin of 300 becomes
  // -1000.
  if (zmin > lowest_zmin) zmin = lowest_zmin;
}

void deg_minmax() {
  const int nd = std::clamp(np_deg, 0, profile_capacity);
  const int ng = std::clamp(np_gnd, 0, profile_capacity);
  // zdmin starts high so that the lowest ground sample can lower it. With no ground samples it
  // stays at 20000.
  zdmin = profile_zmin_start;
  ddmin = 0.0f;
  // The distance axis runs from 0 to the farther of the two profiles' last distances.
  ddmax = std::max(nd > 0 ? p2deg[nd - 1][0] : 0.0f, ng > 0 ? p2gnd[ng - 1][0] : 0.0f);

  float top = 0.0f;
  for (int i = 0; i < nd; ++i) top = std::max(top, p2deg[i][1]);
  zdmax = top + profile_head_room;

  float ground_top = unset_high;
  for (int i = 0; i < ng; ++i) {
    const float* s = p2gnd[i];
    zdmin = std::min(zdmin, s[1]);
    ground_top = std::max(ground_top, s[1]);
    for (int k = 2; k <= 5; ++k) zdmax = std::max(zdmax, s[k]); // airspace floors and ceilings
  }
  // Needed because the loop above raised zdmax only from columns 2 to 5, so a ground peak above
  // everything else would be cut off.
  if (ng > 0 && ground_top > zdmax) zdmax = ground_top;
  const float g = ng > 0 ? ground_top : 0.0f;

  // Example: eprf_above_ground with a ground top of 1200 and an EPrf_Height of 1500 caps the top
  // at 2700. eprf_fixed replaces the top even when the data rise above it.
  switch (EPrf_Max) {
  case eprf_fixed: zdmax = static_cast<float>(EPrf_Height); break;
  case eprf_above_ground: zdmax = std::min(zdmax, g + static_cast<float>(EPrf_Height)); break;
  case eprf_base:
    zdmax = std::min(zdmax, static_cast<float>(EPrf_Z0 + EPrf_Height) + 0.5f * g);
    break;
  case eprf_current:
    if (nd > 0) zdmax = std::min(zdmax, static_cast<float>(EPrf_Height) + p2deg[0][1]);
    break;
  case eprf_auto:
  default: break;
  }
  if (zdmin < profile_floor_cut) zdmin = 0.0f;
}
