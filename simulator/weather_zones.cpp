/*
 * Prepares and queries the flight plan's weather zones, held in the shared flight plan records.
 * prepare_wx_zones must run before get_wx_zone, since the lookup reads the boxes and drifts it
 * stores in relsha00; it also closes each polygon in rd_fpl_1.wzp. get_wx_zone moves the query
 * point back by each zone's drift since the task start, tests the box, then the winding number.
 * wx_list and get_wz copy zone data out for the display, scaling values or mirroring x.
 */
#include "simulator/weather_zones.h"

#include "settings/settings_records.h"
#include "simulator/rounding.h"
#include "support/geometry.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cmath>

relsha00_t relsha00;

namespace {

constexpr float deg2rad = 0.017453292f;
constexpr float celsius_to_kelvin = 273.15f;
// Minima start high and maxima low, so the first vertex sets the box; a zone with a negative point
// count keeps an empty box that holds no point.
constexpr float empty_box = 1.0e10f;
constexpr float seconds_per_hour = 3600.0f;

// Direction of a zone's drift in landscape axes, radians.
float drift_angle(int i) { return std::fmod(90.0f + rd_fpl_wz1.movedir[i], 360.0f) * deg2rad; }

// The closing vertex of zone i's polygon: point pointcount(i) repeats point 0.
void close_polygon(int i) {
  const int n = rd_fpl_wz2.pointcount[i];
  // Point counts outside 1..maxwzpt leave the polygon unchanged; wzp is indexed
  // [axis][point][zone].
  if (n < 1 || n > maxwzpt) return;
  rd_fpl_1.wzp[1][n][i] = rd_fpl_1.wzp[1][0][i];
  rd_fpl_1.wzp[2][n][i] = rd_fpl_1.wzp[2][0][i];
}

} // namespace

int wx_zone_count() { return std::clamp(rd_fpl_wz2.wzcount, 0, wz_count); }

wx_zone_motion prepare_wx_zones() {
  wx_zone_motion motion;
  const float s = std::sin(relsh001.relsh_swnd * deg2rad);
  // (cos a, −sin a, s) has length sqrt(1 + s²), so dividing by r makes wxz_sol3 a unit vector.
  const float r = std::sqrt(1.0f + s * s);
  for (int i = 0; i < wx_zone_count(); ++i) {
    // Example: winddir 90 gives a = 0, so wxz_sol2 is (1, 0).
    const float a = (rd_fpl_wz1.winddir[i] - 90.0f) * deg2rad;
    relsha00.wxz_sol2[i] = {std::cos(a), -std::sin(a)};
    relsha00.wxz_sol3[i] = {std::cos(a) / r, -std::sin(a) / r, s / r};

    const float b = drift_angle(i), speed = rd_fpl_wz1.movespeed[i];
    relsha00.wxz_vx[i] = speed * std::cos(b);
    relsha00.wxz_vy[i] = speed * std::sin(b);
    if (speed > 0.0f) {
      motion.moving = true;
      motion.max_speed = std::max(motion.max_speed, speed);
    }

    close_polygon(i);
    relsha00.wxz_xmin[i] = relsha00.wxz_ymin[i] = empty_box;
    relsha00.wxz_xmax[i] = relsha00.wxz_ymax[i] = -empty_box;
    // The loop includes the closing vertex, which repeats point 0 and leaves the box unchanged.
    const int last = std::min(rd_fpl_wz2.pointcount[i], maxwzpt);
    for (int j = 0; j <= last; ++j) {
      const float x = rd_fpl_1.wzp[1][j][i], y = rd_fpl_1.wzp[2][j][i];
      relsha00.wxz_xmin[i] = std::min(relsha00.wxz_xmin[i], x);
      relsha00.wxz_xmax[i] = std::max(relsha00.wxz_xmax[i], x);
      relsha00.wxz_ymin[i] = std::min(relsha00.wxz_ymin[i], y);
      relsha00.wxz_ymax[i] = std::max(relsha00.wxz_ymax[i], y);
    }
  }
  return motion;
}

