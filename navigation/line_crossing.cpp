#include "navigation/line_crossing.h"

#include "reach/wind_factor.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "support/geometry.h"
#include "terrain/ground_height.h"

#include <array>
#include <cmath>

namespace {

constexpr float no_choice_bound = 1.0e10f; // a candidate must be nearer than this to be chosen
constexpr float degenerate_line = 1.0e10f; // droite_perp's answer for coincident points

} // namespace

void finish_line(float x, float y, float z, float xf, float yf, float& dd) {
  float zm = z_ground_p(xf, yf, altitude::zp);
  if (!std::isnan(rd_fpl_4.fimialt_eff)) zm = std::max(zm, rd_fpl_4.fimialt_eff);
  dd = std::hypot(x - xf, y - yf);
  float factor = 1.0f, fcalc_inv = loca00.fcalc_inv;
  if (dd > 0.0f && quenth00.qwind) {
    const glide_over_wind g = fmod_f((xf - x) / dd, (yf - y) / dd);
    factor = g.factor;
    fcalc_inv = g.fcalc_inv;
  }
  const float za = z - dd * factor * fcalc_inv;
  if (zm > za) dd = out_of_glide;
}

void optim_line(int np, float x, float y, float z, float& dxtgt, float& dytgt) {
  dxtgt = dytgt = 0.0f;
  if (np < 1 || np > maxtp) return;
  const auto& t = rd_fpl_1;
  const auto k = static_cast<std::size_t>(np);
  const float cx = t.tpx[k], cy = t.tpy[k];
  // The line runs across the first leg for the start, across the last for any other.
  const std::size_t other = np == 1 ? 2 : k - 1;
  float a = 0.0f, b = 0.0f, c = 0.0f;
  droite_perp(cx, cy, t.tpx[other], t.tpy[other], a, b, c);
  if (a == degenerate_line && b == degenerate_line) return; // the centre

  const float r = static_cast<float>(t.tprad[k]);
  std::array<float, 4> xfin{cx, cx + b * r, cx - b * r, 0.0f};
  std::array<float, 4> yfin{cy, cy - a * r, cy + a * r, 0.0f};
  // The foot of the perpendicular from the glider onto the line.
  if (std::fabs(a) < 1e-8f) {
    xfin[3] = x;
    yfin[3] = cy;
  } else {
    yfin[3] = -(a * b * x - a * a * y + b * c) / (a * a + b * b);
    xfin[3] = (-b * yfin[3] - c) / a;
  }
  std::array<float, 4> dfin{};
  for (int i = 0; i < 3; ++i) finish_line(x, y, z, xfin[i], yfin[i], dfin[i]);
  if (std::hypot(xfin[3] - cx, yfin[3] - cy) <= r) finish_line(x, y, z, xfin[3], yfin[3], dfin[3]);
  else dfin[3] = out_of_glide;

  int chosen = 0;
  float bound = no_choice_bound;
  for (int i = 0; i < 4; ++i)
    if (dfin[i] < bound) {
      bound = dfin[i];
      chosen = i;
    }
  dxtgt = xfin[chosen] - cx;
  dytgt = yfin[chosen] - cy;
}
