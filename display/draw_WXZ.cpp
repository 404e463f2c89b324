#include "display/draw_WXZ.h"

#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/startup_state.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float current_width = 8.0f, other_width = 6.0f;
constexpr float current_alpha_box = 1.0f, current_alpha = 0.75f, other_alpha = 0.25f;

} // namespace

float weather_drift_time() { return ntrj > 0 ? pptrj[ntrj - 1][trj_time] - CondorStartTime : 0.0f; }

map_shapes plan_WXZ() {
  map_shapes out;
  const float dt = weather_drift_time();
  const int current = static_cast<int>(std::lround(CurWZ));
  for (int i = 1; i < std::min(WZCount, wz_display_zones); ++i) {
    map_shape zone;
    zone.kind = shape_kind::line_loop;
    float alpha = other_alpha;
    zone.width = other_width;
    if (i == current) {
      zone.width = current_width;
      alpha = FPLInfoBox != 0 ? current_alpha_box : current_alpha;
      if (FPLInfoBox != 0) zone.stipple = current_zone_stipple;
    }
    const rgba c{ColWXZ[0], ColWXZ[1], ColWXZ[2], alpha};
    const int n = std::clamp(WZPointCount[i], 0, wz_display_points);
    for (int j = 0; j < n; ++j) zone.add(WZpp[i][j][0] + dt * WZ_Vx[i], WZpp[i][j][1] + dt * WZ_Vy[i], c);
    out.push_back(std::move(zone));
  }
  return out;
}

void draw_WXZ() { draw_shapes(plan_WXZ()); }
