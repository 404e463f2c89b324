#pragma once
// The display side's state of the analysis mode (NavAid 0): the rows of the
// clearance paths, the no-wind reach outline, the latitude-longitude grid,
// the airspace class box, the splash image, the measure, the manual profile
// and the saved reach origin. Main thread only. Map positions are map X
// (mirrored: landscape x = x_scn_mx - X) and y, metres.

#include "platform/wkit/image.h"

#include <array>
#include <string>

// ----- clearance paths on the map (filled by the opening and the check) ----
inline constexpr int deg_row_capacity = 10000; // ppdeg rows
inline constexpr int deg_row_values = 6;       // time, map X, y, altitude, ground height, code
// A row with a time below this starts a path; its class value is -1000, -1001 or -1002.
inline constexpr float deg_path_start = -999.0f;
extern std::array<std::array<float, deg_row_values>, deg_row_capacity> ppdeg; // ndeg rows in use
extern int ty_deg; // kind of the picked path's profile: 1 OK, 2 low, 0 ground
extern int SelDif; // landing zones selected by difficulty (0/1)
extern int Vexil;  // the duplicate-airspace review: the save command rewrites the airspace file

// ----- no-wind reach outline -----------------------------------------------
inline constexpr int reach_outline_points = 361; // one ray a degree, the last closing the loop
extern int nrch;
extern float pprch[reach_outline_points][4]; // map X, y, altitude (m MSL), ray angle (radians)

// ----- latitude-longitude grid (degrees; label positions in map pixels) -----
inline constexpr int grid_labels = 25;
inline constexpr int label_off_window = -1000; // a line that never meets the edge
extern float Lat0, Lon0, Dlat, Dlon;
extern int NbLat, NbLon; // index of the last line, -1 none
extern int ip_Lat[grid_labels][2], ip_Lon[grid_labels][2];

// ----- airspace class box -------------------------------------------------
inline constexpr int class_box_width = 30; // px, at the window's left edge
extern int AS_NbTyp;                        // classes in the box, 0..20
extern int AS_HTyp;                         // height of an entry, px (written by the drawing)
extern std::array<std::string, 20> AS_Typ;  // class names shown

// ----- splash ---------------------------------------------------------------
inline constexpr unsigned splash_texture = 2;
extern platform::wkit::Image SplImg;

// ----- measure, netto, manual profile, saved reach origin -------------------
extern int Measure;                              // a measure runs
extern float XMs, YMs, ZMs, VMs, TMs, HdgMs;     // where it started: map m, m, km/h, s, degrees
extern int NMs;                                  // its track index
extern float wndspd, wnddir;                     // wind the measure derives: km/h, degrees (from)
extern int Netto;                                // netto labels at the current point while the key is held
extern int curman;                               // current manual point, -1 none
extern float XRch_SVE, YRch_SVE, ZRch_SVE, TRch_SVE; // saved reach origin; XRch_SVE <= 0: none
extern int N_TRch_SVE;
extern int rcmp;                                 // 1 once a check was re-run

// Every value above back to its start value (tests, a new entry).
void reset_analysis_state();
