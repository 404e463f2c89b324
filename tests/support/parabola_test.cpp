// The parabola through three points.
#include "support/parabola.h"

#include <gtest/gtest.h>

namespace {

TEST(Parabola, CoefficientsThroughThreePoints) {
  const struct {
    float x[3], y[3], a, b, c;
  } cases[] = {
      {{0, 1, 2}, {0, 1, 4}, 1, 0, 0},
      {{-1, 0, 2}, {6, 1, 3}, 2, -3, 1}, // 2x^2 - 3x + 1
      {{1, 2, 3}, {5, 7, 9}, 0, 2, 3},   // a straight line
  };
  for (const auto& c : cases) {
    float a = 0, b = 0, cc = 0;
    parabo(c.x, c.y, a, b, cc);
    EXPECT_NEAR(a, c.a, 1e-5);
    EXPECT_NEAR(b, c.b, 1e-5);
    EXPECT_NEAR(cc, c.c, 1e-5);
  }
}

} // namespace
