// Glides in wind against hand values: the height a reach glide loses per
// metre of ground track, the straight glide's arrival altitude and the reach
// grid's arrival altitudes and extent with a head, a tail and a cross wind.
// The expected values are worked out here from the ground speed (airspeed
// plus or minus the wind), never from the glide code.

#include "airspace/airspace_records.h"
#include "reach/reach_driver.h"
#include "reach/reach_run.h"
#include "reach/straight_glide.h"
#include "settings/settings_records.h"
#include "settings/wind.h"
#include "simulator/polar.h"
#include "terrain/reach_guard.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/terrain/terrain_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

// Glide ratio 40 at 25 m/s in calm air; a 5 m/s wind from the north, which
// blows toward the south: (cos_wd, sin_wd) = (0, -1) in landscape axes.
constexpr float calm_ratio = 40.0f, airspeed = 25.0f, north_wind = 5.0f;
// Ground speeds 30 m/s with it, 20 m/s against it, 25 m/s across it.
constexpr float tail_ratio = calm_ratio * 30.0f / airspeed; // 48
constexpr float head_ratio = calm_ratio * 20.0f / airspeed; // 32

glide_wind_inputs wind_from_north(float speed = north_wind) {
  glide_wind_inputs w;
  w.wnd = speed, w.cos_wd = 0.0f, w.sin_wd = -1.0f;
  w.exact_drift = false, w.adjust_polar = false;
  w.vtrans = airspeed, w.fcalc_inv = 1.0f / calm_ratio;
  return w;
}

// Landscape directions: x grows westward, y northward.
struct glide_heading {
  const char* name;
  float dxu, dyu;
};
constexpr glide_heading toward_south{"south, tail wind", 0.0f, -1.0f}, toward_north{"north, head wind", 0.0f, 1.0f},
    toward_east{"east, cross wind", -1.0f, 0.0f}, toward_west{"west, cross wind", 1.0f, 0.0f};

TEST(GlideInWind, SinkPerMetreOfTheReachGrid) {
  reach_snapshot s;
  s.qwind = true;
  s.wind = wind_from_north();
  struct row {
    glide_heading h;
    bool exact_drift;
    float wind;
    float metres_per_metre_lost; // ground distance flown per metre of height
  } rows[] = {
      {toward_south, false, north_wind, tail_ratio},
      {toward_north, false, north_wind, head_ratio},
      {toward_east, false, north_wind, calm_ratio},
      {toward_west, false, north_wind, calm_ratio},
      // Crabbing into 15 m/s across: 20 m/s of the 25 m/s airspeed go along the track.
      {toward_east, true, 15.0f, calm_ratio * 20.0f / airspeed},
      {toward_west, true, 15.0f, calm_ratio * 20.0f / airspeed},
  };
  for (const row& r : rows) {
    s.wind.exact_drift = r.exact_drift;
    s.wind.wnd = r.wind;
    const reach_run run(s, reach_grid{});
    EXPECT_NEAR(run.sink_per_m(r.h.dxu, r.h.dyu), 1.0f / r.metres_per_metre_lost, 1e-7f)
        << r.h.name << (r.exact_drift ? ", with drift" : "");
  }
  s.qwind = false;
  const reach_run calm(s, reach_grid{});
  EXPECT_FLOAT_EQ(calm.sink_per_m(toward_south.dxu, toward_south.dyu), 1.0f / calm_ratio)
      << "no wind set: the calm ratio";
}

// One parabola vz = a v^2 + b v + c (m/s) at its reference mass: best glide
// about 40 at 28 m/s.
glide_wind_inputs parabola_glider() {
  glide_wind_inputs w = wind_from_north();
  w.adjust_polar = true;
  w.pol.pol_a00 = -0.0015f, w.pol.pol_b00 = 0.06f, w.pol.pol_c00 = -1.2f;
  w.pol.pol_v00 = 1000.0f; // no second branch
  w.mas.rmass = w.mas.cmass = 400.0f;
  return w;
}

