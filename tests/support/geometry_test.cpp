#include "support/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(Geometry, AngleWindow) {
  struct Case {
    float aa, amin, result;
  } cases[] = {
      {-10, 0, 350}, {370, 0, 10}, {360, 0, 360}, {0, 0, 0},        {720, 0, 360},
      {725, 0, 5},   {-360, 0, 0}, {190, -180, -170}, {-540, -180, -180},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(modang(c.aa, c.amin), c.result) << c.aa << " " << c.amin;
  // A far-off angle used to spin for ever once adding 360 no longer changed
  // it. 1e30f is 1000000015047466219876688855040, 120 more than a whole
  // number of turns.
  EXPECT_FLOAT_EQ(modang(1e30f, 0), 120.0f);
}

TEST(Geometry, AngleWindowOfFarOffValuesAndBoundsReturnsAtOnce) {
  // Near a bound whose float spacing exceeds a turn, adding 360 changes
  // nothing: a turn-by-turn loop never ended there. Expected: the float
  // nearest to amin plus the remainder of (aa - amin) over 360, worked out
  // in exact integers; where the window holds one float, that is amin.
  struct Case {
    float aa, amin, result;
  } cases[] = {
      {-1e30f, 0.0f, 240.0f},              // remainder 240
      {1e20f, -180.0f, -88.0f},            // 100000002004087734272 + 180: remainder 92
      {123456789.0f, 0.0f, 192.0f},        // the float 123456792
      {-98765.4f, -180.0f, -125.3984375f}, // the float -98765.3984375
      {-1e30f, 3e9f, 3e9f},                // 3e9 + 120: nearer 3e9 than 3e9 + 256
      {std::nextafter(1e10f, 0.0f), 1e10f, 1e10f},
      {std::nextafter(-1e12f, -1e13f), -1e12f, -1e12f},
      {std::nextafter(1e12f, 1e13f), 1e12f, 1e12f},
      {0.0f, 1e30f, 1e30f},
      {1e30f, -1e20f, -1e20f},
  };
  for (const Case& c : cases) EXPECT_EQ(modang(c.aa, c.amin), c.result) << c.aa << " " << c.amin;
}

TEST(Geometry, PerpendicularLine) {
  float a, b, c;
  droite_perp(1, 1, 4, 5, a, b, c);
  EXPECT_FLOAT_EQ(a, 0.6f);
  EXPECT_FLOAT_EQ(b, 0.8f);
  EXPECT_FLOAT_EQ(c, -1.4f);
  droite_perp(2, 2, 2, 2, a, b, c);
  EXPECT_EQ(a, 1e10f);
  EXPECT_EQ(b, 1e10f);
  EXPECT_EQ(c, 1e10f);
}

TEST(Geometry, DistanceToSegment) {
  struct Case {
    float x1, y1, x2, y2, xx, yy, dist, xn, yn;
  } cases[] = {
      {0, 0, 10, 0, 5, 3, 3, 5, 0},                      // foot inside, segment along x
      {0, 0, 10, 0, 12, 3, std::sqrt(13.0f), 10, 0},     // beyond the second end
      {0, 0, 10, 0, -2, -1, std::sqrt(5.0f), 0, 0},      // beyond the first end
      {0, 0, 10, 0, 10, 3, 3, 10, 0},                    // foot on an end point
      {0, 0, 4, 4, 0, 4, 2 * std::sqrt(2.0f), 2, 2},
      {0, 0, 0, 10, 3, 4, 3, 0, 4},
      {1, 1, 1, 1, 4, 5, 5, 1, 1},                       // a point, not a segment
  };
  for (const Case& c : cases) {
    float xn = -1, yn = -1;
    EXPECT_NEAR(dist_segment(c.x1, c.y1, c.x2, c.y2, c.xx, c.yy, xn, yn), c.dist, 1e-5) << c.xx << "," << c.yy;
    EXPECT_NEAR(xn, c.xn, 1e-5);
    EXPECT_NEAR(yn, c.yn, 1e-5);
  }
}

