#pragma once
// The reach grid's records: the window and start point of a computation, the
// airspace shortlist, and the per-cell codes. Plain data; the display side
// reads the published copies (state/reach_display.h).
//
// Grid cell (ii, jj), ii = 1..n1, jj = 1..n2, is terrain-window cell
// (ii + irch_1 - 1, jj + jrch_1 - 1). Per cell, column-major with ii fastest:
// ppp (x, y, z: map X and y of the cell centre, m; z the arrival altitude in
// m MSL while computing, the height above ground after the results step),
// the state, and the predecessor (l_connect).

#include <array>

// Arrival altitudes of unreached cells.
inline constexpr float rch_z_reset = -2000.0f;    // not reached since the reset
inline constexpr float rch_z_withdrawn = -1000.0f; // failed the consistency check

// Cell states.
inline constexpr int rch_not_candidate = -1; // outside the terrain, or out of glide range
inline constexpr int rch_candidate = 0;      // may be reached, not (yet) reached
inline constexpr int rch_direct = 1;         // straight glide from the start
inline constexpr int rch_confirmed = 2;      // through a neighbour, checked
inline constexpr int rch_interpolated = 3;   // estimated from the coarser step
inline constexpr int rch_neighbour = 10;     // through a neighbour during the pass

// Predecessors: none, the start point, else k = ip + (jp - 1) n1.
inline constexpr int rch_no_pred = -999;
inline constexpr int rch_from_start = 0;

// Pass markers of get_reach_p.
inline constexpr int nex_first_call = -100; // reset, place, candidates, direct glides
inline constexpr int nex_repeat_direct = -1; // direct glides again after a refinement

inline constexpr int max_reach_chunks = 32; // row chunks (and threads) of the direct glides
inline constexpr int max_shortlist = 3000;

// Window of the last computation.
struct rch001_t {
  float s_tim_0 = 0.0f;                        // elapsed s at the last call 1
  float xrch_min = 0.0f, xrch_max = 0.0f;      // candidate rectangle, landscape m
  float yrch_min = 0.0f, yrch_max = 0.0f;
  int irch_1 = 0, irch_2 = 0, jrch_1 = 0, jrch_2 = 0, ii_0 = 0, jj_0 = 0;
  int irch_min = 0, irch_max = 0, jrch_min = 0, jrch_max = 0; // candidate window, grid indices
};

// Start point as received (map X, y, m; altitude m MSL; time s) and the run's
// start stamp (elapsed s).
struct posi00_t {
  float x_rch = 0.0f, y_rch = 0.0f, z_rch = 0.0f, t_rch = 0.0f, nav_tim = 0.0f;
};

// Zones a glide of the window may meet: entries 1..as_nb_shortlist.
struct rch003_t {
  std::array<int, max_shortlist + 1> as_shortlist{};
  int as_nb_shortlist = 0;
};

// Codes of apt_rch and get_reach_agl.
inline constexpr float apt_unreached_offset = -100000.0f; // straight glide over the flat would arrive
inline constexpr float apt_outside_reach = -200000.0f;    // in the terrain, outside the reach window
inline constexpr float apt_outside_terrain = -1000000.0f;
inline constexpr int max_landing_areas = 2000;
