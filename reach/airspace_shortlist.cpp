/*
 * Builds the shortlist check_as_gr reads: zone indices from slot 1, count in as_nb_shortlist. A
 * zone whose floor value is at or below zr is kept when a box corner inside the reach rectangle is
 * reached at or above the floor by a straight glide, or when no corner lies inside but the box
 * overlaps the rectangle.
 */
#include "reach/airspace_shortlist.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void nav_airspace(float xr, float yr, float zr, const rch001_t& r, bool qwind, const glide_wind_inputs& wind,
                  rch003_t& out) {
  std::printf("nav_airspace %g %g %g\n", xr, yr, zr);
  int nn = 0;
  // Every zone is looked at; the list holds at most max_shortlist of them.
  const int nz = std::min({as0001.nb_zon, static_cast<int>(airspace_mod.as_nb.size()), mxzon + 1});
  for (int n = 0; n < nz && nn < max_shortlist; ++n) {
    const auto& lim = as0001.as_lim[n];
    const float floor = lim[lim_floor];
    // Above-ground floors are negative and always pass this test.
    if (floor > zr) continue;
    const float cx[4] = {lim[lim_xmin], lim[lim_xmax], lim[lim_xmax], lim[lim_xmin]};
    const float cy[4] = {lim[lim_ymin], lim[lim_ymin], lim[lim_ymax], lim[lim_ymax]};
    bool any_in = false, keep = false;
    for (int c = 0; c < 4; ++c) {
      if (cx[c] < r.xrch_min || cx[c] > r.xrch_max || cy[c] < r.yrch_min || cy[c] > r.yrch_max) continue;
      any_in = true;
      const float dx = cx[c] - xr, dy = cy[c] - yr, d = std::hypot(dx, dy);
      float sink = wind.fcalc_inv;
      if (qwind && d > 0.0f) {
        const glide_over_wind w = fmod_f(dx / d, dy / d, wind);
        sink = w.fcalc_inv * w.factor;
      }
      // Example: zr 2000, d 10000, sink 0.05 arrive at 1500, which keeps a zone with floor 1500.
      if (zr - d * sink >= floor) keep = true;
    }
    if (!any_in)
      keep = lim[lim_xmin] <= r.xrch_max && lim[lim_xmax] >= r.xrch_min && lim[lim_ymin] <= r.yrch_max &&
             lim[lim_ymax] >= r.yrch_min;
    // Pre-increment keeps the list 1-based.
    if (keep) out.as_shortlist[++nn] = n;
  }
  out.as_nb_shortlist = nn;
  std::printf("nav_airspace %d %d %d\n", nn, out.as_nb_shortlist, as0001.nb_zon);
}
