#include "analysis/basic_reach.h"
#include "settings/settings_records.h"
#include "terrain/altitude.h"
#include "terrain/terrain_records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A flat window of ni x nj cells of 90 m at height h.
void flat_window(int ni, int nj, float h) {
  trn001 = trn001_t{};
  trn001.ni_00 = ni, trn001.nj_00 = nj;
  trn001.x_scn_mx = 90.0f * static_cast<float>(ni);
  altitude::zp.assign(ni, nj, h);
  loca00 = loca00_t{};
  loca00.fcalc = 20.0f;
  loca00.sfty_g = 150.0f;
}

class BasicReach : public ::testing::Test {
protected:
  void TearDown() override {
    altitude::zp.assign(0, 0);
    trn001 = trn001_t{};
    loca00 = loca00_t{};
  }
  float ppp[basic_reach_rays][4]{};
  int n = 0;
};

TEST_F(BasicReach, RaysEndWhereTheGlideMeetsTheClearanceAndTheOutlineCloses) {
  flat_window(512, 512, 0.0f);
  const float x0 = 256 * 90.0f, y0 = 256 * 90.0f; // map X and y of the centre
  get_reach(n, ppp, x0, y0, 1000.0f);
  ASSERT_EQ(n, 361);
  // 850 m to lose at 4.5 m a step: the first step below 150 m is the 189th.
  const float expected = 189 * 90.0f;
  for (int k : {0, 45, 90, 180, 270, 359}) {
    const float d = std::hypot(ppp[k][0] - x0, ppp[k][1] - y0);
    EXPECT_NEAR(d, expected, 0.5f) << "ray " << k;
    EXPECT_NEAR(ppp[k][2], 1000.0f - 189 * 4.5f, 0.01f);
  }
  EXPECT_FLOAT_EQ(ppp[360][0], ppp[0][0]);
  EXPECT_FLOAT_EQ(ppp[360][1], ppp[0][1]);
  // Ray 0 runs along the landscape x axis, which is mirrored on the map.
  EXPECT_LT(ppp[0][0], x0);
  EXPECT_NEAR(ppp[90][3], 3.14159265f / 2, 1e-5f);
}

TEST_F(BasicReach, ARayStopsAtTheFirstPointOutsideTheTerrain) {
  flat_window(64, 64, 100.0f);
  const float x0 = 32 * 90.0f, y0 = 32 * 90.0f;
  get_reach(n, ppp, x0, y0, 3000.0f);
  // Northward (90 degrees): the first point whose interpolation square
  // leaves the window, well before the glide ends.
  EXPECT_GT(ppp[90][1], 62 * 90.0f);
  EXPECT_LE(ppp[90][1], 64 * 90.0f);
  EXPECT_GT(ppp[90][2], 2000.0f);
}

TEST_F(BasicReach, AStartWithinTheClearanceKeepsTheStartPoint) {
  flat_window(64, 64, 100.0f);
  const float x0 = 1000.0f, y0 = 2000.0f;
  get_reach(n, ppp, x0, y0, 240.0f); // 140 m above the ground, under 150 m
  for (int k = 0; k < n; ++k) {
    EXPECT_FLOAT_EQ(ppp[k][0], x0);
    EXPECT_FLOAT_EQ(ppp[k][1], y0);
    EXPECT_FLOAT_EQ(ppp[k][2], 240.0f);
  }
}

TEST_F(BasicReach, NoGlideRatioKeepsTheStartInsteadOfDividingByZero) {
  flat_window(64, 64, 0.0f);
  loca00.fcalc = 0.0f;
  get_reach(n, ppp, 1000.0f, 2000.0f, 3000.0f);
  EXPECT_EQ(n, 361);
  EXPECT_FLOAT_EQ(ppp[100][0], 1000.0f);
}

} // namespace
