// The live wind estimate of one fix (what the wind arrow shows): ground
// velocity minus the air velocity from the heading and the true airspeed.
// Every expected wind is worked out here from the wind the row names: a wind
// from direction D at w m/s blows toward D + 180, i.e. w sin D westward and
// -w cos D northward in landscape axes (x grows westward); the air vector of
// heading H at h m/s is -h sin H westward and h cos H northward; the ground
// velocity handed to the estimate is their sum.

#include "navigation/flight_estimation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Degrees between two directions, -180..180.
float live_wind_turn(float got, float want) { return std::remainder(got - want, 360.0f); }

TEST(LiveWind, SpeedAndDirectionFromHeadingAirspeedAndGroundVelocity) {
  struct row {
    const char* what;
    float compass, tas, vz_co; // heading (degrees), true airspeed and climb (m/s)
    float vx, vy;              // ground velocity, landscape axes (m/s)
    float kmh, from;           // the wind by hand: km/h, where it comes from
  };
  const row rows[] = {
      // Heading north at 25 m/s: air (0, 25).
      {"from the north, head wind", 0, 25, 0, 0.0f, 20.0f, 18.0f, 0.0f},
      {"from the south, tail wind", 0, 25, 0, 0.0f, 30.0f, 18.0f, 180.0f},
      {"from the east, cross wind", 0, 25, 0, 5.0f, 25.0f, 18.0f, 90.0f},
      {"from the west, cross wind", 0, 25, 0, -5.0f, 25.0f, 18.0f, 270.0f},
      // Heading east: air (-25, 0); 10 m/s blows (+10, 0) from the east, (-10, 0) from the west.
      {"from the east, head wind 10 m/s", 90, 25, 0, -15.0f, 0.0f, 36.0f, 90.0f},
      {"from the west, tail wind 10 m/s", 90, 25, 0, -35.0f, 0.0f, 36.0f, 270.0f},
      // 5 sqrt 2 m/s = 25.456 km/h, blowing (+-5, +-5).
      {"from the north-east, heading south", 180, 25, 0, 5.0f, -30.0f, 25.455844f, 45.0f},
      {"from the south-east, heading west", 270, 25, 0, 30.0f, 5.0f, 25.455844f, 135.0f},
      {"from the south-west, heading west", 270, 25, 0, 20.0f, 5.0f, 25.455844f, 225.0f},
      {"from the north-west, heading east", 90, 25, 0, -30.0f, -5.0f, 25.455844f, 315.0f},
      // 10 m/s from 30 degrees blows (+5, -8.660254): sine and cosine apart.
      {"from 30 degrees, heading north", 0, 25, 0, 5.0f, 16.339746f, 36.0f, 30.0f},
      // 8 m/s from 240 blows (-6.928203, +4); heading 150: air (-12.5, -21.650635).
      {"from 240 degrees, heading 150", 150, 25, 0, -19.428203f, -17.650635f, 28.8f, 240.0f},
      // Climbing 7 m/s at 25 m/s: 24 m/s of it horizontal.
      {"from the north while climbing steeply", 0, 25, 7, 0.0f, 19.0f, 18.0f, 0.0f},
  };
  for (const row& r : rows) {
    estimation_inputs in;
    in.t[0] = 0, in.t[1] = 1, in.t[2] = 2;
    in.x[0] = 0, in.x[1] = 25, in.x[2] = 50; // the fixes only move the filters
    in.y[0] = in.y[1] = in.y[2] = 0;
    in.zzz = 0.0f;          // sea level: true airspeed = airspeed
    in.thermalstemp = 0.0f; // no weather
    in.udp.vv_cndr = r.tas;
    in.udp.vz_cndr = -1.0f;
    in.udp.compass = r.compass;
    in.udp.vx_co = r.vx, in.udp.vy_co = r.vy, in.udp.vz_co = r.vz_co;
    estimation_filters f;
    const estimation_result e = estimate_flight_state(in, estimation_weights_for(0.0f), f);
    EXPECT_NEAR(e.tas, r.tas, 1e-4f) << r.what;
    EXPECT_NEAR(e.wind_kmh, r.kmh, 0.01f) << r.what;
    EXPECT_NEAR(live_wind_turn(e.wind_dir, r.from), 0.0f, 0.01f) << r.what << ": " << e.wind_dir;
    EXPECT_GE(e.wind_dir, 0.0f) << r.what;
    EXPECT_LE(e.wind_dir, 360.0f) << r.what;
    // The smoothed components take one tenth-fix step (1 - e^-0.1 = 0.0951626)
    // of the wind vector, which blows toward D + 180.
    const float d = r.from * 3.14159265f / 180.0f, w = r.kmh / 3.6f;
    EXPECT_NEAR(f.wx30, 0.0951626f * w * std::sin(d), 1e-4f) << r.what;
    EXPECT_NEAR(f.wy30, -0.0951626f * w * std::cos(d), 1e-4f) << r.what;
  }
}

} // namespace
