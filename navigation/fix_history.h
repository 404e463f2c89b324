#pragma once
// The fix history's rules, on the columns 1..ntot of quenthaler_mod::ppsec:
// fixes in time order, the oldest dropped when the history is full, a fix
// that goes back in time shortening it, and a jump (a fix more than 150 m/s
// from the one before on either axis) told apart from a move. One wild fix
// is an outlier: the straight line from the two fixes before stands in its
// column. Fixes that jump away in a row and agree with each other are the
// glider's new place (the simulator moved it, or the first fixes were
// wild): once there are move_confirm_fixes of them, their columns hold
// them as decoded, and the history goes on from there. Main thread only.

#include <array>

// Fixes the history can hold: maxtrj, or fewer when less was allocated.
int fix_capacity();

// Appends the fix (or overwrites the newest when not later); a full history
// (maxtrj) drops its oldest fix, and true comes back then.
bool store_fix(float ttt, float xxx, float yyy, float zzz);

// Fixes in a row, jumping away together, that make the glider's new place.
inline constexpr int move_confirm_fixes = 3;

// What the check after the store did with the newest column.
enum class fix_check {
  kept,          // no jump
  extrapolated,  // an outlier: the straight line from the two fixes before stands in
  older_dropped, // a jump from the only fix before: that one goes, this one stays
  out_of_order,  // not later than the fix before: the history shortened by one
  moved,         // the newest fixes jumped together: their columns hold them as decoded
};
fix_check check_fix_jump(float ttt);

// One fix as decoded: time (s of day), landscape x and y (m), altitude (m MSL).
struct decoded_fix_column {
  float t = 0.0f, x = 0.0f, y = 0.0f, z = 0.0f;
};
// The fixes of the glider's new place after a check that gave `moved`,
// oldest first, the newest last.
using moved_fix_run = std::array<decoded_fix_column, move_confirm_fixes>;
const moved_fix_run& moved_fixes();

// Forgets a run of jumps in progress (a new run of the flight computer).
void reset_fix_jumps();
