#pragma once
// The aim point on the next turnpoint's zone: of the outline samples (and
// the points between the best one and its neighbours) the one the glider
// reaches over the terrain by the shortest route, arriving no lower than the
// zone's floor. Map coordinates, altitudes m MSL. Runs on the reach worker
// over its own grid and profile arrays; writes nothing shared.

#include "reach/route_profile.h"

#include <array>
#include <span>

inline constexpr float aim_no_route_length = 1.0e10f; // m: longer than any route

// The zone: outline samples (map X, y) and its floor (m MSL).
struct aim_zone {
  std::span<const std::array<float, 2>> outline;
  float floor = 0.0f;
  float tpwid = 0.0f; // the turnpoint's own floor, the lowest aim altitude
};

// The work arrays of the route tests; on return they hold the last test's.
struct aim_work {
  int nman = 0;
  route_points ppman{};
  profile_vertices p2deg{};
  profile_samples p2gnd{};
  int np_gnd = 0;
};

// The search from (x0, y0) at z0. 1 with (xtrg, ytrg) moved to the aim point
// and aim_min_alt the higher of the ground there and the zone's tpwid; 0 with
// both left as they were (no sample, none reachable, or a cancel).
int optim_finish(float x0, float y0, float z0, float& xtrg, float& ytrg, float& aim_min_alt, const aim_zone& zone,
                 const route_grid& rg, const profile_settings& ps, aim_work& w);
