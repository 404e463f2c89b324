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
  const Case cases[] = {
      {"calm air", 1, 0, 0, 25, false, 1.0f},
      {"tail wind southward", 0, -1, 5, 25, false, 25.0f / 30.0f},
      {"head wind northward", 0, 1, 5, 25, false, 25.0f / 20.0f},
      {"cross wind, no drift", 1, 0, 5, 25, false, 1.0f},
      {"cross wind with drift", 1, 0, 15, 25, true, 25.0f / 20.0f},
      {"head wind stronger than the airspeed", 0, 1, 30, 25, false, no_headway_factor},
      {"cross wind stronger than the airspeed", 1, 0, 30, 25, true, no_headway_factor},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(wind_factor(c.dxu, c.dyu, c.wnd, 0.0f, -1.0f, c.vtrans, c.exact), c.expected)
        << c.what;
  }
}

} // namespace
