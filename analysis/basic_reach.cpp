#include "analysis/basic_reach.h"

#include "settings/settings_records.h"
#include "terrain/altitude.h"
#include "terrain/ground_height.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The glider still clears the ground at (x, y) with altitude z.
bool clears(float x, float y, float z, float clearance) {
  const float g = z_ground_p(x, y, altitude::zp);
  return g >= basic_reach_unknown_ground && g + clearance < z;
}

} // namespace

void get_reach(int& nrch, std::span<float[4]> ppp, float x0, float y0, float z0) {
  const float step = trn001.dxy;
  const float fcalc = loca00.fcalc;
  const bool glides = step > 0.0f && fcalc > 0.0f && std::isfinite(step) && std::isfinite(fcalc);
  const float dz = glides ? step / fcalc : 0.0f;
  const float xs = trn001.x_scn_mx - x0;
  const float clearance = loca00.sfty_g;
  // A ray ends at the latest where the glider reaches the ground level of
  // the lowest terrain, or where it leaves the window.
  const int max_steps = glides ? static_cast<int>(std::min(1.0e6f, (z0 + 1000.0f) / std::max(dz, 1.0e-3f))) : 0;

  const int n = static_cast<int>(std::min<std::size_t>(ppp.size(), basic_reach_rays));
  for (int k = 0; k < n; ++k) {
    const float theta = static_cast<float>(k % 360) * std::numbers::pi_v<float> / 180.0f;
    const float ux = std::cos(theta) * step, uy = std::sin(theta) * step;
    float x = xs, y = y0, z = z0;
    for (int s = 0; s < max_steps && clears(x, y, z, clearance); ++s) {
      x += ux;
      y += uy;
      z -= dz;
    }
    ppp[static_cast<std::size_t>(k)][0] = trn001.x_scn_mx - x;
    ppp[static_cast<std::size_t>(k)][1] = y;
    ppp[static_cast<std::size_t>(k)][2] = z;
    ppp[static_cast<std::size_t>(k)][3] = static_cast<float>(k) * std::numbers::pi_v<float> / 180.0f;
  }
  nrch = n;
}
