#include "simulator/speed_to_fly.h"

#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/record_resets.h"
#include "simulator/polar.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// "Demo 18m": best glide 100 km/h at 48, switch speed 160 km/h.
void demo_glider() {
  init_glider();
  gggmas.rmass = 400.0f;
  gggpol.pol_a00 = -0.00014468f * 12.96f;
  gggpol.pol_b00 = 0.0231488f * 3.6f;
  gggpol.pol_c00 = -1.4468f;
  gggpol.pol_d00 = -0.0001f * 12.96f;
  gggpol.pol_v00 = 160.0f / 3.6f;
  gggpol.vmin_00 = 70.0f / 3.6f;
  gggpol.vfmax_00 = std::sqrt(gggpol.pol_c00 / gggpol.pol_a00);
  gggpol.fmax_00 = 48.0f;
  loca00.fcoeff = 1.0f;
  wnd000.wnd_x = wnd000.wnd_y = 0.0f;
  update_pol();
}

float polar_sink(const gggpol_t& p, float v) {
  const int b = v > p.pol_v ? 2 : 1;
  return p.pol_a[b] * v * v + p.pol_b[b] * v + p.pol_c[b];
}

// Independent model: the airspeed that gives the best cross-country speed
// (V - hw) / (mc - vz(V)), by a fine search over the whole polar.
float best_speed_by_search(const gggpol_t& p, float hw, float mc) {
  float best_v = 0.0f, best = -1e30f;
  for (float v = 15.0f; v < 90.0f; v += 0.001f) {
    const float x = (v - hw) / (mc - polar_sink(p, v));
    if (x > best) best = x, best_v = v;
  }
  return best_v;
}

class speed_to_fly_test : public ::testing::Test {
protected:
  void SetUp() override { demo_glider(); }
  message_capture messages;
};

TEST_F(speed_to_fly_test, CalmAirAtMacCreadyZeroFliesBestGlide) {
  loca00.fcoeff = 0.9f;
  update_fcalc(0.0f);
  EXPECT_NEAR(loca00.vtrans * 3.6f, 100.0f, 0.01f);
  EXPECT_NEAR(loca00.fcalc, 0.9f * 48.0f, 0.01f);
  EXPECT_FLOAT_EQ(loca00.fcalc_inv, 1.0f / loca00.fcalc);
}

TEST_F(speed_to_fly_test, AgreesWithASearchOverThePolar) {
  // Head winds and MacCready settings on both branches (switch at 160 km/h).
  const struct {
    float hw, mc;
  } cases[] = {{0, 0}, {10, 0}, {-8, 0}, {0, 1}, {0, 3}, {15, 4}, {-5, 2}, {20, 0.5f}};
  int on_branch_2 = 0;
  for (const auto& c : cases) {
    float v = 0.0f, vz = 0.0f;
    branch_speed_to_fly(gggpol, c.hw, c.mc, v, vz);
    EXPECT_NEAR(v, best_speed_by_search(gggpol, c.hw, c.mc), 0.02f) << c.hw << " " << c.mc;
    EXPECT_FLOAT_EQ(vz, polar_sink(gggpol, v)) << "sink on the branch of the speed";
    on_branch_2 += v > gggpol.pol_v;
  }
  EXPECT_GE(on_branch_2, 2);
  EXPECT_LE(on_branch_2, 5);
}

TEST_F(speed_to_fly_test, HeadWindRaisesTheSpeedTailWindLowersIt) {
  float previous = 0.0f;
  for (float hw : {-10.0f, -5.0f, 0.0f, 5.0f, 10.0f}) {
    update_fcalc(hw);
    EXPECT_GT(loca00.vtrans, previous) << hw;
    previous = loca00.vtrans;
  }
}

