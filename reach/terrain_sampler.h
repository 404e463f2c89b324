#pragma once
// The interpolated ground height of the reach's inner loops: z_ground_p with
// the window's origin, size and array taken once, so a glide step reads no
// globals. Gives z_ground_p's value bit for bit (same operations in the same
// order); tests hold the two together.

#include "terrain/altitude.h"
#include "terrain/ground_height.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cstddef>

struct terrain_sampler {
  const float* z = nullptr;
  std::size_t north = 0; // floats from one row to the next
  int i_00 = 0, j_00 = 0;
  int ni = 0, nj = 0; // a square must lie below these

  explicit terrain_sampler(const height_window& zp)
      : z(zp.z.data()), north(static_cast<std::size_t>(zp.ni)), i_00(trn001.i_00), j_00(trn001.j_00),
        ni(std::min(trn001.ni_00, zp.ni)), nj(std::min(trn001.nj_00, zp.nj)) {}

  // Ground at (xx, yy), m, or z_outside_window.
  float operator()(float xx, float yy) const {
    const float fx = (xx + dxy_c_s2) * dxy_c_inv, fy = (yy + dxy_c_s2) * dxy_c_inv;
    if (!placeable(fx) || !placeable(fy)) return z_outside_window;
    const int ic = static_cast<int>(fx), jc = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(ic);
    const float ty = fy - static_cast<float>(jc);
    const int ii = ic - i_00 + 1, jj = jc - j_00 + 1;
    if (ii < 1 || ii >= ni || jj < 1 || jj >= nj) return z_outside_window;
    const float* c = z + static_cast<std::size_t>(ii - 1) + static_cast<std::size_t>(jj - 1) * north;
    const float z_s = c[0] + tx * (c[1] - c[0]);
    const float z_n = c[north] + tx * (c[north + 1] - c[north]);
    return z_s + ty * (z_n - z_s);
  }

  // Height of window cell (i, j), which lies in the window.
  float cell(int i, int j) const {
    return z[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * north];
  }
};
