#pragma once
// Hand-made terrain windows for the tests: ni x nj cells of 90 m from the
// landscape's corner, the height of window cell (i, j) from a function.

#include "terrain/altitude.h"
#include "terrain/terrain_records.h"

#include <functional>

namespace terrain_test {

inline void window(int ni, int nj, const std::function<float(int, int)>& height) {
  trn001 = trn001_t{};
  trn001.ni_00 = ni, trn001.nj_00 = nj, trn001.i_00 = trn001.j_00 = 1;
  trn001.x_scn_mx = 90.0f * static_cast<float>(ni);
  altitude::zp.assign(ni, nj);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) altitude::zp(i, j) = height(i, j);
}

// Every cell at z.
inline void flat_window(int ni, int nj, float z) {
  window(ni, nj, [z](int, int) { return z; });
}

} // namespace terrain_test