int get_wx_zone(float ttt, float xxx, float yyy) {
  const int nz = wx_zone_count();
  // With fewer than two zones only the base weather exists.
  if (nz < 2) return 0;
  // starttime is in hours, so dt is in seconds since the task start.
  const float dt = ttt - seconds_per_hour * rd_fpl_6.starttime;
  for (int i = 1; i < nz; ++i) {
    // The point moves back by the drift instead of the polygon moving forward.
    const float pp[2] = {xxx - dt * relsha00.wxz_vx[i], yyy - dt * relsha00.wxz_vy[i]};
    if (pp[0] < relsha00.wxz_xmin[i] || pp[0] > relsha00.wxz_xmax[i] || pp[1] < relsha00.wxz_ymin[i] ||
        pp[1] > relsha00.wxz_ymax[i])
      continue;
    // The point count plus the closing vertex; pol holds maxwzpt + 1 pairs.
    const int np = std::min(rd_fpl_wz2.pointcount[i], maxwzpt) + 1;
    float pol[2 * (maxwzpt + 1)];
    for (int j = 0; j < np; ++j) {
      pol[2 * j] = rd_fpl_1.wzp[1][j][i];
      pol[2 * j + 1] = rd_fpl_1.wzp[2][j][i];
    }
    // A nonzero winding number means inside; where zones overlap, the lowest index wins.
    if (wn_poly(pp, pol, np) != 0) return i;
  }
  return 0;
}

int zone_cloud_base(int n) {
  const float spread = rd_fpl_wz1.thermalstemp[n] - rd_fpl_wz1.thermalsdew[n] - celsius_to_kelvin;
  // Example: a spread of 8.3 gives 20.75, rounded to 21, so 1050 m; held_int clamps to the int
  // range.
  return held_int(50.0 * std::round(static_cast<double>(2.5f * spread)));
}

void wx_list(int n, std::span<std::int32_t, wx_words> c) {
  // Speeds are scaled by 360 and directions by 100, then rounded with nint.
  if (n < 0 || n > maxwz) return;
  const rd_fpl_wz1_t& w1 = rd_fpl_wz1;
  const rd_fpl_wz2_t& w2 = rd_fpl_wz2;
  const auto z = static_cast<std::size_t>(n);
  c[0] = nint(w1.windspeed[z] * 360.0f);
  c[1] = nint(w1.winddir[z] * 100.0f);
  c[2] = nint(w1.windupperspeed[z] * 360.0f);
  c[3] = w2.winddirvariation[z];
  c[4] = w2.windspeedvariation[z];
  c[5] = w2.windturbulence[z];
  c[6] = w2.thermalstempvariation[z];
  c[7] = w2.thermalsstrength[z];
  c[8] = w2.thermalsstrengthvariation[z];
  c[9] = held_int(w1.thermalsinversionheight[z]);
  c[10] = w2.thermalswidth[z];
  c[11] = w2.thermalswidthvariation[z];
  c[12] = zone_cloud_base(n);
  // Every call refreshes zone 0's cloud base, whatever n is.
  rd_fpl_4.cloudbase = zone_cloud_base(0);
  c[13] = w2.thermalsactivity[z];
  c[14] = w2.thermalsactivityvariation[z];
  c[15] = w2.thermalsturbulence[z];
  c[16] = w2.thermalsflatsactivity[z];
  c[17] = w2.thermalsstreeting[z];
  c[18] = w2.thermalsbugs[z];
  c[19] = nint(w2.thermalsoverdevelopment[z] * 100.0f);
  c[20] = n;
  c[21] = nint(w1.movespeed[z] * 360.0f);
  c[22] = nint(w1.movedir[z] * 100.0f);
}

void get_wz(int& count, int (&pointcount)[wz_shown], float (&pp)[wz_shown][wz_shown][2], float (&vx)[wz_shown],
            float (&vy)[wz_shown], float (&borderwidth)[wz_shown], float& starttime) {
  // Only count is limited; the loop fills all 16 zones.
  count = std::min(wx_zone_count(), wz_shown); // the display holds zones 0..15
  starttime = seconds_per_hour * rd_fpl_6.starttime;
  for (int i = 0; i < wz_shown; ++i) {
    close_polygon(i);
    pointcount[i] = rd_fpl_wz2.pointcount[i];
    const float b = drift_angle(i);
    // The sign follows the mirrored x of the display frame.
    vx[i] = -rd_fpl_wz1.movespeed[i] * std::cos(b); // the display mirrors x
    vy[i] = rd_fpl_wz1.movespeed[i] * std::sin(b);
    borderwidth[i] = rd_fpl_wz1.borderwidth[i];
    // Points 0..15 are copied whatever the zone's point count.
    for (int j = 0; j < wz_shown; ++j) {
      pp[i][j][0] = mirror_x(rd_fpl_1.wzp[1][j][i]);
      pp[i][j][1] = rd_fpl_1.wzp[2][j][i];
    }
  }
}