TEST_F(speed_to_fly_test, ReferenceValuesScaleWithTheMass) {
  update_fcalc(0.0f);
  EXPECT_FLOAT_EQ(loca00.vfmax, gggpol.vfmax_00);
  EXPECT_FLOAT_EQ(gggpol.vmin, gggpol.vmin_00);
  gggmas.wmass = 1200.0f; // four times the reference mass
  update_fcalc(0.0f);
  EXPECT_FLOAT_EQ(loca00.vfmax, 2.0f * gggpol.vfmax_00);
  EXPECT_FLOAT_EQ(gggpol.vmin, 2.0f * gggpol.vmin_00);
  EXPECT_NEAR(loca00.fcalc, 48.0f, 0.01f); // the glide ratio does not change with the mass
}

TEST_F(speed_to_fly_test, ThreadsGetTheirOwnResultsAndLeaveTheGlobalsAlone) {
  update_fcalc(0.0f);
  const gggpol_t pol = gggpol;
  const gggmas_t mas = gggmas;
  const loca00_t loca = loca00;
  constexpr int threads = 8;
  std::vector<fcalc_values> serial(threads), parallel(threads);
  for (int k = 0; k < threads; ++k)
    ASSERT_TRUE(speed_to_fly(gggpol, gggmas, 1.0f, 3.0f * k - 9.0f, 1.5f, serial[k]));

  std::vector<std::thread> pool;
  for (int k = 0; k < threads; ++k)
    pool.emplace_back([&, k] {
      for (int rep = 0; rep < 2000; ++rep) speed_to_fly(gggpol, gggmas, 1.0f, 3.0f * k - 9.0f, 1.5f, parallel[k]);
    });
  for (auto& t : pool) t.join();

  for (int k = 0; k < threads; ++k) {
    EXPECT_EQ(parallel[k].vtrans, serial[k].vtrans) << k;
    EXPECT_EQ(parallel[k].fcalc, serial[k].fcalc) << k;
  }
  EXPECT_NE(serial[0].vtrans, serial[threads - 1].vtrans);
  EXPECT_EQ(std::memcmp(&pol, &gggpol, sizeof pol), 0);
  EXPECT_EQ(std::memcmp(&mas, &gggmas, sizeof mas), 0);
  EXPECT_EQ(loca00.vtrans, loca.vtrans);
  EXPECT_EQ(loca00.fcalc, loca.fcalc);
}

TEST_F(speed_to_fly_test, RequiredMacCready) {
  float rqmc = 0.0f;
  gggpol.calage = 0.0f;
  get_rq_mc(1.0f, 0.0f, 30.0f, rqmc);
  EXPECT_EQ(rqmc, rq_mc_none); // MacCready 0

  gggpol.calage = 3.0f;
  wnd000.wnd_x = 4.0f; // wind from the west (x grows westward): a head wind toward +x
  get_rq_mc(1.0f, 0.0f, 60.0f, rqmc);
  EXPECT_EQ(rqmc, rq_mc_none); // beyond reach even at MacCready 0

  // By hand from the polar sink = a v^2 + b v + c (m/s), a = -0.0018750528,
  // b = 0.08333568, c = -1.4468: MacCready m is flown at v = sqrt((c - m) / a)
  // (the tangent from m), where the sink is 2c - m + b v. MacCready 1.5:
  // v = 39.6432 m/s, sink 1.089908 m/s; MacCready 0.75: v = 34.2286 m/s,
  // sink 0.791140 m/s. The ground speed is v - 4 into the wind, v + 4 with
  // it, sqrt(v^2 + 16) across; the glide ratio that ground speed over the
  // sink. The search halves from the setting 3: 1.5 first, then 0.75.
  const struct {
    const char* what;
    float dxu, dyu, required, mc;
  } rows[] = {
      {"into the wind at 1.5", 1.0f, 0.0f, 32.7029f, 1.5f},  {"with the wind at 1.5", -1.0f, 0.0f, 40.0430f, 1.5f},
      {"across the wind at 1.5", 0.0f, 1.0f, 36.5577f, 1.5f}, {"into the wind at 0.75", 1.0f, 0.0f, 38.2088f, 0.75f},
      {"with the wind at 0.75", -1.0f, 0.0f, 48.3208f, 0.75f}, {"across the wind at 0.75", 0.0f, -1.0f, 43.5592f, 0.75f},
      // MacCready 0: 27.7778 m/s (100 km/h), sink 0.57872 m/s; 41.087 over the
      // ground into the wind, so 41.07 is met at 0.
      {"into the wind at 0", 1.0f, 0.0f, 41.07f, 0.0f},
  };
  for (const auto& r : rows) {
    rqmc = -2.0f;
    get_rq_mc(r.dxu, r.dyu, r.required, rqmc);
    EXPECT_EQ(rqmc, r.mc) << r.what << ", glide ratio " << r.required;
  }
}

