/*
 * Checks flight-plan turnpoints and zone points against a box around the landscape, logs or
 * reports those that lie far outside, and clears the outline of weather zones that have such a
 * point. around_landscape builds the box (any_landscape when there is no size), far_off tests one
 * point against it, and the finders return the first index that fails. plan_within_landscape runs
 * the zone pass before the turnpoint test, so zones are logged even when the plan is then refused.
 * All data come from the shared plan records rd_fpl_0, rd_fpl_1 and rd_fpl_wz2.
 */
#include "simulator/far_off.h"

#include "simulator/flight_plan_records.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"

#include <algorithm>
#include <cstdio>

namespace {

void log_zone(const std::string& zone, const std::string& point, float x, float y) {
  log_message_f("Flight plan: " + zone + " left out: " + point + " " + position_text(x, y) +
                " lies far outside the landscape");
}

bool penalty_zone_wholly_outside(int n, float width, float height) {
  const auto& p = rd_fpl_1.pzp;
  // In pzp, index 1 holds x and index 2 holds y, for corners 0..3 of zone n. The box of the four
  // corners is compared with the landscape itself, not with the grown bounds.
  float xmin = p[1][0][n], xmax = xmin, ymin = p[2][0][n], ymax = ymin;
  for (int c = 1; c <= 3; ++c) {
    xmin = std::min(xmin, p[1][c][n]), xmax = std::max(xmax, p[1][c][n]);
    ymin = std::min(ymin, p[2][c][n]), ymax = std::max(ymax, p[2][c][n]);
  }
  // The comparisons are strict, so a zone that touches an edge counts as inside.
  return xmax < 0.0f || xmin > width || ymax < 0.0f || ymin > height;
}

// The zone keeps its weather; without points it holds no position and has
// no outline.
void clear_outline(int z) {
  rd_fpl_wz2.pointcount[z] = 0;
  for (int p = 0; p <= maxwzpt; ++p) rd_fpl_1.wzp[1][p][z] = rd_fpl_1.wzp[2][p][z] = 0.0f;
}

} // namespace

far_off_bounds around_landscape(float width, float height) {
  // The negated test also sends a NaN size to any_landscape.
  if (!(width > 0.0f && height > 0.0f)) return any_landscape;
  const float span = std::max(width, height);
  // Example: 100000 x 60000 m gives x from -100000 to 200000 and y from -100000 to 160000.
  return {-span, width + span, -span, height + span};
}

bool far_off(float x, float y, const far_off_bounds& b) {
  // Written as a negated inside test, so a NaN coordinate, which fails every comparison, counts as
  // far off.
  return !(x >= b.xmin && x <= b.xmax && y >= b.ymin && y <= b.ymax);
}

std::string position_text(float x, float y) {
  char text[128]; // 3e38 has 39 digits
  std::snprintf(text, sizeof text, "(%.0f m, %.0f m)", x, y);
  return text;
}

int far_off_turnpoint(const far_off_bounds& bounds) {
  const int n = std::clamp(rd_fpl_0.nb_wp, 0, tp_count);
  for (int i = 0; i < n; ++i)
    if (far_off(rd_fpl_1.tpx[i], rd_fpl_1.tpy[i], bounds)) return i;
  return -1;
}

void report_far_off_turnpoint(int i, bool french, bool whole_plan) {
  const std::string where = std::to_string(i) + " " + position_text(rd_fpl_1.tpx[i], rd_fpl_1.tpy[i]);
  const std::string msg =
      french ? std::string(whole_plan ? "Plan de vol refus\xE9" : "T\xE2" "che ignor\xE9" "e") +
                   " : le point de virage " + where + " est loin hors du paysage"
             : std::string(whole_plan ? "Flight plan refused" : "Task left out") + ": turnpoint " + where +
                   " lies far outside the landscape";
  int st = s_error;
  error_message_tit(st, cmndta000.app_name, msg, cmndta001.qline);
}

int far_off_penalty_corner(int n, const far_off_bounds& bounds) {
  if (n < 0 || n > maxpz) return -1;
  for (int c = 0; c <= 3; ++c)
    if (far_off(rd_fpl_1.pzp[1][c][n], rd_fpl_1.pzp[2][c][n], bounds)) return c;
  return -1;
}

void leave_out_far_off_zones(float width, float height) {
  const far_off_bounds bounds = around_landscape(width, height);
  // Clamping to maxpz + 1 keeps the zone indices within 0..maxpz.
  const int nb_pz = std::clamp(rd_fpl_0.nb_pz, 0, maxpz + 1);
  for (int n = 0; n < nb_pz; ++n) {
    const std::string zone = "penalty zone " + std::to_string(n);
    // A zone with a far-off corner is logged for that corner only; the wholly-outside test runs
    // only when no corner is far off. Penalty zones are only logged here, never changed.
    if (const int c = far_off_penalty_corner(n, bounds); c >= 0) {
      log_zone(zone, "corner " + std::to_string(c), rd_fpl_1.pzp[1][c][n], rd_fpl_1.pzp[2][c][n]);
    } else if (penalty_zone_wholly_outside(n, width, height)) {
      log_message_f("Flight plan: " + zone + " lies wholly outside the landscape: not shown");
    }
  }
  const int nb_wz = std::clamp(rd_fpl_wz2.wzcount, 0, wz_count);
  for (int z = 1; z < nb_wz; ++z) { // zone 0, the base weather, has no outline
    const int points = std::clamp(rd_fpl_wz2.pointcount[z], 0, maxwzpt);
    for (int p = 0; p < points; ++p) {
      const float x = rd_fpl_1.wzp[1][p][z], y = rd_fpl_1.wzp[2][p][z];
      if (!far_off(x, y, bounds)) continue;
      log_zone("weather zone " + std::to_string(z), "point " + std::to_string(p), x, y);
      // The first far-off point clears the whole outline and ends the scan of that zone.
      clear_outline(z);
      break;
    }
  }
}

bool plan_within_landscape(float width, float height, bool french, bool whole_plan) {
  leave_out_far_off_zones(width, height);
  // Turnpoints are tested against the same grown bounds as the zones.
  const int far = far_off_turnpoint(around_landscape(width, height));
  if (far >= 0) report_far_off_turnpoint(far, french, whole_plan);
  return far < 0;
}
