// The required MacCready setting with a wind from the north, set as the
// pilot gives it (speed and the direction it comes from). The expected glide
// ratios are worked out here: the speed to fly by a search over the polar,
// the ground speed as airspeed minus the head wind or plus the tail wind,
// or across the wind by Pythagoras.

#include "settings/settings_records.h"
#include "settings/wind.h"
#include "simulator/glider_records.h"
#include "simulator/polar.h"
#include "simulator/record_resets.h"
#include "simulator/speed_to_fly.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One parabola at its reference mass, sink vz = a v^2 + b v + c (m/s): best
// glide about 40 at 28 m/s.
constexpr float rq_a = -0.0015f, rq_b = 0.06f, rq_c = -1.2f;

float rq_sink(float v) { return -(rq_a * v * v + rq_b * v + rq_c); }

// The speed to fly in still air for MacCready mc: the airspeed that gives
// the best cross-country speed v / (mc + sink(v)), by a fine search.
float rq_speed_to_fly(float mc) {
  float best_v = 0.0f, best = -1.0f;
  for (float v = 10.0f; v < 80.0f; v += 0.001f) {
    const float x = v / (mc + rq_sink(v));
    if (x > best) best = x, best_v = v;
  }
  return best_v;
}

struct rq_heading {
  const char* name;
  float dxu, dyu; // landscape axes: x grows westward, y northward
  // Ground speed when flying v m/s along the heading in 5 m/s from the north.
  float ground_speed(float v) const {
    if (dyu > 0.0f) return v - 5.0f;         // into the wind
    if (dyu < 0.0f) return v + 5.0f;         // with it
    return std::sqrt(v * v + 5.0f * 5.0f);   // across it: pushed south
  }
};

class RequiredMacCreadyInWind : public ::testing::Test {
protected:
  void SetUp() override {
    init_glider();
    gggmas.rmass = 400.0f;
    gggpol.pol_a00 = rq_a, gggpol.pol_b00 = rq_b, gggpol.pol_c00 = rq_c;
    gggpol.pol_v00 = 1000.0f; // no second branch
    gggpol.calage = 3.0f;
    loca00.fcoeff = 1.0f;
    update_pol();
    testkit::captured_stdout trace; // set_wind traces its values
    set_wind(18.0f, 0.0f);          // 5 m/s from the north
  }
  void TearDown() override {
    testkit::captured_stdout trace;
    set_wind(0.0f, 0.0f);
  }
  message_capture messages_;
};

TEST_F(RequiredMacCreadyInWind, NorthSouthAndAcross) {
  const rq_heading north{"north, into the wind", 0.0f, 1.0f}, south{"south, with the wind", 0.0f, -1.0f},
      east{"east, across the wind", -1.0f, 0.0f};
  // The search halves from the MacCready setting 3: 1.5 is tried first,
  // 0.75 next when 1.5 glides too short; the answer is the first within
  // 0.025 of the required glide ratio.
  for (const rq_heading& h : {north, south, east}) {
    for (const float mc : {1.5f, 0.75f}) {
      const float v = rq_speed_to_fly(mc);
      const float required = h.ground_speed(v) / rq_sink(v);
      float rqmc = -2.0f;
      get_rq_mc(h.dxu, h.dyu, required, rqmc);
      EXPECT_NEAR(rqmc, mc, 0.01f) << h.name << ", glide ratio " << required;
    }
  }
  // Just beyond the glide at MacCready 0 into the wind: out of reach that
  // way, within reach with the wind behind.
  const float v0 = rq_speed_to_fly(0.0f);
  const float beyond_north = north.ground_speed(v0) / rq_sink(v0) + 0.5f;
  float rqmc = 0.0f;
  get_rq_mc(north.dxu, north.dyu, beyond_north, rqmc);
  EXPECT_EQ(rqmc, rq_mc_none);
  get_rq_mc(south.dxu, south.dyu, beyond_north, rqmc);
  EXPECT_GE(rqmc, 0.0f);
}

} // namespace
