#pragma once
// Clearance paths over the terrain for the local-flight check: when the
// straight glide to a landing zone is blocked, a path along the crest
// (ligne_crb_crete) or down the valley (ligne_crb_talweg,
// analysis/valley_path.h) may still reach it. Paths are built in a
// path_buffer of at most 75 vertices through store_pos.
//
// Landscape metres, altitudes m MSL. Height lost over a horizontal distance D
// in the unit direction u: D x fcalc_inv x f, with the wind factor and the
// direction's fcalc_inv from fmod_f when the wind is on and D > 0, else the
// calm-air fcalc_inv and f = 1. Main thread; nothing is kept between calls.

#include "analysis/clearance_path_records.h"
#include "reach/straight_glide.h"
#include "terrain/altitude.h"

inline constexpr float crest_near_target = 108.00001f; // m: the crest path is at the zone
inline constexpr int crest_max_passes = 333;
inline constexpr float store_same_point = 5.0f; // m per axis

// Height lost over d (m) in the unit direction (ux, uy), m.
float height_lost(float d, float ux, float uy, const glide_settings& gs);
// Height lost from (x0, y0) to (x1, y1), m.
float height_lost_between(float x0, float y0, float x1, float y1, const glide_settings& gs);

enum class store_result {
  stored,
  ignored, // within 5 m of the last vertex on both axes
  full,    // the path holds 75 vertices; nothing written
};

// Appends (xx, yy, zz) after dropping the last vertices that a straight glide
// from an earlier vertex can skip (zz is then re-glided from the new last
// vertex). With fewer than two vertices the point is appended as it is.
store_result store_pos(int& nndd, path_buffer& ppp, float xx, float yy, float& zz, const height_window& zp,
                       const glide_settings& gs);

// The unit uphill direction (gx, gy) and the slope gn (m per m) inside
// window cell (ii, jj) at fractions (tx, ty); (0, 0) on flat ground. The
// cell must have a neighbour at ii + 1 and jj + 1.
void grad(int ii, int jj, float tx, float ty, const height_window& zp, float& gx, float& gy, float& gn);

// Altitudes 2..nndd re-glided from vertex 1 along the path's legs.
void reglide_path(int nndd, path_buffer& ppp, const glide_settings& gs);

// The crest-following path from (xx, yy, zz), which the caller has put as the
// path's last vertex, to the zone (xxta, yyta, zzta). True when it reaches
// the zone. On return xx, yy, zz is the last position reached; zg, dhg the
// terrain under the last vertex and the height above it; ddh the glide
// margin at the zone from the last pass; qblock set when the passes ran out.
// A step or a contour sample outside the window returns false at once with
// the path as it stood; a path that would need a 76th vertex ends false.
bool ligne_crb_crete(float& xx, float& yy, float& zz, path_buffer& ppp, int& nndd, float xxta, float yyta,
                     float zzta, const height_window& zp, float& zg, float& dhg, float& ddh, bool& qblock,
                     const glide_settings& gs);
bool ligne_crb_crete(float& xx, float& yy, float& zz, path_buffer& ppp, int& nndd, float xxta, float yyta,
                     float zzta, const height_window& zp, float& zg, float& dhg, float& ddh, bool& qblock);

// How much higher (m, 0..dhmismin) the glider at (x0, y0, z0) would have to
// be to reach the zone in a straight glide with the safety height, to within
// 10 m; exactly dhmismin when even that is not enough. With the wind, the
// glides use the glide ratio of the head wind toward the zone; nothing
// shared is written.
float get_miss_hei(float x0, float y0, float z0, float xta, float yta, float dhmismin, const height_window& zp,
                   const glide_settings& gs);
float get_miss_hei(float x0, float y0, float z0, float xta, float yta, float dhmismin);
