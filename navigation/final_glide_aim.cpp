/*
 * Chooses the aim point on a finish zone's outline. route_length runs the reach profile to one
 * point and returns the route's length only when the arrival is at or above the zone floor.
 * optim_finish rates every outline vertex, then walks the segment or segments next to the best
 * vertex in equal steps to refine the choice. It returns 1 with the best point and its minimum
 * altitude, or 0 when nothing is reachable or a cancel request comes.
 */
#include "navigation/final_glide_aim.h"

#include "terrain/ground_height.h"
#include "terrain/reach_guard.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Route length to (x, y), or aim_no_route_length without a route arriving at the floor.
float route_length(float x0, float y0, float z0, float x, float y, const aim_zone& zone, const route_grid& rg,
                   const profile_settings& ps, aim_work& w) {
  get_reach_prof(x0, y0, z0, x, y, rg, ps, w.nman, w.ppman);
  if (w.nman <= 0) return aim_no_route_length;
  man_gnd_prof(true, w.nman, w.ppman, w.p2deg, w.p2gnd, w.np_gnd, ps);
  const float* last = w.p2deg[w.nman - 1];
  // The last profile point's second value must reach zone.floor; its first value is the length
  // returned.
  return last[1] >= zone.floor ? last[0] : aim_no_route_length;
}

bool cancelled(const profile_settings& ps) { return ps.poll_cancel && reach_cancel_requested(); }

} // namespace

int optim_finish(float x0, float y0, float z0, float& xtrg, float& ytrg, float& aim_min_alt, const aim_zone& zone,
                 const route_grid& rg, const profile_settings& ps, aim_work& w) {
  const int count = static_cast<int>(zone.outline.size());
  if (count <= 0) return 0;
  std::vector<float> d(static_cast<std::size_t>(count), aim_no_route_length);
  int b = -1;
  float best = aim_no_route_length;
  for (int i = 0; i < count; ++i) {
    if (cancelled(ps)) return 0;
    const auto& p = zone.outline[static_cast<std::size_t>(i)];
    d[static_cast<std::size_t>(i)] = route_length(x0, y0, z0, p[0], p[1], zone, rg, ps, w);
    // The test uses <=, so on a tie the later vertex wins.
    if (d[static_cast<std::size_t>(i)] < aim_no_route_length && d[static_cast<std::size_t>(i)] <= best)
      best = d[static_cast<std::size_t>(i)], b = i;
  }
  std::printf("optim_finish 1 %d %d\n", count - 1, b);
  if (b < 0) return 0;
  // A neighbour beyond either end of the outline counts as unreachable.
  auto reachable = [&](int i) { return i >= 0 && i < count && d[static_cast<std::size_t>(i)] < aim_no_route_length; };
  int from, to, steps;
  // When both neighbours of b are reachable, the walk spans b-1..b+1 in 20 steps; otherwise it
  // covers the reachable side in 10. Example: b 3 with vertices 2 and 4 reachable walks from
  // vertex 2 to vertex 4.
  if (b == 0 && reachable(1)) from = 0, to = 1, steps = 10;
  else if (b == count - 1 && reachable(b - 1)) from = b - 1, to = b, steps = 10;
  else if (reachable(b - 1) && reachable(b + 1)) from = b - 1, to = b + 1, steps = 20;
  else if (reachable(b - 1)) from = b - 1, to = b, steps = 10;
  else if (reachable(b + 1)) from = b, to = b + 1, steps = 10;
  else {
    std::printf("optim_finish 2 %d %d\n", 0, -1);
    return 0;
  }
  const auto& a = zone.outline[static_cast<std::size_t>(from)];
  const auto& e = zone.outline[static_cast<std::size_t>(to)];
  // k runs from 0 to steps inclusive, so both ends of the walk are tried as well.
  const float sx = (e[0] - a[0]) / static_cast<float>(steps), sy = (e[1] - a[1]) / static_cast<float>(steps);
  int kbest = -1;
  float best_walk = aim_no_route_length, xb = 0.0f, yb = 0.0f;
  for (int k = 0; k <= steps; ++k) {
    if (cancelled(ps)) return 0;
    const float x = a[0] + static_cast<float>(k) * sx, y = a[1] + static_cast<float>(k) * sy;
    const float len = route_length(x0, y0, z0, x, y, zone, rg, ps, w);
    if (len < aim_no_route_length && len <= best_walk) best_walk = len, kbest = k, xb = x, yb = y;
  }
  std::printf("optim_finish 2 %d %d\n", steps, kbest);
  if (kbest < 0) return 0;
  xtrg = xb, ytrg = yb;
  // The minimum altitude is the higher of the ground height from z_ground_p at x_scn_mx - xb and
  // the zone's tpwid.
  aim_min_alt = std::max(z_ground_p(trn001.x_scn_mx - xb, yb, altitude::zp), zone.tpwid);
  return 1;
}
