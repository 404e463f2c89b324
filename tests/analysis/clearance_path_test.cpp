#include "analysis/clearance_path.h"

#include "tests/analysis/clearance_terrain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace clearance_test;

float flat0(int, int) { return 0.0f; }

TEST(StorePos, DropsSkippableVerticesAndReglides) {
  terrain(60, 60, [](int i, int) { return i == 20 ? 2000.0f : 0.0f; }); // a wall at cell column 20
  const glide_settings gs = calm();
  path_buffer ppp;
  int n = 0;
  float z = 1000.0f;
  // The first two vertices go in as they are.
  EXPECT_EQ(store_pos(n, ppp, cx(5), cy(5), z, altitude::zp, gs), store_result::stored);
  z = 990.0f;
  EXPECT_EQ(store_pos(n, ppp, cx(5) + 3.0f, cy(5) + 3.0f, z, altitude::zp, gs), store_result::stored);
  ASSERT_EQ(n, 2);
  // Within 5 m of the last vertex on both axes: ignored, zz untouched.
  z = 123.0f;
  EXPECT_EQ(store_pos(n, ppp, cx(5) + 7.0f, cy(5) + 8.0f, z, altitude::zp, gs), store_result::ignored);
  EXPECT_EQ(z, 123.0f);
  EXPECT_EQ(n, 2);
  // A glide from vertex 1 reaches the new point: vertex 2 is dropped and the
  // altitude re-glided from vertex 1.
  z = 0.0f;
  EXPECT_EQ(store_pos(n, ppp, cx(15), cy(5), z, altitude::zp, gs), store_result::stored);
  ASSERT_EQ(n, 2);
  EXPECT_FLOAT_EQ(z, 1000.0f - (cx(15) - cx(5)) / 40.0f);
  EXPECT_FLOAT_EQ(ppp(3, 2), z);
  // Beyond the wall no vertex can be skipped.
  z = 500.0f;
  EXPECT_EQ(store_pos(n, ppp, cx(25), cy(5), z, altitude::zp, gs), store_result::stored);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(z, 500.0f);
}

TEST(StorePos, AFullPathTakesNoMoreVertices) {
  terrain(60, 60, [](int i, int j) { return (i + j) % 2 ? 3000.0f : 0.0f; }); // no glide gets anywhere
  const glide_settings gs = calm();
  path_buffer ppp;
  int n = 0;
  for (int k = 1; k <= ldegmax; ++k) {
    float z = 100.0f;
    ASSERT_EQ(store_pos(n, ppp, 100.0f * static_cast<float>(k), 50.0f, z, altitude::zp, gs), store_result::stored);
  }
  float z = 100.0f;
  EXPECT_EQ(store_pos(n, ppp, 9000.0f, 50.0f, z, altitude::zp, gs), store_result::full);
  EXPECT_EQ(n, ldegmax);
  EXPECT_EQ(ppp(1, ldegmax), 7500.0f);
}

TEST(Grad, FlatAndTiltedCells) {
  terrain(10, 10, [](int i, int j) { return 10.0f * static_cast<float>(i) + 5.0f * static_cast<float>(j); });
  float gx, gy, gn;
  grad(3, 3, 0.3f, 0.7f, altitude::zp, gx, gy, gn);
  EXPECT_NEAR(gn, std::hypot(10.0f, 5.0f) / 90.0f, 1e-6f);
  EXPECT_NEAR(gx, 10.0f / std::hypot(10.0f, 5.0f), 1e-6f);
  EXPECT_NEAR(gy, 5.0f / std::hypot(10.0f, 5.0f), 1e-6f);
  terrain(10, 10, flat0);
  grad(3, 3, 0.3f, 0.7f, altitude::zp, gx, gy, gn);
  EXPECT_EQ(gx, 0.0f);
  EXPECT_EQ(gy, 0.0f);
  EXPECT_EQ(gn, 0.0f);
}

// A ridge along j at cell column 60, 1200 m high, with a saddle of 300 m at
// row 80; the slopes rise 80 m per cell.
float ridge_with_saddle(int i, int j) {
  const float crest = 1200.0f - 900.0f * std::exp(-std::pow((static_cast<float>(j) - 80.0f) / 10.0f, 2.0f));
  return std::max(0.0f, crest - 80.0f * std::abs(static_cast<float>(i) - 60.0f));
}

