// The flight-state estimation from three fixes and the instrument values.
#include "navigation/flight_estimation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Three fixes 1 s apart: from (0, 0) along direction a1, then along a2
// (degrees of the landscape frame), each step `step` metres long.
estimation_inputs turn(float a1, float a2, float step) {
  estimation_inputs in;
  // Degrees to radians, so a1 and a2 can go straight to std::cos and std::sin.
  const float r = 3.14159265f / 180.0f;
  in.t[0] = 0, in.t[1] = 1, in.t[2] = 2;
  in.x[0] = 0, in.y[0] = 0;
  in.x[1] = step * std::cos(a1 * r), in.y[1] = step * std::sin(a1 * r);
  in.x[2] = in.x[1] + step * std::cos(a2 * r), in.y[2] = in.y[1] + step * std::sin(a2 * r);
  in.udp.vv_cndr = 25.0f;
  in.udp.vz_cndr = -1.0f;
  in.thermalstemp = 0.0f; // no weather: sea-level density
  in.vfmax = 25.0f;
  return in;
}

TEST(flight_estimation, TableOfCases) {
  struct estimation_case {
    const char* what;
    estimation_inputs in;
    float glide_ratio, omega_ave, dx_th, wind_kmh;
  };
  // Steps of 0.8 m a second stay under the 1 m/s needed for a track, so this case expects a zero
  // thermal offset.
  estimation_inputs slow = turn(0, 90, 0.8f);
  slow.udp.bank = 0.5f;
  estimation_inputs climbing = turn(0, 0, 30);
  climbing.udp.vz_cndr = 0.0f;
  estimation_inputs rising = turn(0, 0, 30);
  rising.udp.vz_cndr = 2.0f;
  estimation_inputs steep = turn(0, 0, 30);
  // The horizontal vector is hypot(3, 4) = 5 m/s, which is 5 × 3.6 = 18 km/h, the wind this case
  // expects.
  steep.udp.vz_co = 30.0f; // faster than the airspeed: no horizontal air vector
  steep.udp.vx_co = 3.0f;
  steep.udp.vy_co = 4.0f;
  // NaN marks a column that a case leaves unchecked; the loop tests each column with std::isnan
  // before comparing it.
  const float nan = std::nanf("");
  const estimation_case cases[] = {
      {"1 m/s or slower has no track, so no thermal offset", slow, nan, nan, 0.0f, nan},
      {"a level glider shows -999", climbing, -999.0f, nan, nan, nan},
      {"a climbing glider shows -999", rising, -999.0f, nan, nan, nan},
      {"a descending glider: ground speed over sink", turn(0, 0, 30), 30.0f * 0.39346933f, nan, nan, nan},
      {"across +-180 the turn is the short way", turn(179, -179, 30), nan, 2.0f, nan, nan},
      {"across -+180 the other way", turn(-179, 179, 30), nan, -2.0f, nan, nan},
      {"vertical speed above the airspeed: the wind is the ground velocity", steep, nan, nan, nan, 18.0f},
  };
  for (const estimation_case& c : cases) {
    // Each case gets fresh filters, so no averaged turn rate carries over from the case before.
    estimation_filters f;
    // A time constant of 0 gives urf_th 1, so omega_ave is the latest turn itself. For example,
    // 179 to -179 degrees reads as +2, not -358.
    const estimation_result r = estimate_flight_state(c.in, estimation_weights_for(0.0f), f);
    if (!std::isnan(c.glide_ratio)) {
      EXPECT_NEAR(r.glide_ratio, c.glide_ratio, 1e-4f) << c.what;
    }
    if (!std::isnan(c.omega_ave)) {
      EXPECT_NEAR(f.omega_ave, c.omega_ave, 1e-3f) << c.what;
    }
    if (!std::isnan(c.dx_th)) {
      // Exact equality: a case without a track must give an offset of exactly zero, not merely a
      // small one.
      EXPECT_EQ(r.dx_th, c.dx_th) << c.what;
      EXPECT_EQ(r.dy_th, 0.0f) << c.what;
      EXPECT_EQ(r.dx_th_i, 0.0f) << c.what;
    }
    if (!std::isnan(c.wind_kmh)) {
      EXPECT_NEAR(r.wind_kmh, c.wind_kmh, 1e-4f) << c.what;
    }
  }
}

TEST(flight_estimation, ThermalTimeConstantAtOrBelowOneTenthFollowsTheLatestTurn) {
  for (float tau : {0.1f, 0.0f, -5.0f}) EXPECT_EQ(estimation_weights_for(tau).urf_th, 1.0f) << tau;
  // For tau 15 the weight is 1 - exp(-1/15), about 0.0645.
  EXPECT_NEAR(estimation_weights_for(15.0f).urf_th, 1.0f - std::exp(-1.0f / 15.0f), 1e-7f);

  estimation_filters f;
  const estimation_weights w = estimation_weights_for(0.1f);
  estimate_flight_state(turn(0, 10, 30), w, f);
  // With weight 1 the second turn of -20 replaces the first turn of 10 entirely.
  estimate_flight_state(turn(0, -20, 30), w, f);
  EXPECT_NEAR(f.omega_ave, -20.0f, 1e-3f);

  estimation_filters smooth;
  const estimation_weights slow = estimation_weights_for(15.0f);
  estimate_flight_state(turn(0, 10, 30), slow, smooth);
  // From a fresh filter one step moves the average by urf_th alone: 10 × 0.0645, about 0.645.
  EXPECT_NEAR(smooth.omega_ave, 10.0f * slow.urf_th, 1e-3f);
}

TEST(flight_estimation, CirclingGivesRadiusCentreAndTheTurningFlag) {
  // Turning 10 degrees a second at 25 m/s with 30 degrees of bank.
  estimation_inputs in = turn(0, 10, 25);
  in.udp.bank = 0.5235988f;
  in.thermturnrate = 6.0f;
  estimation_filters f;
  estimation_result r{};
  // Forty steps with a 1 s time constant let the averaged turn rate settle on the 10 degrees of
  // each step.
  for (int i = 0; i < 40; ++i) r = estimate_flight_state(in, estimation_weights_for(1.0f), f);
  // v²/(g·tan bank) = 625 / 9.80665 / 0.57735, about 110.4 m.
  const float radius = 25.0f * 25.0f / 9.80665f / std::tan(0.5235988f);
  EXPECT_TRUE(r.turning);
  EXPECT_NEAR(r.signed_radius, -radius, 0.01f) << "a clockwise turn rate gives a negative radius";
  // The thermal centre should lie one radius away from the glider, give or take 0.5 m.
  EXPECT_NEAR(std::hypot(r.dx_th, r.dy_th), radius, 0.5f);
  EXPECT_NEAR(r.tas, 25.0f, 1e-4f);

  in.udp.vv_cndr = 10.0f; // slower than half the speed of best glide: not circling
  r = estimate_flight_state(in, estimation_weights_for(1.0f), f);
  EXPECT_FALSE(r.turning);
  in.udp.vv_cndr = -1000.0f; // no airspeed: radii beyond their limits
  r = estimate_flight_state(in, estimation_weights_for(1.0f), f);
  EXPECT_EQ(r.signed_radius, 0.0f);
}

} // namespace
