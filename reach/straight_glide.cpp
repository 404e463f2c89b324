/*
 * Follows a straight glide over the terrain in steps of varying length and checks the clearance at
 * each point, and the airspace too when asked. The last stretch to the target is taken in one
 * move. adaptive_step sets each step from the trend of the height above ground, and ligne_droite
 * runs the glide. The second overload reads its settings from the shared records through
 * current_glide_settings.
 */
#include "reach/straight_glide.h"

#include "airspace/derogation.h"
#include "airspace/airspace_records.h"
#include "reach/airspace_containment.h"
#include "settings/settings_records.h"
#include "support/program_state.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr float first_step = 90.0f;      // m, one cell
constexpr float step_growth = 90.0f;     // m per step at most
constexpr float mid_step = 180.0f, long_step = 540.0f;
constexpr float near_target = 108.00001f; // m: the target is taken in one move
constexpr float no_bottom = -1000.0f;     // m: ground below this ends the glide
} // namespace

float adaptive_step(float h, float hp, float s, float c, float eps) {
  float cand;
  if (h < 2.0f * c) {
    cand = first_step;
  } else {
    // r is the change of height above ground per metre, and d is where that trend would bring the
    // height down to twice the clearance. For example, c 150, h 400, hp 420 and s 100 give r about
    // -0.2 and d 500, clamped to top 180; this is under s + 90 = 190, so the result is 180.
    const float r = (h - hp) / (eps + s);
    const float d = r != 0.0f ? (2.0f * c - h) / r : -1.0f;
    const float top = h < 3.0f * c ? mid_step : long_step;
    // A flat or rising trend (r zero or d negative) takes the upper bound directly.
    cand = (r == 0.0f || d < 0.0f) ? top : std::clamp(d, first_step, top);
  }
  return std::min(cand, s + step_growth);
}

glide_settings current_glide_settings() {
  glide_settings gs;
  gs.sfty_g = loca00.sfty_g;
  gs.sfty_h = loca00.sfty_h;
  gs.qwind = quenth00.qwind;
  gs.wind = current_glide_wind_inputs();
  gs.qcheckas_trj = as0003.qcheckas_trj;
  gs.qnav = quenth00.qnav;
  gs.qdbg_l_1 = quendbg00.qdbg_l_1;
  return gs;
}

bool ligne_droite(bool qupd, bool /*qhit*/, float& xx0, float& yy0, float& zz0, float xxta, float yyta,
                  const height_window& zp, float& zg, float& dhg, const glide_settings& gs) {
  const float c = gs.sfty_g;
  float d = std::hypot(xxta - xx0, yyta - yy0);
  float ux = 0.0f, uy = 0.0f, sink = gs.wind.fcalc_inv;
  if (d > 1e-6f) {
    ux = (xxta - xx0) / d;
    uy = (yyta - yy0) / d;
    if (gs.qwind) {
      const glide_over_wind w = fmod_f(ux, uy, gs.wind);
      sink = w.fcalc_inv * w.factor;
    }
  }
  float px = xx0, py = yy0, z = zz0, s = first_step;
  float h_prev = 0.0f, h = 0.0f;
  bool first = true, last = false, result = false;
  zg = z_ground_p(px, py, zp);
  for (;;) {
    const float ground = z_ground_p(px, py, zp);
    zg = ground;
    if (ground == z_outside_window) return false;
    if (ground < no_bottom) return false;
    dhg = z - ground;
    h = dhg;
    if (first) h_prev = h;
    float hmin = c;
    // When sfty_h is below sfty_g, the required height becomes a tenth of the remaining distance
    // within ten times their difference of the target. This lets the glide come down into the
    // target.
    if (gs.sfty_h < gs.sfty_g && d < (gs.sfty_g - gs.sfty_h) * 10.0f) hmin = 0.1f * d;
    if (gs.qcheckas_trj) {
      int k_typ = 0;
      if (!check_as_wn(px, py, z, notinderog(px, py), gs.qnav, false, 0.0f, k_typ)) break;
    }
    // The clearance test comes before the last-point check, so the arrival point must also stay
    // above hmin for the result to be true.
    if (dhg <= hmin) break;
    if (last) {
      result = true;
      break;
    }
    // Within near_target the rest is flown in one move to the exact target; the next pass
    // evaluates that point and ends the loop.
    if (d <= near_target) {
      z -= d * sink;
      px = xxta;
      py = yyta;
      d = 0.0f;
      last = true;
      continue;
    }
    // The first step stays first_step; after that, the trend of the last two points sets it.
    if (!first) {
      s = adaptive_step(h, h_prev, s, c, 0.001f);
      if (gs.qdbg_l_1 && h >= 2.0f * c) std::printf("%g %g %g\n", h_prev, h, s);
    }
    // A step never passes the target: the ground beyond it is not the glide's.
    s = std::min(s, d);
    first = false;
    h_prev = h;
    px += s * ux;
    py += s * uy;
    z -= s * sink;
    d -= s;
  }
  // Any break writes back, whether it failed or succeeded; the early returns leave the inputs
  // untouched.
  if (qupd) {
    xx0 = px;
    yy0 = py;
    zz0 = z;
  }
  return result;
}

bool ligne_droite(bool qupd, bool qhit, float& xx0, float& yy0, float& zz0, float xxta, float yyta,
                  const height_window& zp, float& zg, float& dhg) {
  return ligne_droite(qupd, qhit, xx0, yy0, zz0, xxta, yyta, zp, zg, dhg, current_glide_settings());
}