// Fixes 1..6 at one second apart along (vx, vy, vz) from (1000, 2000, 800).
void straight_fixes(float vx, float vy, float vz, float dt = 1.0f) {
  fix_history& pp = quenthaler_mod::ppsec;
  ASSERT_TRUE(pp.allocate(fix_history_size));
  for (int j = 1; j <= 6; ++j) {
    const float t = dt * static_cast<float>(j - 1);
    pp(0, j) = 36000.0f + t;
    pp(1, j) = 1000.0f + vx * t;
    pp(2, j) = 2000.0f + vy * t;
    pp(3, j) = 800.0f + vz * t;
  }
}

TEST_F(speed_to_fly_test, NettoOnAStraightClimb) {
  rd_fpl_wz1.thermalstemp[0] = 288.15f;
  rd_fpl_4.pressure = 101325.0f;
  wnd000.wnd_x = 3.0f;
  straight_fixes(20.0f, 10.0f, 1.5f);
  std::array<float, 10> val{};
  ASSERT_TRUE(get_netto(2, val));
  const float tas = std::sqrt(23.0f * 23.0f + 10.0f * 10.0f + 1.5f * 1.5f);
  EXPECT_NEAR(val[1], tas * 3.6f, 1e-3f);
  EXPECT_NEAR(val[3], 1.5f, 1e-4f); // constant speed: all of it is climb
  // The polar's sink at 25.1247 m/s: -0.0018750528 v^2 + 0.08333568 v - 1.4468.
  EXPECT_NEAR(val[5], -0.536644f, 1e-4f);
  EXPECT_NEAR(val[6], -tas / 1.5f, 1e-3f);
  EXPECT_NEAR(val[9], 1.5f + 0.536644f, 1e-4f);
  // Thinner air at the middle fix, 803 m: the column's mean temperature
  // (2 x 288.15 - 0.0065 x 803) / 2 = 285.540 K, the pressure 101325
  // exp(-9.80665 x 803 / (287 x 285.540)) = 92041.65 Pa, so the airspeed
  // factor sqrt(101325 / 92041.65).
  EXPECT_NEAR(gggpol.fmulatm, 1.049219f, 1e-5f);
  EXPECT_NEAR(val[2], tas / 1.049219f * 3.6f, 1e-3f);
  EXPECT_EQ(gggpol.gforce, 1.0f);

  straight_fixes(20.0f, 10.0f, 0.0f); // a level glide
  ASSERT_TRUE(get_netto(2, val));
  EXPECT_EQ(val[6], glide_ratio_level);
}

