#pragma once
// The no-wind reach outline of the analysis mode: from a map position and
// altitude, 361 rays one degree apart (the last repeats the first and closes
// the outline) step over the terrain one grid spacing at a time, losing
// dxy / fcalc of height a step, while the ground plus the ground clearance
// sfty_g stays below the glider and the ground is known (not below -100 m).
// The point where a ray stops is stored; a ray that leaves the loaded
// terrain stops at its first point outside. Reads trn001, loca00 and the
// loaded height window; main thread.

#include <span>

inline constexpr int basic_reach_rays = 361;
inline constexpr float basic_reach_unknown_ground = -100.0f; // m: lower means outside the terrain

// nrch: points stored (361, or fewer when ppp is shorter). ppp rows: map X,
// y (m), altitude (m MSL), ray angle (radians, 0 along the landscape x axis).
// x0 is map X (landscape x = x_scn_mx - x0), y0 landscape y, z0 m MSL.
// Without a usable glide ratio or grid spacing every ray keeps the start.
void get_reach(int& nrch, std::span<float[4]> ppp, float x0, float y0, float z0);
