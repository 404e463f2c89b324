#pragma once
// Routes and their profiles. get_reach_prof follows the reach grid's
// predecessor links back from a target to the start and straightens the
// route wherever a straight glide over the terrain succeeds; man_gnd_prof
// turns any route into the profile panel's arrays: per vertex the distance
// along the route and the glide altitude, per ground sample the distance,
// the ground height and up to two airspace layers.
//
// Routes are in map coordinates (X = landscape width - landscape x, y),
// altitudes m MSL. Nothing shared is written: the reach worker fills arrays
// of its own, the map click the display's.

#include "reach/reach_run.h"
#include "reach/straight_glide.h"
#include "state/map_inputs.h"
#include "state/reach_worker_state.h"

inline constexpr int route_trace_capacity = 1000; // points of a trace; a longer one (or a loop) is no route
inline constexpr float layer_swap_tolerance = 10.0f; // m

using profile_vertices = float[profile_capacity][2]; // distance along the route (m), glide altitude (m)
using profile_samples = float[profile_capacity][6];  // distance, ground, lower floor, ceiling, upper floor, ceiling

// The reach grid a route is traced through, with its window and grid step.
struct route_grid {
  reach_grid g;
  rch001_t r;
  int ngri_cur = 1;
};
route_grid published_route_grid(); // the published reach (main thread)

struct profile_settings {
  glide_settings glide;     // clearance, wind switch and wind, live mode
  bool poll_cancel = false; // give up when the reach's cancel flag is raised (the worker)
};
profile_settings current_profile_settings(); // from the shared records (main thread)

// Height lost per metre along the unit landscape direction (dxu, dyu).
float route_sink_per_m(float dxu, float dyu, const glide_settings& gs);

// The route from (xx0, yy0) at zz0 to (xx9, yy9): nman vertices in ppman, the
// start first, or route_outside (start off the terrain window) or route_none
// (target outside the grid or unreached, a trace over route_trace_capacity,
// more than max_vertices vertices, or a cancel).
void get_reach_prof(float xx0, float yy0, float zz0, float xx9, float yy9, const route_grid& rg,
                    const profile_settings& ps, int& nman, route_points& ppman, int max_vertices = route_capacity);

// The profile of the route's nm vertices: nrch takes the vertices' own
// altitudes, else a straight glide from the first. ng ground samples, at
// most profile_capacity (one log line when cut).
void man_gnd_prof(bool nrch, int nm, const route_points& ppman, profile_vertices& ppdeg, profile_samples& ppgnd,
                  int& ng, const profile_settings& ps);

// Samples the segment from landscape (x1, y1) by (dx, dy), length dd, at most
// dxy9 apart: n + 1 samples when it lies in the terrain window. dgd_c: the
// running distance (in/out); ng: the count (in/out). False once the arrays are full.
bool gnd_prf(float x1, float y1, float dx, float dy, float dd, float dxy9, float& dgd_c, int& ng,
             profile_samples& ppgnd, bool qnav);

// Keeps the two airspace layers of sample n in the previous sample's order.
void swap_zones(int n, profile_samples& ppgnd);
