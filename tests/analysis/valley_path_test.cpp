#include "analysis/valley_path.h"

#include "tests/analysis/clearance_terrain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace clearance_test;

struct valley_run {
  float x, y, z;
  path_buffer ppp;
  int n = 1;
  float zg = -1, dhg = -1, ddh = -1;
  bool qblock = false, result = false;
  valley_run(float x0, float y0, float z0) : x(x0), y(y0), z(z0) { ppp(1, 1) = x0, ppp(2, 1) = y0, ppp(3, 1) = z0; }
  void run(float tx, float ty, float tz) {
    result = ligne_crb_talweg(x, y, z, ppp, n, tx, ty, tz, altitude::zp, zg, dhg, ddh, qblock, calm());
  }
};

TEST(MinLoc, FirstLowestCellInScanOrder) {
  terrain(10, 10, [](int i, int j) { return (i == 4 && j == 6) || (i == 6 && j == 6) ? 0.0f : 100.0f; });
  int ki = 9, kj = 9;
  min_loc(1, 5, 5, 10, 10, altitude::zp, ki, kj);
  EXPECT_EQ(ki, -1); // (4, 6) comes before (6, 6): kj first, then ki
  EXPECT_EQ(kj, 1);
  // Flat: the first cell of the scan inside the window; the window's first
  // cell finds itself first.
  terrain(10, 10, [](int, int) { return 50.0f; });
  min_loc(2, 5, 5, 10, 10, altitude::zp, ki, kj);
  EXPECT_EQ(ki, -2);
  EXPECT_EQ(kj, -2);
  min_loc(2, 1, 1, 10, 10, altitude::zp, ki, kj);
  EXPECT_EQ(ki, 0);
  EXPECT_EQ(kj, 0);
}

TEST(ValleyPath, DescendsTheValleyAndGlidesOut) {
  // A valley falling northward along column 20 between high walls, opening
  // on a plain at row 40; the zone lies on the plain to the north-west.
  terrain(60, 80, [](int i, int j) {
    if (j >= 40) return 0.0f;
    const float floor = 10.0f * static_cast<float>(40 - j);
    return floor + 120.0f * std::abs(static_cast<float>(i - 20));
  });
  valley_run r(cx(20), cy(10), 700.0f);
  r.run(cx(35), cy(60), 0.0f);
  EXPECT_TRUE(r.result);
  EXPECT_FALSE(r.qblock);
  ASSERT_GE(r.n, 3);
  EXPECT_EQ(r.ppp(1, r.n), cx(35));
  EXPECT_EQ(r.ppp(2, r.n), cy(60));
  EXPECT_GT(r.dhg, 0.0f);
}

TEST(ValleyPath, EndsAndBlocks) {
  struct {
    const char* name;
    std::function<float(int, int)> ground;
    float x0, y0, z0, tx, ty;
    bool result, qblock;
    float end_x, end_y; // where the walk stopped
  } cases[] = {
      {"pit in a 7 x 7 neighbourhood", [](int i, int j) { return i == 20 && j == 20 ? 0.0f : 100.0f; }, cx(20),
       cy(20), 600.0f, cx(50), cy(20), false, true, cx(20), cy(20)},
      {"start at the zone", [](int, int) { return 0.0f; }, cx(20), cy(20), 600.0f, cx(20) + 60.0f, cy(20), true,
       false, cx(20), cy(20)},
      // A wall hides the zone; on the flat the walk goes to lower i and j
      // and ends as a basin in the window's first cell.
      {"flat behind a wall", [](int i, int) { return i >= 30 && i <= 32 ? 3000.0f : 0.0f; }, cx(10), cy(10),
       500.0f, cx(40), cy(10), false, true, cx(1), cy(1)},
  };
  for (const auto& c : cases) {
    terrain(60, 60, c.ground);
    valley_run r(c.x0, c.y0, c.z0);
    r.run(c.tx, c.ty, 0.0f);
    EXPECT_EQ(r.result, c.result) << c.name;
    EXPECT_EQ(r.qblock, c.qblock) << c.name;
    EXPECT_FLOAT_EQ(r.x, c.end_x) << c.name;
    EXPECT_FLOAT_EQ(r.y, c.end_y) << c.name;
    EXPECT_LE(r.n, ldegmax) << c.name;
  }
}

TEST(ValleyPath, AStartOutsideTheWindowChangesNothing) {
  terrain(30, 30, [](int, int) { return 0.0f; });
  valley_run r(-500.0f, cy(10), 600.0f);
  const path_buffer before = r.ppp;
  r.run(cx(20), cy(10), 0.0f);
  EXPECT_FALSE(r.result);
  EXPECT_EQ(r.n, 1);
  EXPECT_EQ(r.ppp.v, before.v);
  EXPECT_EQ(r.x, -500.0f);
  EXPECT_EQ(r.zg, -1.0f);
}

TEST(ClearancePaths, AFullPathEndsFalseWithinItsVertices) {
  // The caller's path already holds 75 vertices that no glide can skip (they
  // lie below the ground): the first vertex either walk wants to add ends it.
  terrain(60, 60, [](int i, int) { return i >= 30 && i <= 32 ? 3000.0f : 0.0f; });
  for (bool crest : {true, false}) {
    path_buffer ppp;
    for (int k = 1; k <= ldegmax; ++k) ppp(1, k) = cx(2), ppp(2, k) = cy(static_cast<float>(k % 50 + 2)), ppp(3, k) = -1000.0f;
    const path_buffer before = ppp;
    int n = ldegmax;
    float x = cx(10), y = cy(10), z = crest ? 170.0f : 500.0f, zg, dhg, ddh;
    bool qblock = false;
    const bool result = crest ? ligne_crb_crete(x, y, z, ppp, n, cx(10) + 3000.0f, cy(10), 0.0f, altitude::zp, zg,
                                                dhg, ddh, qblock, calm())
                              : ligne_crb_talweg(x, y, z, ppp, n, cx(40), cy(10), 0.0f, altitude::zp, zg, dhg, ddh,
                                                 qblock, calm());
    EXPECT_FALSE(result) << crest;
    EXPECT_EQ(n, ldegmax) << crest;
    for (int k = 1; k <= ldegmax; ++k) {
      EXPECT_EQ(ppp(1, k), before(1, k)) << crest;
      EXPECT_EQ(ppp(2, k), before(2, k)) << crest;
    }
  }
}

} // namespace
