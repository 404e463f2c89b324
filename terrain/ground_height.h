#pragma once
// Ground heights under a landscape position, from the height window
// (altitude::zp) and its placement (trn001: i_00, j_00, ni_00, nj_00).
//
// Cells are squares of 90 m; global cell I covers x from 90 (I - 1) to 90 I,
// and its height is the one at its centre, x = 90 I - 45 (likewise in y).
// Integer parts are taken toward zero, and the division by 90 is a
// multiplication by the single-precision 1/90, which is slightly larger than
// 1/90: a multiple of 90 m falls into the higher-numbered cell.
//
// These only read, keep no state and take no lock: any number of threads may
// call them at once. A position outside the window, or one that is not a
// number or too far out to be placed in a cell, gets the outside answer.

#include "terrain/altitude.h"
#include "terrain/terrain_records.h"

#include <cassert>

inline constexpr float dxy_c = 90.0f;            // cell size of the lookups, m
inline constexpr float dxy_c_inv = 1.0f / dxy_c; // single precision 1/90
inline constexpr float dxy_c_s2 = dxy_c / 2.0f;  // half a cell, m
static_assert(dxy_c_inv == 0.011111111f);

// Outside answers.
inline constexpr float z_outside_window = -999999.0f; // z_ground_p, and get_alt interpolating: no interpolation square
inline constexpr float alt_outside_window = -9999.0f; // get_alt: no cell under the point
inline constexpr int cell_outside = -999;             // rechxy, rechxy_i: both indexes
inline constexpr int alt_cell_outside = -333;         // get_alt: both indexes
// get_alt: an incoming index below this asks for the cell's own height.
inline constexpr int cell_value_request = -1000000;

// Positions in cells beyond this (or not a number) are outside any window;
// the bound keeps the conversion to an integer defined.
inline constexpr float max_cell_position = 1.0e9f;
inline bool placeable(float cells) { return cells > -max_cell_position && cells < max_cell_position; }

// The window cell that contains (xx, yy): 1 with ii, jj in 1..ni_00, 1..nj_00;
// else 0 with both cell_outside. With the window starting at the landscape's
// first cell, -90 < x < 0 still lies in cell 1 (truncation toward zero).
inline int rechxy(float xx, float yy, int& ii, int& jj) {
  float fx = xx * dxy_c_inv, fy = yy * dxy_c_inv;
  if (placeable(fx) && placeable(fy)) {
    ii = static_cast<int>(fx) - trn001.i_00 + 2;
    jj = static_cast<int>(fy) - trn001.j_00 + 2;
    if (ii >= 1 && ii <= trn001.ni_00 && jj >= 1 && jj <= trn001.nj_00) return 1;
  }
  ii = jj = cell_outside;
  return 0;
}

// The interpolation square of (xx, yy): ii, jj is the cell whose centre is its
// south-east corner, tx, ty the fractions westward and northward from it
// (written inside and outside; 0 for a point that cannot be placed).
// 1 when the whole square lies in the window, else 0 with ii = jj = cell_outside.
inline int rechxy_i(float xx, float yy, int& ii, int& jj, float& tx, float& ty) {
  float fx = (xx + dxy_c_s2) * dxy_c_inv, fy = (yy + dxy_c_s2) * dxy_c_inv;
  if (!placeable(fx) || !placeable(fy)) {
    ii = jj = cell_outside;
    tx = ty = 0.0f;
    return 0;
  }
  int ic = static_cast<int>(fx), jc = static_cast<int>(fy);
  tx = fx - static_cast<float>(ic);
  ty = fy - static_cast<float>(jc);
  ii = ic - trn001.i_00 + 1;
  jj = jc - trn001.j_00 + 1;
  if (ii >= 1 && ii < trn001.ni_00 && jj >= 1 && jj < trn001.nj_00) return 1;
  ii = jj = cell_outside;
  return 0;
}

// Bilinear height in the square of a rechxy_i that answered 1, m.
inline float z_ground_i(int ii, int jj, float tx, float ty, const height_window& zp) {
  assert(ii >= 1 && ii < zp.ni && jj >= 1 && jj < zp.nj);
  std::size_t k = zp.at(ii, jj);
  std::size_t north = static_cast<std::size_t>(zp.ni);
  const float* z = zp.z.data();
  float z_s = z[k] + tx * (z[k + 1] - z[k]);
  float z_n = z[k + north] + tx * (z[k + north + 1] - z[k + north]);
  return z_s + ty * (z_n - z_s);
}

// Interpolated height at (xx, yy), m, or z_outside_window.
inline float z_ground_p(float xx, float yy, const height_window& zp) {
  int ii, jj;
  float tx, ty;
  if (!rechxy_i(xx, yy, ii, jj, tx, ty)) return z_outside_window;
  return z_ground_i(ii, jj, tx, ty, zp);
}

// Height of window cell (ii, jj) from a rechxy that answered 1; the
// coordinates are not used.
inline float z_ground(float /*xx*/, float /*yy*/, int ii, int jj, const height_window& zp) {
  return zp(ii, jj);
}

// The map's read-out: xx is a map X, yy a landscape y. An incoming ii or jj
// below cell_value_request asks for the height of the containing cell, else
// the interpolated height (z_outside_window in the window's outer half cell).
// ii, jj come back as the containing cell; outside, alt_cell_outside with the
// result alt_outside_window.
float get_alt(float xx, float yy, int& ii, int& jj);
