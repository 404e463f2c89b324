#pragma once
// Moves a start point that lacks the clearance down the terrain gradient,
// away from the slope, losing height at the glide ratio, until it has the
// clearance, the ground is flat, 21 moves are made or it is 1000 m away.

#include "reach/wind_factor.h"
#include "terrain/altitude.h"

inline constexpr float slope_max_distance = 1000.0f; // m from the entry point
inline constexpr int slope_max_moves = 20;           // compared before each move

// xx0, yy0 landscape m, zz0 m MSL (in/out); dhg: height above ground at the
// last point (z_outside_window when the first lies outside); nslope: moves
// attempted. qwind off: factor 1 and fcalc_inv.
void slope(float& xx0, float& yy0, float& zz0, float sfty, const height_window& zp, float& dhg, int& nslope,
           bool qwind, const glide_wind_inputs& wind);
