#pragma once
// The reach worker's shared values: the position snapshot of the last run,
// the worker's flags, and the route to the target with its arrival heights.
// The tick writes the snapshot before a run starts; the worker computes into
// buffers of its own; the main thread publishes its results here together
// once ThreadDone is set. So every value below but ThreadDone is written and
// read on the main thread only.
//
// Map frame: X = landscape width - landscape x, Y = landscape y; metres.
// Heights m MSL unless a line says otherwise.

#include <array>
#include <atomic>

// ----- the position snapshot of the last run ------------------------------------
extern float XRch, YRch, ZRch, TRch; // map X, y (m), m MSL (with the total-energy height when TEZ), s
extern int N_TRch;                   // trajectory index of the snapshot
extern int CloseToStart;             // the snapshot lay in the widened start zone

// ----- the worker and its watchdog ------------------------------------------------
extern std::atomic<int> ThreadDone; // 1: no reach worker is running (the worker sets it at its end)
extern int Thread1;                 // number of the running run, 0 none (also after a kill)
extern int ThreadKilled;            // 1 from a watchdog kill to the next tick's watchdog step
extern int Computed;                // the map may be drawn
extern int Computing;               // the computing overlay is shown
extern float RchTim;                // s the last reach run took (the watchdog's age on a kill)
extern float t_Thread;              // tick time the running run started, s
extern int RchDbg;                  // reach drawing and recomputation: 1 watch each pass, 2 finest step only

// ----- the route to the target ----------------------------------------------------
inline constexpr int route_capacity = 200; // vertices of ppman
using route_points = std::array<std::array<float, 3>, route_capacity>;
extern route_points ppman;                   // vertices: map X, y, altitude; the start first
inline constexpr int route_outside = 0;      // nman: the start lies outside the terrain window
inline constexpr int route_none = -1;        // nman: no route to the target
extern int nman;                             // vertices used, or one of the two above
extern std::array<int, route_capacity> Is_WPman; // 1 where a vertex is a turnpoint
inline constexpr int no_profile_selected = -1;
extern int ndeg_sel, na_deg;                 // profile picked on the map, or no_profile_selected
extern int ManDeg;                           // 1: the profile shown is a route
extern int RchDeg;                           // 1: the route carries its own altitudes (the reach route)
extern int Next_TP_Reachable;                // 1: a route to the target was found
extern float z_TgtWP, dd_TgtWP;              // arrival altitude at the target (m MSL) and route length to it, m
extern float z_FinWP;                        // arrival altitude at the finish, m MSL
extern float zBf_Tgt, zBf_Fin;               // the side bar's copies of the two arrivals
extern int xbaro;                            // barogram cursor position, px

// Start values (tests).
void reset_reach_worker_state();