struct crest_run {
  float x, y, z;
  path_buffer ppp;
  int n = 1;
  float zg = 0, dhg = 0, ddh = 0;
  bool qblock = false, result = false;
  crest_run(float x0, float y0, float z0) : x(x0), y(y0), z(z0) { ppp(1, 1) = x0, ppp(2, 1) = y0, ppp(3, 1) = z0; }
  void run(float tx, float ty, float tz, const glide_settings& gs = calm()) {
    result = ligne_crb_crete(x, y, z, ppp, n, tx, ty, tz, altitude::zp, zg, dhg, ddh, qblock, gs);
  }
};

TEST(CrestPath, FollowsTheRidgeOverItsSaddle) {
  terrain(120, 120, ridge_with_saddle);
  const float tx = cx(90), ty = cy(62);
  crest_run r(cx(20), cy(60), 600.0f);
  float x = r.x, y = r.y, z = r.z, zg, dhg;
  ASSERT_FALSE(ligne_droite(false, true, x, y, z, tx, ty, altitude::zp, zg, dhg, calm()));
  r.run(tx, ty, 0.0f);
  EXPECT_TRUE(r.result);
  EXPECT_FALSE(r.qblock);
  ASSERT_GE(r.n, 3);
  EXPECT_EQ(r.ppp(1, r.n), tx);
  EXPECT_EQ(r.ppp(2, r.n), ty);
  // Over the saddle: some vertex lies well north of both ends.
  float north = 0.0f;
  for (int k = 1; k <= r.n; ++k) north = std::max(north, r.ppp(2, k));
  EXPECT_GT(north, cy(70));
  // Altitudes re-glided from vertex 1 along the legs.
  EXPECT_EQ(r.ppp(3, 1), 600.0f);
  for (int k = 1; k < r.n; ++k)
    EXPECT_NEAR(r.ppp(3, k + 1),
                r.ppp(3, k) - std::hypot(r.ppp(1, k + 1) - r.ppp(1, k), r.ppp(2, k + 1) - r.ppp(2, k)) / 40.0f, 1e-3f);
  EXPECT_GT(r.dhg, 0.0f);
}

TEST(CrestPath, AClearGlideGivesStartAndZone) {
  terrain(60, 60, flat0);
  crest_run r(cx(10), cy(10), 1000.0f);
  r.run(cx(40), cy(30), 0.0f);
  EXPECT_TRUE(r.result);
  ASSERT_EQ(r.n, 2);
  EXPECT_EQ(r.ppp(1, 1), cx(10));
  EXPECT_EQ(r.ppp(1, 2), cx(40));
  EXPECT_EQ(r.ppp(2, 2), cy(30));
}

TEST(CrestPath, AStartAtTheZoneEndsInTheFirstPass) {
  terrain(60, 60, flat0);
  struct {
    const char* name;
    float dx;
    int vertices;
  } cases[] = {{"within dxy: not appended", 80.0f, 1}, {"exactly 108.00001 m", 108.00001f, 2}};
  for (const auto& c : cases) {
    crest_run r(cx(30) + c.dx, cy(30), 500.0f);
    r.run(cx(30), cy(30), 0.0f);
    EXPECT_TRUE(r.result) << c.name;
    EXPECT_EQ(r.n, c.vertices) << c.name;
  }
}

TEST(CrestPath, OnFlatGroundStepsStraightTowardTheZone) {
  // Too low for the straight glide, which stops short: every crest step is
  // 90 m toward the zone (no slope on flat ground) until the glider is down.
  terrain(60, 60, flat0);
  crest_run r(cx(10), cy(10), 200.0f);
  r.run(cx(10) + 3000.0f, cy(10), 0.0f);
  EXPECT_FALSE(r.result);
  EXPECT_GT(r.x, cx(10));
  EXPECT_FLOAT_EQ(r.y, cy(10));
}

