#pragma once
// The flown track and the live flight values the display side draws: the
// trajectory, the values of the newest fix, the task state shared by name,
// and the glider point shown (the newest one, or the barogram cursor's).
// The per-fix flight computer writes them on the main thread; the map, the
// side bar, the barogram and the profile read them; the reach worker reads
// the target and the next turnpoint's expected altitude.
//
// Map frame: X = landscape width - landscape x (eastward), Y = landscape y
// (northward), metres. Heights metres MSL, times seconds of the day, speeds
// km/h, vertical speeds m/s, unless a line says otherwise.

#include "state/task_tables.h"

#include <array>

// ----- the trajectory --------------------------------------------------------
inline constexpr int trj_capacity = 20000; // points kept; the oldest goes first
inline constexpr int trj_values = 7;
// Values of a point.
inline constexpr int trj_time = 0, trj_x = 1, trj_y = 2, trj_z = 3, trj_ground = 4, trj_vz = 5, trj_mark = 6;
inline constexpr float trj_live_mark = -999.0f; // trj_mark of a live point
// trj_mark of a live point that starts a new piece of track: the glider was
// placed elsewhere, and no line joins it to the point before. Far below any
// code the analysis mode keeps there (airspace codes, -999 none).
inline constexpr float trj_break_mark = -1.0e6f;

using trajectory_point = std::array<float, trj_values>;
inline bool starts_track_piece(const trajectory_point& p) { return p[trj_mark] == trj_break_mark; }
// Points 0..ntrj - 1, times increasing, newest last.
extern std::array<trajectory_point, trj_capacity> pptrj;
extern int ntrj;

// ----- live values of the newest fix ------------------------------------------
extern float Vz_CPla, Vv_CPla; // vertical speed (m/s), airspeed (km/h)
inline constexpr float glide_ratio_none = -999.0f; // not descending
extern float GR_Inst;          // glide ratio over ground, or glide_ratio_none
extern float Wx30, Wy30;       // smoothed wind, map axes, m/s
extern float WSP30, WDI30;     // wind speed (km/h) and direction (degrees) of the last fix
inline constexpr float no_wind_direction_yet = -10000.0f; // any value below -9000 means none
extern float WDI30_0;          // the first wind direction received
extern float TAS;              // true airspeed, km/h
extern float dx_th, dy_th;     // thermal centre from the glider, map m
extern float TurnRadius;       // m, signed: negative for a positive (clockwise) turn rate
extern float dx_th_i, dy_th_i; // instantaneous thermal centre offsets, map m
extern float TaskTime;         // s since the start
extern float t_Gate;           // start gate, s of the day; below 3.6 none known
extern float XTrg, YTrg, ZTrg; // aim point (map m) and the lowest altitude to reach it (m)
extern float dist_next;        // glider to the aim point, m
extern float dist_to_fly;      // km left
extern float dist_tot;         // task distance, km
extern float dist_flown;       // km
extern float ave_cur, ave_tot; // average speeds on the leg and since the start, display unit
extern float MC;               // MacCready, m/s
extern float wmass;            // water ballast, kg
extern float dz_NxtWP;         // height needed to the aim point, m
extern float VTrans;           // speed to fly in calm air, km/h
extern float AS_hdist, AS_vdist; // nearest airspace, m; as_distance_none when none
inline constexpr float as_distance_none = -4.0e7f;
extern float z_NxtWP_LD;       // altitude expected at the next turnpoint, m
extern int Tgt_WP;             // the highest next turnpoint so far, 1 at start

// ----- the point shown ----------------------------------------------------------
inline constexpr int no_point_shown = -1;
extern int NPla;               // its trajectory index, or no_point_shown
extern float TPla, XPla, YPla, ZPla, GPla; // time, map X, Y, altitude, ground height
extern float MPla;             // minus its vertical speed, m/s
extern float DXPla, DYPla;     // unit track vector, map axes; 0 when unknown
// The shown point has a direction of flight: a still glider, or a first
// fix, has none (and no heading to show).
inline bool track_known() { return DXPla != 0.0f || DYPla != 0.0f; }
extern float HdgPla;           // track angle: atan2 in the map frame minus 90, degrees
extern float VPla_mps, VPla;   // ground speed, m/s and km/h
extern float VzPla;            // vertical speed, m/s

// ----- task state shared by name -----------------------------------------------
extern int Next_WP;                              // next turnpoint, 1 at start
extern std::array<int, task_tp_count> TPOK;      // 1 once turnpoint i counted
extern std::array<float, task_tp_count> dz_tp;   // height needed for the leg ending at i, m
extern int WeAreTurning;                         // 1 while the glider circles

// ----- the automatic thermal view ------------------------------------------------
extern int AutoThermActive;  // the thermal view is on because the glider circles
extern float AutoThermTime;  // CurrentTime when the pilot last chose a view in it; 0 none
extern float ZoomfOld;       // zoom before the thermal view
extern float ZoomfTherm;     // zoom of the thermal view, 1.0 at start

// Puts every value above back to its start value (tests, a new run).
void reset_flight_display();
