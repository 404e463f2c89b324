#include "reach/wind_factor.h"

#include "settings/settings_records.h"
#include "simulator/speed_to_fly.h"

#include <cmath>

float wind_factor(float dxu, float dyu, float wnd, float cos_wd, float sin_wd, float vtrans,
                  bool exact_drift) {
  const float tailwind = wnd * (dxu * cos_wd + dyu * sin_wd);
  float along_track = vtrans;
  if (exact_drift) {
    // The crab angle into a crosswind takes its share of the airspeed.
    const float c = vtrans != 0.0f ? wnd * (dxu * sin_wd - dyu * cos_wd) / vtrans : 0.0f;
    const float rest = 1.0f - c * c;
    if (!(rest > 0.0f)) return no_headway_factor;
    along_track = vtrans * std::sqrt(rest);
  }
  const float ground_speed = along_track + tailwind;
  if (!(ground_speed > 0.0f)) return no_headway_factor;
  return vtrans / ground_speed;
}

float fmod_f(float dxu, float dyu) {
  if (wnd000.qadjpolarforwind) {
    const float tailwind = wnd000.wnd * (dxu * wnd000.cos_wd + dyu * wnd000.sin_wd);
    update_fcalc(-tailwind);
  }
  return wind_factor(dxu, dyu, wnd000.wnd, wnd000.cos_wd, wnd000.sin_wd, loca00.vtrans,
                     wnd000.qexactwnddrift);
}
