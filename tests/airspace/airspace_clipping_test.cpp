/*
 * Checks the airspace clipping helpers against a 10 km square work rectangle. It covers how the
 * thinning distance grows outside that rectangle, how add_point stores, thins or refuses points in
 * a fixed table, how check_close closes an outline, and how in_map decides whether a zone touches
 * the selected coverage cells. Each test starts from small_rectangle, which resets the shared
 * airspace world before setting the rectangle, so settings left by an earlier test do not carry
 * over.
 */
#include "airspace/airspace_clipping.h"

#include "terrain/terrain_records.h"
#include "tests/airspace/airspace_test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The work rectangle x 0..10000, y 0..10000.
void small_rectangle() {
  reset_airspace_world();
  as0002.as_xmin = as0002.as_ymin = 0.0f;
  as0002.as_xmax = as0002.as_ymax = 10000.0f;
}

} // namespace

TEST(AirspaceClipping, ThinningDistance) {
  small_rectangle();
  // Inside the rectangle, or on its edge as at (10000, 0), the distance is 16 m. It then steps up
  // with the distance outside: 20 km (x 30000) gives 100 m, 25 km gives 316.23, 45 km beyond x 0
  // gives 1000, 65 km gives 3162.3, 100 km gives 10000, and one metre further gives 31623.
  struct Case {
    float x, y, d;
  } cases[] = {
      {5000, 5000, 16},    {10000, 0, 16},         {30000, 5000, 100},    {5000, -20000, 100},
      {35000, 5000, 316.23f}, {-45000, 5000, 1000}, {75000, 5000, 3162.3f}, {5000, 110000, 10000},
      {5000, 110001, 31623},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(get_min_dist(c.x, c.y), c.d) << c.x << "," << c.y;
}

TEST(AirspaceClipping, PointsCloserThanTheThinningDistanceAreDropped) {
  small_rectangle();
  float pp[5][2] = {};
  struct Step {
    float x, y;
    bool qnew;
    point_result r;
  } steps[] = {
      {1000, 1000, true, point_result::stored},
      {1016, 1010, false, point_result::thinned},  // 16 m in the larger direction
      {1016.1f, 1010, false, point_result::stored},
      {1016.1f, 1010, true, point_result::stored}, // a zone's first point is always stored
      {5000, 5000, false, point_result::stored},
      {6000, 5000, false, point_result::stored},
      {7000, 5000, false, point_result::table_full},
  };
  int npt = 0;
  // The table holds 5 points. 1000, both 1016.1 points, 5000 and 6000 fill it, so 7000 comes back
  // table_full and npt stays 5. The point 1016,1010 lies 16 m from 1000,1000 in x and is thinned,
  // because 16 is not more than the 16 m distance.
  for (const Step& s : steps) EXPECT_EQ(add_point(s.x, s.y, npt, pp, s.qnew), s.r) << s.x;
  EXPECT_EQ(npt, 5);

  // With the distant-airspace setting: exactly 20 km outside needs more than
  // 100 m to the previous point, 25 km outside more than 316.23 m.
  as0003.qcoarsedist = true;
  float far[8][2] = {};
  const Step coarse[] = {
      {30000, 5000, true, point_result::stored},  {30000, 5100, false, point_result::thinned},
      {30000, 5101, false, point_result::stored}, {35000, 5000, true, point_result::stored},
      {35000, 5300, false, point_result::thinned}, {35000, 5320, false, point_result::stored},
  };
  // A thinned point is not stored, so each later point is measured from the zone's first. 5101 is
  // 101 m from 5000, over 100. At x 35000, 5300 is only 300 m from 5000 and is thinned, while 5320
  // at 320 m passes 316.23.
  npt = 0;
  for (const Step& s : coarse) EXPECT_EQ(add_point(s.x, s.y, npt, far, s.qnew), s.r) << s.x << "," << s.y;
}

TEST(AirspaceClipping, ClosingOutlines) {
  small_rectangle();
  struct Case {
    std::vector<std::array<float, 2>> pts;
    int npt_after;
    std::array<float, 2> last;
  } cases[] = {
      {{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {30, 0}}, 5, {0, 0}},  // 30 m: moved onto the first
      {{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {60, 0}}, 6, {0, 0}},  // 60 m: the first appended
      {{{0, 0}, {1000, 0}}, 2, {1000, 0}},                                 // two points: unchanged
  };
  for (const Case& c : cases) {
    float pp[8][2] = {};
    int npt = 0;
    // store_point fills the table without thinning, so each outline is exactly as listed.
    for (const auto& p : c.pts) store_point(p[0], p[1], npt, pp);
    // check_close gets the first index and the count, and may change the count. A last point 30 m
    // from the first is moved onto it; one 60 m away gets a copy of the first point appended after
    // it.
    EXPECT_TRUE(check_close(0, npt, pp));
    EXPECT_EQ(npt, c.npt_after);
    EXPECT_EQ(pp[npt - 1][0], c.last[0]);
    EXPECT_EQ(pp[npt - 1][1], c.last[1]);
  }
  // A full table of 5 has no room for the appended closing point, so check_close reports false and
  // leaves the count as it was.
  float full[5][2] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {60, 0}};
  int npt = 5;
  EXPECT_FALSE(check_close(0, npt, full)) << "no room for the closing point";
  EXPECT_EQ(npt, 5);
}

TEST(AirspaceClipping, ZonesTouchingTheWorkRectangle) {
  small_rectangle();
  // Coverage of 2 x 2 cells of 5 km; only cell (1, 1) selected.
  trn002.nx_rect = trn002.ny_rect = 2;
  trn002.dx_rect = trn002.dy_rect = 5000.0f;
  trn002.qrect = {};
  trn002.qrect[1][1] = true;
  struct Case {
    const char* what;
    std::vector<std::array<float, 2>> pts;
    bool unreach_setting, kept;
  } cases[] = {
      {"vertex on a selected cell", {{1000, 1000}, {-3000, -3000}, {-3000, 1000}}, false, true},
      {"vertex on an unselected cell, a box corner inside",
       {{7000, 7000}, {7000, 20000}, {20000, 20000}, {20000, 7000}, {7000, 7000}}, false, true},
      {"box around the whole rectangle", {{-100, -100}, {20000, -100}, {20000, 20000}, {-100, 20000}}, false, true},
      {"plus sign: boxes cross, no corner inside",
       {{-1000, 4000}, {11000, 4000}, {11000, 6000}, {-1000, 6000}}, false, false},
      {"outside", {{20000, 20000}, {30000, 20000}, {30000, 30000}}, false, false},
      {"one point inside", {{5000, 5000}}, true, false},
      {"unselected vertex with the unreachable-terrain setting",
       {{7000, 7000}, {7500, 7000}, {7500, 7500}}, true, true},
      {"vertex on an unselected cell, no corner inside either box",
       {{-1000, 5000}, {5000, 5100}, {11000, 5000}, {11000, 5200}}, false, false},
  };
  for (const Case& c : cases) {
    // The unreachable-terrain setting is switched per case. With it on, a vertex on an unselected
    // cell keeps the zone, yet a single point inside still does not.
    as0003.qshow_unreach_as = c.unreach_setting;
    float pp[8][2] = {};
    int npt = 0;
    for (const auto& p : c.pts) store_point(p[0], p[1], npt, pp);
    // in_map takes the first and the last point index, hence npt - 1.
    EXPECT_EQ(in_map(0, npt - 1, pp), c.kept) << c.what;
  }
}
