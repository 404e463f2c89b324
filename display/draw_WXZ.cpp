/*
 * Builds each weather zone from zone 1 on as a line loop, shifted by its drift velocity times the
 * elapsed seconds. draw_WXZ plans the zones undrifted and records a zone's kept picture again only
 * when its outline changed. It then applies the drift with a GL translation each frame.
 */
#include "display/draw_WXZ.h"

#include "display/kept_picture.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/startup_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float current_width = 8.0f, other_width = 6.0f;
constexpr float current_alpha_box = 1.0f, current_alpha = 0.75f, other_alpha = 0.25f;

} // namespace

float weather_drift_time() { return ntrj > 0 ? pptrj[ntrj - 1][trj_time] - CondorStartTime : 0.0f; }

map_shapes plan_WXZ() { return plan_WXZ_at(weather_drift_time()); }

map_shapes plan_WXZ_at(float dt) {
  map_shapes out;
  // CurWZ is rounded to the nearest zone index, so 2.6 marks zone 3.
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
    // A negative or oversized point count is clamped, so the loop reads only the table's points.
    const int n = std::clamp(WZPointCount[i], 0, wz_display_points);
    for (int j = 0; j < n; ++j) zone.add(WZpp[i][j][0] + dt * WZ_Vx[i], WZpp[i][j][1] + dt * WZ_Vy[i], c);
    out.push_back(std::move(zone));
  }
  return out;
}

// Each zone is kept on the graphics side where it lay at the task start and
// moved by its drift with the projection.
void draw_WXZ() {
  static std::array<map_shape, wz_display_zones> shown;
  static std::array<kept_picture, wz_display_zones> pictures;
  const float dt = weather_drift_time();
  map_shapes plan = plan_WXZ_at(0.0f);
  for (std::size_t k = 0; k < plan.size() && k < shown.size(); ++k) {
    // Plan entry k is zone k + 1, as the plan starts at zone 1.
    const int zone = static_cast<int>(k) + 1;
    // shown keeps each slot's outline from the previous frame for this comparison.
    const bool changed = !(plan[k] == shown[k]);
    if (changed) shown[k] = std::move(plan[k]);
    glPushMatrix();
    glTranslatef(dt * WZ_Vx[zone], dt * WZ_Vy[zone], 0.0f);
    pictures[k].draw(changed, [k] { draw_shapes({shown[k]}); });
    glPopMatrix();
  }
}
