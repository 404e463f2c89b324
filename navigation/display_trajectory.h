#pragma once
// The bridge from the flight computer to the display side: upd_trj appends a
// fix to the display trajectory and publishes the live values of the three
// hand-over records, and switches the map to the thermal view while the
// glider circles; update_baro_data derives position, track and speeds at a
// trajectory point (the newest one before a reach run, or the barogram
// cursor's). Main thread only.

#include <array>
#include <vector>

inline constexpr int pp_c_size = 26;  // live values of a fix, entries 0..25
inline constexpr int pp_tgt_size = 3; // aim point map X, Y, lowest altitude
inline constexpr int dist9_size = 21; // summary values, entries 0..20 (0..12 used)
using live_record = std::array<float, pp_c_size>;
using target_record = std::array<float, pp_tgt_size>;
using summary_record = std::array<float, dist9_size>;

inline constexpr int thermal_view = 5; // preset view of the thermal view

// Appends (or, when not later than the newest point, overwrites) the fix;
// a full trajectory drops its oldest point and every stored index follows.
// The point shown (the side bar's position block, the glider drawn) moves
// to the new point unless the barogram cursor holds an older one.
void upd_trj(const live_record& pp, const target_record& pp_tgt, const summary_record& dist9);

// Without position output the glider stands at the take-off: three points
// there on the ground under it, shown as the glider (without a track), and
// what the side bar needs before any fix, from the flight plan: the target
// turnpoint, its distance, the task's.
void still_glider_at_takeoff();

// Forgets the newest trajectory point when it is the fix of time t (a fix
// the fix history let go).
void drop_newest_trj_point(float t);

// A place of the track: time (s of day), map X and Y, ground height (m).
struct track_place {
  float t = 0.0f, x = 0.0f, y = 0.0f, ground = 0.0f;
};
// The glider was placed elsewhere (the fix history took its newest fixes as
// its new place): the points of `earlier`, the new place's fixes before the
// newest, move where they were decoded, and the track breaks before the
// first of them (before the next point appended, when none is stored).
void restart_track(const std::vector<track_place>& earlier);

// The live values of trajectory point ntt; derived values are 0 for a point
// outside 1 .. ntrj - 1.
void update_baro_data(int ntt);
