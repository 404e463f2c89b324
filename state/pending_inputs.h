#pragma once
// Declared here until the flight computer and the reach land: the glider's
// live position, the display trajectory, the next turnpoint and the reach
// grid as the views read them.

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

// The reach grid: per cell (ii, jj), ii fastest, map X, Y (m) and the
// height; RcDim1 x RcDim2 cells (state/display_globals.h).
extern float* ppp_rch;
extern int* n_rch;
extern int RcDim1_00, RcDim2_00; // size the buffers were allocated for
extern int RchAllocated;         // 1 once the buffers exist
extern int RchGri;               // grid step of the last run, terrain cells
extern float XDcnt, YDcnt;       // offset direction of the grid ahead of the glider
// Reach extents: [0] smallest X, Y of the reached cells, [1] largest X, Y,
// [2] the reach range and 0.
extern float ppp_rch_lim[3][2];
extern int ReachDone; // 1 once a reach run has ended, 0 while one runs

// The glider's height (m MSL), trajectory index (-1 before the first fix)
// and direction of travel (unit vector, map axes).
extern float ZPla;
extern int NPla;
extern float DXPla, DYPla;
extern float xcur; // cursor's map X, m; -1 when none

// The route shown in the profile panel: nman vertices (-1 none) of map X, Y
// and altitude; whether each end is a turnpoint; which profile is shown.
inline constexpr int route_capacity = 1000;
extern float ppman[route_capacity][3];
extern int nman;
extern int Is_WPman[2];
extern int ManDeg, RchDeg;  // a hand-drawn route, a reach route is shown
extern int ndeg, ndeg_sel, na_deg;
extern int PrmChng; // a settings change waits to be applied
