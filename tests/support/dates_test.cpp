#include "support/dates.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Dates, DayNumbers) {
  EXPECT_EQ(jd(2000, 1, 1), 2451545);
  EXPECT_EQ(jd(1900, 3, 1) - jd(1900, 2, 28), 1);  // 1900 is not a leap year
  EXPECT_EQ(jd(2000, 3, 1) - jd(2000, 2, 28), 2);  // 2000 is
  int y, m, d;
  int prev_y = 1899, prev_m = 12, prev_d = 31;
  for (int n = jd(1900, 1, 1); n <= jd(2100, 12, 31); ++n) {
    gdate(n, y, m, d);
    ASSERT_EQ(jd(y, m, d), n);
    // Each day follows the one before it.
    const bool next_day = (y == prev_y && m == prev_m && d == prev_d + 1) ||
                          (y == prev_y && m == prev_m + 1 && d == 1) || (y == prev_y + 1 && m == 1 && d == 1);
    ASSERT_TRUE(next_day) << y << "-" << m << "-" << d;
    prev_y = y;
    prev_m = m;
    prev_d = d;
  }
  EXPECT_EQ(y, 2100);
  // A day number read from a file can be anything: far days still convert
  // both ways, without overflow.
  for (int n : {2000000000, 2147483647, 0}) {
    gdate(n, y, m, d);
    EXPECT_EQ(jd(y, m, d), n) << y << "-" << m << "-" << d;
  }
}

TEST(Dates, SunDirection) {
  constexpr double rad = 3.14159265358979 / 180;
  // Noon at 45 degrees north on 2024-06-21: the sun due south, about 68.4
  // degrees high (declination from the day count since the winter solstice).
  float sol[3], sol2[2];
  sun_pos(2024, 6, 21, 12.0f, 45.0f, sol, sol2);
  EXPECT_NEAR(sol[0], 0, 1e-3);
  EXPECT_LT(sol[1], 0);
  EXPECT_NEAR(sol2[0], 0, 1e-3);
  EXPECT_NEAR(sol2[1], -1, 1e-6);
  const double decl = -0.40903538 * std::cos(2 * 3.14159265358979 * 182 / 365);
  EXPECT_NEAR(sol[2] / -sol[1], std::sin((45 + decl / rad) * rad), 1e-4);
  EXPECT_NEAR(sol[0] * sol[0] + sol[1] * sol[1] + sol[2] * sol[2], 1, 1e-5);

  sun_pos(2024, 6, 21, 9.0f, 45.0f, sol, sol2);  // morning: toward the east
  EXPECT_GT(sol[0], 0);
  sun_pos(2024, 6, 21, 15.0f, 45.0f, sol, sol2);  // afternoon: toward the west
  EXPECT_LT(sol[0], 0);
  sun_pos(2024, 12, 21, 12.0f, -45.0f, sol, sol2);  // southern noon: toward the north
  EXPECT_GT(sol[1], 0);
  EXPECT_NEAR(sol2[1], 1, 1e-6);

  // The sun overhead: latitude equal to the declination at noon stays finite.
  sun_pos(2024, 6, 21, 12.0f, static_cast<float>(decl / rad), sol, sol2);
  for (float s : sol) EXPECT_TRUE(std::isfinite(s));
  for (float s : sol2) EXPECT_TRUE(std::isfinite(s));
}
