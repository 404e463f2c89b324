#pragma once
// Declared here until the flight computer and the reach land: the glider's
// live position, the display trajectory, the next turnpoint as the views read them.

// The glider at the newest trajectory point: map X, Y (m); X is -1 before
// the first fix.
extern float XPla, YPla;
extern float dx_th, dy_th; // thermal centre from the glider, m

// The display trajectory: per point time of day (s), map X, Y (m),
// altitude, ground height (m), vertical speed (m/s) and -999.
inline constexpr int trajectory_capacity = 20000;
extern float pptrj[trajectory_capacity][7];
extern int ntrj; // points in use

extern int Next_WP; // the next turnpoint, index into the task tables
