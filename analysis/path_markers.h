#pragma once
// Markers at the far end of a clearance path, telling its outcome: a square
// when the landing zone is reached, a cross (or a square whose diagonals the
// reports draw) when the path meets the ground, a triangle when it arrives
// too low. And finish_deg, which closes a path buffer into a path record.
//
// Landscape metres, altitudes m MSL; a marker lies level at the altitude it
// is given. h is half the side aa; the triangle's c = 1.115 h.

#include "analysis/clearance_path_records.h"

#include <array>
#include <span>

inline constexpr float triangle_height_factor = 1.115f;
inline constexpr float marker_path_side = 200.0f;          // m
inline constexpr float marker_landing_zone_side = 500.0f;  // m
inline constexpr float separator_value = -1099.0f;         // a display row that starts a path
inline constexpr int display_code_base = 1000;             // display code of a zone's square: na + 1000

using track_row = std::array<float, fix_rows>; // time, x, y, altitude, check value

// The one append to the track with paths: writes row n_dg + 1 (growing the
// track when it is full, the rows kept) and counts it. False, with nothing
// written, when memory runs out.
bool append_dg_row(fix_history& ppsec_dg, int& n_dg, const track_row& row);

// Rows appended to the track with paths, with the time and check value of
// fix n_dt of ppsec; each ends at the centre (xx, yy). False when memory ran
// out (the rows before stay).
bool add_sq(int& n_dg, int n_dt, const fix_history& ppsec, fix_history& ppsec_dg, float xx, float yy, float zz,
            float aa); // 6 rows: a square
bool add_x(int& n_dg, int n_dt, const fix_history& ppsec, fix_history& ppsec_dg, float xx, float yy, float zz,
           float aa); // 6 rows: a cross
bool add_tr(int& n_dg, int n_dt, const fix_history& ppsec, fix_history& ppsec_dg, float xx, float yy, float zz,
            float aa); // 5 rows: a triangle

// Marker corners in the buffer after point nndd (its centre and altitude);
// nndd is not changed. The buffer needs room: nndd + 4 (square) or nndd + 3
// (triangle) <= 75; otherwise nothing is written and the result is false.
bool add_sq_1(int nndd, path_buffer& ppp, float aa);
bool add_tr_1(int nndd, path_buffer& ppp, float aa);

// Display path rows (time, map X, y, altitude, ground height, code), rows
// 1..size of deg_c stored at [row - 1]: a separator row of six -1099, then
// the square's five corners with both heights zz and the code na + 1000;
// ndeg_c grows by 6. False, with nothing written, when the rows do not fit.
bool add_sq_c(int& ndeg_c, std::span<std::array<float, 6>> deg_c, float xx, float yy, float zz, int na, float aa);

// The points a path record keeps of the nndd points of ppp: n of them, the
// first 70 and the last one for a path of more than 71 points.
path_buffer kept_path(const path_buffer& ppp, int nndd, int& n);

// Closes the nndd points of ppp into path record n_deg (already counted) with
// the marker of class nb_rch: 1 or more a 200 m square and kind 4, 0 a 200 m
// square and kind 2, -1 a 200 m triangle and kind 3, -99 a 500 m square and
// kind 6. deg_pos gets points 1..nndd + 4 as latitude, longitude, altitude;
// deg_len = nndd. A path of more than 71 points keeps its first 70 and its
// last one, so that the marker fits the record's 75 points.
void finish_deg(int n_deg, int nndd, int nb_rch, const path_buffer& ppp, one_based<deg_points>& deg_pos,
                one_based<int>& deg_typ, one_based<int>& deg_len);