// The least height lost per metre of ground with a tail wind t (m/s), by a
// search over the airspeed: sink over ground speed.
float least_sink_per_ground_metre(const glide_wind_inputs& w, float t) {
  float best = 1e9f;
  for (float v = 10.0f; v < 80.0f; v += 0.001f) {
    const float sink = -(w.pol.pol_a00 * v * v + w.pol.pol_b00 * v + w.pol.pol_c00);
    best = std::min(best, sink / (v + t));
  }
  return best;
}

TEST(GlideInWind, PolarAdjustedForEachTracksWind) {
  // With the polar adjusted for the wind the glider speeds up into the head
  // wind and slows down with the tail wind: the best the polar allows.
  reach_snapshot s;
  s.qwind = true;
  s.wind = parabola_glider();
  const reach_run run(s, reach_grid{});
  const struct {
    glide_heading h;
    float tail;
  } rows[] = {{toward_south, north_wind}, {toward_north, -north_wind}, {toward_east, 0.0f}};
  for (const auto& r : rows) {
    const float want = least_sink_per_ground_metre(s.wind, r.tail);
    EXPECT_NEAR(run.sink_per_m(r.h.dxu, r.h.dyu), want, 2e-6f) << r.h.name;
  }
  EXPECT_LT(least_sink_per_ground_metre(s.wind, north_wind), 1.0f / 44.0f);
  EXPECT_GT(least_sink_per_ground_metre(s.wind, -north_wind), 1.0f / 36.0f);
}

// Flat ground at 0 m, 200 x 200 cells; the start in the middle.
constexpr float window_mid = 100 * 90 - 45; // 8955 m, a cell centre

TEST(GlideInWind, StraightGlideArrivals) {
  terrain_test::flat_window(200, 200, 0.0f);
  glide_settings gs;
  gs.qwind = true;
  gs.wind = wind_from_north();
  struct row {
    glide_heading h;
    bool exact_drift;
    float wind, ratio;
  } rows[] = {
      {toward_south, false, north_wind, tail_ratio}, {toward_north, false, north_wind, head_ratio},
      {toward_east, false, north_wind, calm_ratio},  {toward_east, true, 15.0f, calm_ratio * 20.0f / airspeed},
  };
  for (const row& r : rows) {
    gs.wind.exact_drift = r.exact_drift;
    gs.wind.wnd = r.wind;
    float x = window_mid, y = window_mid, z = 1000.0f, zg = 0.0f, dhg = 0.0f;
    const float tx = window_mid + 4500.0f * r.h.dxu, ty = window_mid + 4500.0f * r.h.dyu;
    EXPECT_TRUE(ligne_droite(true, true, x, y, z, tx, ty, altitude::zp, zg, dhg, gs)) << r.h.name;
    EXPECT_NEAR(z, 1000.0f - 4500.0f / r.ratio, 0.05f) << r.h.name;
    EXPECT_NEAR(dhg, z, 1e-3f) << r.h.name;
  }
  // 200 m of height over the clearance: 200 x 32 = 6400 m against the
  // wind, 200 x 48 = 9600 m with it.
  gs.wind = wind_from_north();
  for (const auto& [h, d, reached] : {std::tuple{toward_north, 6300.0f, true}, {toward_north, 6500.0f, false},
                                      {toward_south, 9500.0f, true}, {toward_south, 9700.0f, false}}) {
    float x = window_mid, y = window_mid - 7000.0f * h.dyu, z = 350.0f, zg, dhg;
    EXPECT_EQ(ligne_droite(false, true, x, y, z, x, y + d * h.dyu, altitude::zp, zg, dhg, gs), reached)
        << h.name << " " << d;
  }
}

