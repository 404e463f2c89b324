/*
 * Loads hand-made box zones into the shared airspace state, replacing any zones already there.
 * Each box becomes a closed five-point outline with its class, active flag, derogation flag and
 * limits, and then the zone counts and current zone are set.
 */
#pragma once
// Hand-written airspace zones for the proximity, vertical-limit and profile
// tests. Landscape metres; zones are boxes.

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "state/airspace_store.h"
#include "terrain/ground_height.h"

#include <vector>

namespace testworld {

inline constexpr float cell = 90.0f;

struct zone {
  int cls;
  float x1, y1, x2, y2; // box, landscape m
  float floor, ceiling; // m MSL, or -h above ground
  bool active = true;
};

inline void set_zones(const std::vector<zone>& zs) {
  init_airspace();
  airspace_mod_t& m = airspace_mod;
  m = airspace_mod_t{};
  const std::size_t n = zs.size();
  m.as_nb.resize(n), m.as_act.resize(n), m.as_in.resize(n), m.as_near.resize(n);
  m.as_is_derog.resize(n), m.as_dt.resize(n), m.as_nm.resize(n);
  as0001 = as0001_t{};
  for (std::size_t k = 0; k < n; ++k) {
    const zone& z = zs[k];
    // as_pp holds x,y pairs, so half its size is where this zone's first point goes. For example,
    // after two zones (10 points, 20 floats) the third starts at 10.
    const int first = static_cast<int>(m.as_pp.size() / 2);
    // The first corner is repeated to close the ring, which is why the count below is 5.
    const float pts[5][2] = {{z.x1, z.y1}, {z.x2, z.y1}, {z.x2, z.y2}, {z.x1, z.y2}, {z.x1, z.y1}};
    for (const auto& p : pts) m.as_pp.push_back(p[0]), m.as_pp.push_back(p[1]);
    m.as_nb[k] = {z.cls, first, 5};
    m.as_act[k] = z.active ? 1 : 0;
    m.as_is_derog[k] = is_derogation_class(z.cls) ? 1 : 0;
    auto& lim = as0001.as_lim[k];
    lim[lim_xmin] = z.x1, lim[lim_xmax] = z.x2, lim[lim_ymin] = z.y1, lim[lim_ymax] = z.y2;
    lim[lim_floor] = z.floor, lim[lim_ceiling] = z.ceiling;
  }
  as0001.nb_zon = static_cast<int>(n);
  AS_Nbzon = static_cast<int>(n);
  trig_as(-1, as_trig_none);
  cur_zon = 0;
}

} // namespace testworld