TEST(Geometry, DistanceToPolyline) {
  const float square[] = {0, 0, 10, 0, 10, 10, 0, 10};
  float xn = -1, yn = -1;
  const float p1[] = {12, 5};
  EXPECT_FLOAT_EQ(dist_poly(p1, square, 4, xn, yn), 2);
  EXPECT_FLOAT_EQ(xn, 10);
  EXPECT_FLOAT_EQ(yn, 5);
  const float centre[] = {5, 5};  // equally near three sides: the first wins
  EXPECT_FLOAT_EQ(dist_poly(centre, square, 4, xn, yn), 5);
  EXPECT_FLOAT_EQ(xn, 5);
  EXPECT_FLOAT_EQ(yn, 0);
  EXPECT_EQ(dist_poly(centre, square, 1, xn, yn), no_polyline_distance);
  EXPECT_EQ(xn, 0);
  EXPECT_EQ(yn, 0);
}

TEST(Geometry, WindingNumber) {
  const float open_triangle[] = {0, 0, 4, 0, 0, 4};           // no edge back to the start
  const float closed_triangle[] = {0, 0, 4, 0, 0, 4, 0, 0};
  const float clockwise[] = {0, 0, 0, 4, 4, 0, 0, 0};
  const float square[] = {0, 0, 4, 0, 4, 4, 0, 4, 0, 0};
  const float diamond[] = {2, 0, 4, 2, 2, 4, 0, 2, 2, 0};
  const float peak[] = {0, 0, 2, 2, 4, 0, 0, 0};               // touches y = 2 at its top only
  struct Case {
    const char* what;
    const float* pol;
    int np;
    float x, y;
    int wn;
  } cases[] = {
      {"open triangle, inside", open_triangle, 3, 1, 1, 1},
      {"open triangle, outside", open_triangle, 3, -1, 1, 1},
      {"closed triangle, inside", closed_triangle, 4, 1, 1, 1},
      {"closed triangle, outside", closed_triangle, 4, -1, 1, 0},
      {"clockwise", clockwise, 4, 1, 1, -1},
      {"on the bottom edge: inside", square, 5, 2, 0, 1},
      {"on the top edge: outside", square, 5, 2, 4, 0},
      {"on the left edge: inside", square, 5, 0, 2, 1},
      {"on the right edge: outside", square, 5, 4, 2, 0},
      {"crossing at a vertex counts once", diamond, 5, 1, 2, 1},
      {"beside a vertex", diamond, 5, 5, 2, 0},
      {"touching at a vertex", peak, 4, -1, 2, 0},
      {"one point", square, 1, 2, 2, 0},
  };
  for (const Case& c : cases) {
    const float pp[] = {c.x, c.y};
    EXPECT_EQ(wn_poly(pp, c.pol, c.np), c.wn) << c.what;
  }
}

TEST(Geometry, SegmentCrossings) {
  struct Case {
    const char* what;
    float x1, y1, x2, y2, x3, y3, x4, y4;
    bool cross;
    float x, y;
  } cases[] = {
      {"crossing", 0, 0, 2, 2, 0, 2, 2, 0, true, 1, 1},
      {"touching end points", 0, 0, 1, 1, 1, 1, 2, 0, true, 1, 1},
      {"end on the other's inside", 0, 0, 2, 0, 1, 0, 1, 1, true, 1, 0},
      {"collinear overlapping", 0, 0, 2, 0, 1, 0, 3, 0, false, 0, 0},
      {"collinear touching", 0, 0, 1, 0, 1, 0, 2, 0, false, 0, 0},
      {"parallel", 0, 0, 2, 0, 0, 1, 2, 1, false, 0, 0},
      {"zero length on the other", 1, 1, 1, 1, 0, 0, 2, 2, false, 0, 0},
      {"apart", 0, 0, 1, 0, 2, -1, 2, 1, false, 0, 0},
      {"lines cross beyond the ends", 0, 0, 1, 1, 3, 0, 2, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seg_intersect(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.cross) << c.what;
    float x = -7, y = -7;
    EXPECT_EQ(seg_intersect_c(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y), c.cross ? 1 : 0) << c.what;
    EXPECT_FLOAT_EQ(x, c.cross ? c.x : -7) << c.what;
    EXPECT_FLOAT_EQ(y, c.cross ? c.y : -7) << c.what;
  }
}
