#pragma once
// Motion between two fixes of a recorded flight, over the fix table
// quenthaler_mod::ppsec (rows 0 time s, 1 and 2 landscape x and y m, 3
// altitude m MSL, 4 the engine value; fixes 1..ntot).
//
// Fix times increase; a pair of fixes at the same time (or out of order)
// gives no motion rather than a division by zero.

#include "navigation/task_progress_records.h"

#include <algorithm>
#include <cmath>

// The number of fixes the analysis may read: loca02.ntot, never past the table.
inline int recorded_fix_count(const fix_history& pp) { return std::clamp(loca02.ntot, 0, pp.fixes()); }

struct segment_velocity {
  float vx = 0.0f, vy = 0.0f, vz = 0.0f; // m/s; x grows westward, y northward, z upward
  float vxy = 0.0f;                      // horizontal speed, m/s
};

// Velocity from fix m to fix n.
inline segment_velocity velocity_between(const fix_history& pp, int m, int n) {
  segment_velocity v;
  const float dt = pp(0, n) - pp(0, m);
  if (!(dt > 0.0f)) return v;
  v.vx = (pp(1, n) - pp(1, m)) / dt;
  v.vy = (pp(2, n) - pp(2, m)) / dt;
  v.vz = (pp(3, n) - pp(3, m)) / dt;
  v.vxy = std::sqrt(v.vx * v.vx + v.vy * v.vy);
  return v;
}

// Horizontal distance between two fixes, m.
inline float fix_distance(const fix_history& pp, int m, int n) {
  return std::hypot(pp(1, n) - pp(1, m), pp(2, n) - pp(2, m));
}

// Horizontal distance from fix n to a point, m.
inline float distance_to(const fix_history& pp, int n, float x, float y) {
  return std::hypot(pp(1, n) - x, pp(2, n) - y);
}

// Half the time from fix n - 1 to fix n + 1, the share of time fix n stands
// for; at the first and the last fix the one existing neighbour stands in, so
// the shares of fixes 1..ntot add up to the whole recording.
inline float half_interval(const fix_history& pp, int n, int ntot) {
  const int before = std::max(n - 1, 1), after = std::min(n + 1, ntot);
  return 0.5f * (pp(0, after) - pp(0, before));
}

// -1 for a negative side value, +1 otherwise.
inline int side_sign(float p) { return p < 0.0f ? -1 : 1; }
