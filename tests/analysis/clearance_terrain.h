#pragma once
// Hand-made terrain windows for the clearance-path tests: cells of 90 m from
// the landscape's corner, heights from a function of the window cell.

#include "reach/straight_glide.h"
#include "tests/terrain/terrain_window.h"

#include <functional>

namespace clearance_test {

inline void terrain(int ni, int nj, const std::function<float(int, int)>& z) { terrain_test::window(ni, nj, z); }

// Landscape x, y of the centre of window cell i, j.
inline float cx(float i) { return 90.0f * i - 45.0f; }
inline float cy(float j) { return 90.0f * j - 45.0f; }

// Calm air, glide ratio 40, clearance 150 m, safety height 300 m.
inline glide_settings calm() {
  glide_settings gs;
  gs.sfty_g = 150.0f;
  gs.sfty_h = 300.0f;
  gs.qwind = false;
  gs.qnav = false;
  gs.qcheckas_trj = false;
  gs.wind.fcalc_inv = 1.0f / 40.0f;
  return gs;
}

} // namespace clearance_test