TEST(GlideInWind, StraightGlideTakesTheWindSetFromItsDirection) {
  // The wind as the pilot and the flight plan give it: 18 km/h from the
  // west blows toward the east, where landscape x falls.
  terrain_test::flat_window(200, 200, 0.0f);
  const loca00_t loca_before = loca00;
  const wnd000_t wind_before = wnd000;
  const quenth00_t quenth_before = quenth00;
  loca00.sfty_g = 150.0f, loca00.sfty_h = 300.0f;
  loca00.vtrans = airspeed, loca00.fcalc_inv = 1.0f / calm_ratio;
  wnd000.qadjpolarforwind = false, wnd000.qexactwnddrift = false;
  as0003.qcheckas_trj = false;
  {
    testkit::captured_stdout trace; // set_wind traces its values
    set_wind(18.0f, 270.0f);
  }
  EXPECT_TRUE(quenth00.qwind);
  const struct {
    glide_heading h;
    float ratio;
  } rows[] = {{toward_east, tail_ratio}, {toward_west, head_ratio}, {toward_north, calm_ratio}};
  for (const auto& r : rows) {
    float x = window_mid, y = window_mid, z = 1000.0f, zg, dhg;
    const float tx = window_mid + 4500.0f * r.h.dxu, ty = window_mid + 4500.0f * r.h.dyu;
    EXPECT_TRUE(ligne_droite(true, true, x, y, z, tx, ty, altitude::zp, zg, dhg))
        << r.h.name;
    EXPECT_NEAR(z, 1000.0f - 4500.0f / r.ratio, 0.05f) << r.h.name;
  }
  loca00 = loca_before, wnd000 = wind_before, quenth00 = quenth_before;
}

// The grid cell whose centre lies at landscape (x, y): its state and altitude.
struct cell_at {
  int state = -9;
  float z = 0.0f;
};
cell_at reach_cell(const reach_result& r, float x, float y) {
  for (std::size_t k = 0; k < static_cast<std::size_t>(r.n1) * static_cast<std::size_t>(r.n2); ++k) {
    const float cx = trn001.x_scn_mx - r.grid.ppp[3 * k], cy = r.grid.ppp[3 * k + 1];
    if (std::fabs(cx - x) < 1.0f && std::fabs(cy - y) < 1.0f) return {r.grid.n[k], r.grid.ppp[3 * k + 2]};
  }
  return {};
}

TEST(GlideInWind, ReachGridArrivalsAndExtent) {
  terrain_test::flat_window(200, 200, 0.0f);
  reach_driver = reach_driver_state{};
  reach_snapshot s;
  s.n1 = s.n2 = 201;
  s.x0 = s.x_glider = trn001.x_scn_mx - window_mid, s.y0 = s.y_glider = window_mid, s.z0 = 300.0f;
  s.min_gri = s.max_gri = 1;
  s.qnav = false;
  s.qwind = true;
  s.wind = wind_from_north();
  reach_result r;
  reach_run_begin();
  const reach_status status = run_live_reach(s, r);
  reach_run_end();
  ASSERT_EQ(status, reach_status::done);
  // 150 m of height to spend above the 150 m clearance.
  const struct {
    glide_heading h;
    float ratio;
  } rows[] = {
      {toward_south, tail_ratio}, {toward_north, head_ratio}, {toward_east, calm_ratio}, {toward_west, calm_ratio}};
  for (const auto& row : rows) {
    const float reach_m = 150.0f * row.ratio;
    const cell_at at = reach_cell(r, window_mid + 4500.0f * row.h.dxu, window_mid + 4500.0f * row.h.dyu);
    EXPECT_GT(at.state, 0) << row.h.name;
    EXPECT_NEAR(at.z, 300.0f - 4500.0f / row.ratio, 0.05f) << row.h.name;
    // The last cell inside the reach is reached, the first beyond it is not.
    const float last = 90.0f * std::floor((reach_m - 1.0f) / 90.0f), beyond = last + 90.0f;
    EXPECT_GT(reach_cell(r, window_mid + last * row.h.dxu, window_mid + last * row.h.dyu).state, 0)
        << row.h.name << " " << last;
    EXPECT_LE(reach_cell(r, window_mid + beyond * row.h.dxu, window_mid + beyond * row.h.dyu).state, 0)
        << row.h.name << " " << beyond;
  }
}

} // namespace