// A steady thermal climb: constant airspeed on a circle of the air mass,
// which drifts with the wind. The kinetic energy is constant in the air, so
// the total-energy climb is the altitude rate all round the circle; the
// ground speed swings by twice the wind and must not show up as climb.
TEST_F(speed_to_fly_test, NettoWhileCirclingInWindIsSteady) {
  rd_fpl_wz1.thermalstemp[0] = 288.15f;
  rd_fpl_4.pressure = 101325.0f;
  const float wind = 15.0f / 3.6f; // from the west; the air moves toward -x (x grows westward)
  wnd000.wnd_x = wind;
  wnd000.wnd_y = 0.0f;
  const double v = 25.0, climb = 2.5, period = 20.0; // airspeed m/s, climb m/s, s per turn
  const double w = 2.0 * 3.14159265358979 / period, r = v / w;
  fix_history& pp = quenthaler_mod::ppsec;
  ASSERT_TRUE(pp.allocate(fix_history_size));
  constexpr int fixes = 50;
  for (int j = 1; j <= fixes; ++j) {
    const double t = j - 1.0; // one fix a second, as the resampled track
    pp(0, j) = static_cast<float>(36000.0 + t);
    pp(1, j) = static_cast<float>(1000.0 + r * std::cos(w * t) - wind * t);
    pp(2, j) = static_cast<float>(2000.0 + r * std::sin(w * t));
    pp(3, j) = static_cast<float>(800.0 + climb * t);
  }
  // By hand: the altitude rate less the polar sink at the airspeed the
  // fixes show (a 2 s chord of the circle, plus the climb).
  const double chord = v * std::sin(w) / w;
  const float tas = static_cast<float>(std::sqrt(chord * chord + climb * climb));
  const float by_hand = static_cast<float>(climb) - polar_sink(gggpol, tas);
  ASSERT_NEAR(by_hand, 3.1f, 0.15f);
  std::array<float, 10> val{};
  float low = 1e9f, high = -1e9f;
  for (int i = 2; i + 3 <= fixes; ++i) {
    ASSERT_TRUE(get_netto(i, val));
    low = std::min(low, val[9]);
    high = std::max(high, val[9]);
    EXPECT_NEAR(val[1], tas * 3.6f, 0.5f) << "airspeed at fix " << i;
  }
  EXPECT_NEAR(low, by_hand, 0.3f) << "netto of a steady climb swings with the ground speed";
  EXPECT_NEAR(high, by_hand, 0.3f) << "netto of a steady climb swings with the ground speed";
}

TEST(dZ_TE, HeightFromSlowingDown) {
  EXPECT_NEAR(dZ_TE(30.0f, 40.0f), 35.69f, 0.005f);
  EXPECT_EQ(dZ_TE(40.0f, 30.0f), 0.0f);
}

// Every value update_fcalc publishes, to see that none turned into a NaN.
bool published_values_finite() {
  for (float v : {loca00.vtrans, loca00.fcalc, loca00.fcalc_inv, loca00.vfmax, gggpol.vmin})
    if (!std::isfinite(v)) return false;
  return true;
}

TEST_F(speed_to_fly_test, ZeroDivisionsKeepThePreviousValues) {
  update_fcalc(0.0f);
  const loca00_t good = loca00;
  const struct {
    const char* what;
    void (*spoil)();
  } cases[] = {
      {"no reference mass", [] { gggmas.rmass = 0.0f; }},
      {"a polar of zeros", [] { gggpol.pol_a00 = gggpol.pol_b00 = gggpol.pol_c00 = gggpol.pol_d00 = 0.0f; }},
      {"no sink at the speed to fly", [] { gggpol.pol_b00 = gggpol.pol_c00 = gggpol.pol_d00 = 0.0f; }},
  };
  for (const auto& c : cases) {
    demo_glider();
    update_fcalc(0.0f);
    c.spoil();
    update_fcalc(0.0f);
    EXPECT_EQ(loca00.fcalc, good.fcalc) << c.what;
    EXPECT_EQ(loca00.vtrans, good.vtrans) << c.what;
    EXPECT_TRUE(published_values_finite()) << c.what;
    gggpol.calage = 2.0f;
    float rqmc = 0.0f;
    get_rq_mc(1.0f, 0.0f, 20.0f, rqmc);
    EXPECT_TRUE(rqmc == rq_mc_none || rqmc >= 0.0f) << c.what;
  }

  demo_glider();
  straight_fixes(20.0f, 10.0f, 1.0f, 0.0f); // every fix at the same time
  std::array<float, 10> val{};
  val.fill(-5.0f);
  EXPECT_FALSE(get_netto(2, val));
  EXPECT_EQ(val[3], -5.0f);
  straight_fixes(20.0f, 10.0f, 1.0f);
  gggmas.rmass = 0.0f;
  EXPECT_FALSE(get_netto(2, val));
  EXPECT_EQ(val[3], -5.0f);
  gggmas.rmass = 400.0f;
  EXPECT_FALSE(get_netto(1, val)); // no fix before it
  EXPECT_FALSE(get_netto(fix_history_size - 2, val)); // three fixes after it are needed
}

} // namespace