TEST(CrestPath, LeavingTheWindowStopsAtOnce) {
  // Ground rising northward: the contour samples of the first crest step
  // reach beyond the window's east edge.
  terrain(40, 40, [](int, int j) { return 30.0f * static_cast<float>(j); });
  crest_run r(cx(3), cy(20), 760.0f);
  const path_buffer before = r.ppp;
  r.run(cx(3), cy(38), 0.0f);
  EXPECT_FALSE(r.result);
  EXPECT_FALSE(r.qblock);
  EXPECT_EQ(r.n, 1);
  EXPECT_EQ(r.ppp.v, before.v);
}

TEST(CrestPath, ThePassLimitSetsQblock) {
  // Ground rising toward the zone: every crest step heads for the zone, up
  // the slope, and gets nowhere.
  terrain(60, 40, [](int i, int) { return 30.0f * static_cast<float>(i); });
  crest_run r(cx(38), cy(20), 1300.0f);
  r.run(cx(55), cy(20), 0.0f);
  EXPECT_FALSE(r.result);
  EXPECT_TRUE(r.qblock);
  EXPECT_LE(r.n, ldegmax);
}

TEST(MissingHeight, BisectsOrGivesTheBound) {
  terrain(60, 60, [](int i, int) { return i >= 25 && i <= 35 ? 600.0f : 0.0f; });
  const glide_settings gs = calm();
  const float x0 = cx(10), y0 = cy(20), tx = cx(50), ty = cy(20);
  const float dh = get_miss_hei(x0, y0, 300.0f, tx, ty, 1111.0f, altitude::zp, gs);
  EXPECT_GT(dh, 0.0f);
  EXPECT_LT(dh, 1111.0f);
  // With the missing height added the glide gets over and arrives with the
  // safety height; 10 m less does not do both.
  float x = x0, y = y0, z = 300.0f + dh, zg, dhg;
  EXPECT_TRUE(ligne_droite(false, true, x, y, z, tx, ty, altitude::zp, zg, dhg, gs));
  EXPECT_GE(dhg, gs.sfty_h);
  x = x0, y = y0, z = 300.0f + dh - 10.0f;
  const bool over = ligne_droite(false, true, x, y, z, tx, ty, altitude::zp, zg, dhg, gs);
  EXPECT_FALSE(over && dhg >= gs.sfty_h);
  // Not enough even with the bound: exactly the bound.
  EXPECT_EQ(get_miss_hei(x0, y0, 300.0f, tx, ty, 200.0f, altitude::zp, gs), 200.0f);
}

TEST(MissingHeight, WindLeavesTheSharedGlideRatio) {
  // 4500 m over flat ground at 0 m from 100 m; 300 m of safety height at the
  // zone. Glide ratio 40 at 25 m/s in calm air, so over the ground 40 x ground
  // speed / 25: 56 with 10 m/s behind (4500 m cost 80.4 m), 24 against it
  // (187.5 m), 40 across or calm (112.5 m). The missing height is what
  // brings the start to 300 m + that loss, found to within a tenth of the
  // safety height above it.
  terrain(60, 60, flat0);
  loca00.fcalc_inv = 0.05f;
  const struct {
    const char* what;
    float i0, j0, i1, j1; // cells of the glider and the zone
    bool wind;
    float lost;
  } rows[] = {
      {"tail wind", 5, 20, 55, 20, true, 4500.0f / 56.0f},
      {"head wind", 55, 20, 5, 20, true, 4500.0f / 24.0f},
      {"cross wind", 30, 5, 30, 55, true, 4500.0f / 40.0f},
      {"calm", 55, 20, 5, 20, false, 4500.0f / 40.0f},
  };
  for (const auto& r : rows) {
    glide_settings gs = calm();
    gs.qwind = r.wind;
    // 10 m/s blowing toward +x (westward): from the east.
    gs.wind.wnd = 10.0f, gs.wind.cos_wd = 1.0f, gs.wind.sin_wd = 0.0f;
    gs.wind.adjust_polar = false;
    gs.wind.vtrans = 25.0f;
    const float dh = get_miss_hei(cx(r.i0), cy(r.j0), 100.0f, cx(r.i1), cy(r.j1), 1111.0f, altitude::zp, gs);
    const float needed = 300.0f + r.lost - 100.0f;
    EXPECT_GE(dh, needed - 0.05f) << r.what;
    EXPECT_LE(dh, needed + 30.0f) << r.what;
  }
  EXPECT_EQ(loca00.fcalc_inv, 0.05f);
}

} // namespace
