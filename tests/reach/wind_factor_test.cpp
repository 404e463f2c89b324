/*
 * Checks wind_factor against a table of calm air, head, tail and cross winds. It also checks that
 * fmod_f takes its glide factor from a passed input set and leaves the shared loca00 and wnd000
 * records unchanged.
 */
#include "reach/wind_factor.h"

#include <gtest/gtest.h>

namespace {

// A wind from the north blows towards the south: (cos_wd, sin_wd) = (0, -1).
struct Case {
  const char* what;
  float dxu, dyu, wnd, vtrans;
  bool exact;
  float expected;
};

TEST(WindFactor, HeadTailAndCrossWinds) {
  // Worked rows with airspeed 25 and wind 5: a southward course gets ground speed 30, so the
  // factor is 25/30. A northward course gets ground speed 20, so 25/20. With exact drift, a cross
  // wind of 15 leaves a ground speed of sqrt(25² − 15²) = 20, again 25/20.
  const Case cases[] = {
      {"calm air", 1, 0, 0, 25, false, 1.0f},
      {"tail wind southward", 0, -1, 5, 25, false, 25.0f / 30.0f},
      {"head wind northward", 0, 1, 5, 25, false, 25.0f / 20.0f},
      {"cross wind, no drift", 1, 0, 5, 25, false, 1.0f},
      {"cross wind with drift", 1, 0, 15, 25, true, 25.0f / 20.0f},
      {"head wind as strong as the airspeed", 0, 1, 25, 25, false, no_headway_factor},
      {"head wind stronger than the airspeed", 0, 1, 30, 25, false, no_headway_factor},
      {"cross wind stronger than the airspeed", 1, 0, 30, 25, true, no_headway_factor},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(wind_factor(c.dxu, c.dyu, c.wnd, 0.0f, -1.0f, c.vtrans, c.exact), c.expected)
        << c.what;
  }
}

} // namespace

namespace {

TEST(WindFactor, SharedRecordsStayUntouched) {
  const loca00_t before = loca00;
  const wnd000_t wind_before = wnd000;
  glide_wind_inputs in = current_glide_wind_inputs();
  in.wnd = 10.0f;
  in.cos_wd = 0.0f;
  in.sin_wd = -1.0f;
  in.adjust_polar = false;
  // A northward course (0, 1) with the wind blowing south is a head wind, so the factor is vtrans
  // / (vtrans − 10).
  const glide_over_wind g = fmod_f(0.0f, 1.0f, in);
  EXPECT_FLOAT_EQ(g.factor, in.vtrans / (in.vtrans - 10.0f));
  EXPECT_FLOAT_EQ(g.fcalc_inv, in.fcalc_inv);
  (void)fmod_f(1.0f, 0.0f);
  EXPECT_EQ(loca00, before);
  EXPECT_EQ(wnd000, wind_before);
}

} // namespace
