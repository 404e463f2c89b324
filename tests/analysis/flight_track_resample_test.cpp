// Per-second samples of a flight track by each scheme.
#include "analysis/flight_track_fixes.h"
#include "analysis/flight_track_resample.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int nvar = 4;
constexpr int stride = nvar + 1;

// Fixes (time s, value) with the value in all four rows.
std::vector<float> fix_values(std::initializer_list<std::pair<float, float>> tv) {
  std::vector<float> pp5;
  for (const auto& [t, v] : tv) pp5.insert(pp5.end(), {t, v, v, v, v});
  return pp5;
}

// Row 1 of every column by a scheme.
std::vector<float> resample(const std::vector<float>& pp5, int ntot, int scheme) {
  std::vector<float> ppsec(static_cast<std::size_t>(ntot) * stride, -1.0f);
  const int nrec = static_cast<int>(pp5.size() / pp5_rows);
  EXPECT_EQ(ftr2igc(nrec, ntot, pp5, ppsec, scheme, nvar, false), resample_done);
  std::vector<float> row1;
  for (int n = 0; n < ntot; ++n) {
    EXPECT_FLOAT_EQ(ppsec[static_cast<std::size_t>(n) * stride + 4], ppsec[static_cast<std::size_t>(n) * stride + 1]);
    row1.push_back(ppsec[static_cast<std::size_t>(n) * stride + 1]);
  }
  return row1;
}

TEST(FlightTrackResample, EachSchemeBetweenTwoFixes) {
  const std::vector<float> pp5 = fix_values({{10.6f, 100}, {12.6f, 120}});
  std::vector<float> ppsec(2 * stride);
  ftr2igc(2, 2, pp5, ppsec, resample_linear, nvar, false);
  EXPECT_FLOAT_EQ(ppsec[0], 10.0f); // the first fix's second
  EXPECT_FLOAT_EQ(ppsec[stride], 11.0f);
  const struct {
    int scheme;
    float at_11;
  } cases[] = {{resample_previous, 100}, {resample_nearest, 100}, {resample_linear, 104}, {resample_parabolic, 104}};
  for (const auto& c : cases) EXPECT_NEAR(resample(pp5, 2, c.scheme)[1], c.at_11, 1e-4) << c.scheme;
}

TEST(FlightTrackResample, TiesAndFixTimes) {
  // 11 is halfway: the nearest scheme takes the later fix.
  EXPECT_FLOAT_EQ(resample(fix_values({{10, 100}, {12, 120}}), 2, resample_nearest)[1], 120.0f);
  // A second on a fix time takes that fix.
  const std::vector<float> on = fix_values({{10, 100}, {11, 130}, {13, 150}});
  for (int scheme : {resample_previous, resample_nearest, resample_linear, resample_parabolic})
    EXPECT_FLOAT_EQ(resample(on, 2, scheme)[1], 130.0f) << scheme;
}

TEST(FlightTrackResample, ParabolaThroughThreeFixes) {
  // v = t^2 through fixes at 0, 1.5, 3.5 and 6: the parabola gives it back exactly.
  const std::vector<float> sq = fix_values({{0, 0}, {1.5f, 2.25f}, {3.5f, 12.25f}, {6, 36}});
  const std::vector<float> got = resample(sq, 6, resample_parabolic);
  for (int n = 0; n < 6; ++n) EXPECT_NEAR(got[static_cast<std::size_t>(n)], float(n * n), 1e-3) << n;
}

TEST(FlightTrackResample, EdgesOfTheFixesAreHeld) {
  // After the last fix: the last fix, whatever the scheme.
  for (int scheme : {resample_previous, resample_nearest, resample_linear, resample_parabolic}) {
    const std::vector<float> got = resample(fix_values({{0, 5}, {1, 6}, {2, 7}}), 6, scheme);
    EXPECT_FLOAT_EQ(got[5], 7.0f) << scheme;
  }
  // Equal neighbour times: the earlier fix, no division by zero.
  const std::vector<float> twin = fix_values({{0, 0}, {1, 10}, {1, 20}, {3, 30}});
  EXPECT_FLOAT_EQ(resample(twin, 2, resample_linear)[1], 10.0f);
  EXPECT_FLOAT_EQ(resample(twin, 2, resample_nearest)[1], 10.0f);
  EXPECT_TRUE(std::isfinite(resample(twin, 4, resample_parabolic)[2]));
  // Two fixes: the parabola falls back to linear; one fix: its value throughout.
  EXPECT_FLOAT_EQ(resample(fix_values({{0, 0}, {4, 40}}), 3, resample_parabolic)[2], 20.0f);
  EXPECT_FLOAT_EQ(resample(fix_values({{0.5f, 3}}), 3, resample_linear)[2], 3.0f);
}

TEST(FlightTrackResample, WhatCannotBeResampledIsRefused) {
  message_capture messages;
  const std::vector<float> pp5 = fix_values({{0, 0}, {1, 1}});
  std::vector<float> ppsec(4 * stride);
  EXPECT_EQ(ftr2igc(2, 2, pp5, ppsec, resample_linear, 3, false), resample_refused);
  EXPECT_EQ(messages.logged("3 rows per second, at least 4 needed"), 1);
  EXPECT_EQ(ftr2igc(3, 2, pp5, ppsec, resample_linear, nvar, false), resample_refused); // more fixes than given
  EXPECT_EQ(ftr2igc(2, 9, pp5, ppsec, resample_linear, nvar, false), resample_refused); // more seconds than room
  EXPECT_EQ(ftr2igc(0, 2, pp5, ppsec, resample_linear, nvar, false), resample_refused);
  // An unknown scheme writes the seconds only.
  std::fill(ppsec.begin(), ppsec.end(), -1.0f);
  EXPECT_EQ(ftr2igc(2, 2, pp5, ppsec, 7, nvar, false), resample_done);
  EXPECT_FLOAT_EQ(ppsec[stride], 1.0f);
  EXPECT_FLOAT_EQ(ppsec[stride + 1], -1.0f);
}

} // namespace
