/*
 * Computes the wind factor as the along-track airspeed over the ground speed. The airspeed can be
 * reduced first by the crab angle. The calm-air speed to fly and glide ratio can also be replaced
 * first with those for the track's head wind.
 */
#include "reach/wind_factor.h"

#include "simulator/speed_to_fly.h"

#include <cmath>

float wind_factor(float dxu, float dyu, float wnd, float cos_wd, float sin_wd, float vtrans,
                  bool exact_drift) {
  // The wind component along the track, positive when the wind blows the same way; a 10 m/s wind
  // straight behind gives 10.
  const float tailwind = wnd * (dxu * cos_wd + dyu * sin_wd);
  float along_track = vtrans;
  if (exact_drift) {
    // The crab angle into a crosswind takes its share of the airspeed.
    const float c = vtrans != 0.0f ? wnd * (dxu * sin_wd - dyu * cos_wd) / vtrans : 0.0f;
    const float rest = 1.0f - c * c;
    // A crosswind at or above the airspeed leaves no heading that holds the track.
    if (!(rest > 0.0f)) return no_headway_factor;
    along_track = vtrans * std::sqrt(rest);
  }
  const float ground_speed = along_track + tailwind;
  if (!(ground_speed > 0.0f)) return no_headway_factor;
  // For example, vtrans 25 and a 5 m/s headwind without drift give 25 / 20 = 1.25, a quarter more
  // height lost per metre.
  return vtrans / ground_speed;
}

glide_wind_inputs current_glide_wind_inputs() {
  glide_wind_inputs in;
  in.wnd = wnd000.wnd;
  in.cos_wd = wnd000.cos_wd;
  in.sin_wd = wnd000.sin_wd;
  in.exact_drift = wnd000.qexactwnddrift;
  in.adjust_polar = wnd000.qadjpolarforwind;
  in.vtrans = loca00.vtrans;
  in.fcalc_inv = loca00.fcalc_inv;
  in.pol = gggpol;
  in.mas = gggmas;
  in.fcoeff = loca00.fcoeff;
  in.macready = gggpol.calage;
  return in;
}

glide_over_wind fmod_f(float dxu, float dyu, const glide_wind_inputs& in) {
  glide_over_wind g;
  g.vtrans = in.vtrans;
  g.fcalc_inv = in.fcalc_inv;
  if (in.adjust_polar) {
    const float tailwind = in.wnd * (dxu * in.cos_wd + dyu * in.sin_wd);
    fcalc_values v;
    // A polar that gives no glide ratio keeps the calm-air values.
    if (speed_to_fly(in.pol, in.mas, in.fcoeff, -tailwind, in.macready, v)) {
      g.vtrans = v.vtrans;
      g.fcalc_inv = v.fcalc_inv;
    }
  }
  g.factor = wind_factor(dxu, dyu, in.wnd, in.cos_wd, in.sin_wd, g.vtrans, in.exact_drift);
  return g;
}

glide_over_wind fmod_f(float dxu, float dyu) {
  return fmod_f(dxu, dyu, current_glide_wind_inputs());
}
