#pragma once
// Copies of the checked flight for the display and the IGC export:
//  - copy_c: the track into the display trajectory rows, thinned to fit;
//  - copy_deg_c: one recorded clearance path into the display path rows,
//    after a separator row carrying the path's class;
//  - copy_deg: one recorded path into the track with paths, as an excursion
//    out along the path, its end marker and back to the fix.
//
// Display trajectory rows, 7 floats each: time (s), landscape x, y (m),
// altitude (m MSL), ground height (m MSL, -999 outside the terrain window),
// minus the fix's check value, airspace code (-999 none).
// Display path rows, 6 floats each: time of the checked fix (s), map X, y,
// altitude, ground height, code 10000 + 100 x path number + point number; a
// separator row holds the class value six times.

#include "analysis/clearance_path_records.h"

#include <span>

inline constexpr int trj_row_size = 7;
inline constexpr int deg_row_size = 6;
inline constexpr float no_ground_height = -999.0f;  // outside the terrain window, m
inline constexpr int assec_none = -999;             // fix in no airspace zone
inline constexpr int assec_event_threshold = -199;  // a code at or above it is an airspace event

// Separator values: a path that reaches its zone, one that meets the
// ground (and any class not listed), one that arrives too low.
inline constexpr float separator_reached = -1001.0f;
inline constexpr float separator_ground = -1000.0f;
inline constexpr float separator_low = -1002.0f;
inline constexpr int path_code_base = 10000;
inline constexpr int path_code_per_path = 100;

// Ground height under (x, y) for the display rows: no_ground_height outside.
float display_ground_height(float x, float y);

// The rows one thinning keeps, 1-based fix numbers in order: fix 1, then every
// fix at least w s after the last kept one, every airspace event and the
// last fix; never more than `capacity` (the last fix then takes the last
// row). k and w come back for the trace.
struct thinning {
  int k = 1;      // thinning factor
  float dt = 1.0f; // mean fix interval, s (at least 1)
  float w = 1.0f;  // minimum spacing, s
};
thinning track_thinning(const fix_history& ppsec, int ntot, int npt_mx);

// Fills trj_c (rows of trj_row_size) from ppsec 1..ntot and assec (one per
// fix, [j - 1] for fix j); ntrj_c = rows written, at most npt_mx and the
// span's rows.
void copy_c(const fix_history& ppsec, int ntot, std::span<const int> assec, int npt_mx, int& ntrj_c,
            std::span<float> trj_c);

// Appends a separator row and nndd point rows of path numd with class
// nb_rch at row ndeg_c of deg_c (rows of deg_row_size). A path that does
// not fit ndeg_mx rows (or the span) is refused with one log line: false,
// nothing written.
bool copy_deg_c(int n_dt, int numd, int& ndeg_c, int nb_rch, int nndd, const path_buffer& ppp,
                const fix_history& ppsec, int ndeg_mx, std::span<float> deg_c);

// Appends the excursion of the nndd points of ppp (point 1 the fix n_dt
// itself) to ppsec_dg after row n_dg: points 2..nndd, the marker of class
// nb_rch at point nndd (1 or more a 500 m square, 0 a 200 m cross, -1 a
// 200 m triangle, any other none), points nndd - 1 down to 2, then fix n_dt.
// False when the track could not grow (the rows before stay).
bool copy_deg(int n_dt, int& n_dg, int nb_rch, int nndd, const path_buffer& ppp, const fix_history& ppsec,
              fix_history& ppsec_dg);
