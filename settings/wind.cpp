/*
 * Converts between the km/h speed and from-direction that the settings use and the m/s vector in
 * wnd000. set_wind caps the speed and stores it, the sine and cosine of the direction turned by
 * -90 degrees, and the vector. get_wind rebuilds the speed and direction from the vector alone.
 * Both set qwind from whether there is any wind.
 */
#include "settings/wind.h"

#include "settings/settings_records.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float pi = 3.1415927f;
constexpr float kmh_per_mps = 3.6f;
} // namespace

void set_wind(float speed_kmh, float direction_deg) {
  float a = 0.0f;
  if (speed_kmh > 0.0f) {
    // Speeds at or above max_wind_kmh are stored as that limit in m/s, so 250 km/h becomes 200 /
    // 3.6, about 55.6 m/s.
    wnd000.wnd = speed_kmh >= max_wind_kmh ? max_wind_kmh / kmh_per_mps : speed_kmh / kmh_per_mps;
    quenth00.qwind = wnd000.wnd > 0.0f;
    // The -90 degree shift makes a wind from the north (0) give an angle of -pi/2, with sin -1 and
    // cos 0, so the vector comes out as (0, +wnd).
    a = (direction_deg - 90.0f) * pi / 180.0f;
    wnd000.sin_wd = std::sin(a);
    wnd000.cos_wd = std::cos(a);
    wnd000.wnd_x = -(wnd000.cos_wd * wnd000.wnd);
    wnd000.wnd_y = -(wnd000.wnd * wnd000.sin_wd);
  } else {
    wnd000.wnd = 0.0f;
    quenth00.qwind = false;
    wnd000.sin_wd = 0.0f;
    wnd000.cos_wd = -1.0f;
    wnd000.wnd_x = 0.0f;
    wnd000.wnd_y = 0.0f;
  }
  std::printf("set_wind %g %g %g %g %g %g %g\n", direction_deg, direction_deg - 90.0f, a,
              wnd000.wnd, wnd000.wnd_x, wnd000.wnd_y, loca00.vtrans);
}

void get_wind(float& speed_kmh, float& direction_deg) {
  const float wx = wnd000.wnd_x;
  const float wy = wnd000.wnd_y;
  speed_kmh = kmh_per_mps * std::sqrt(wx * wx + wy * wy);
  quenth00.qwind = speed_kmh > 0.0f;
  if (speed_kmh > 0.0f) {
    // atan2 of the negated vector undoes the signs set_wind applied: (0, +wnd) gives atan2(-wnd,
    // 0) = -90, plus 90 is 0, a wind from the north. Results below 0 are moved up by 360.
    float d = std::atan2(-wy, -wx) * 180.0f / pi + 90.0f;
    if (d < 0.0f)
      d += 360.0f;
    else if (d > 360.0f)
      d -= 360.0f;
    direction_deg = d;
  } else {
    direction_deg = 0.0f;
  }
}
