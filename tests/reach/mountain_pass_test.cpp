#include "reach/mountain_pass.h"

#include "reach/pass_contours.h"
#include "state/pass_arrays.h"
#include "terrain/altitude.h"
#include "terrain/ground_height.h"
#include "terrain/terrain_records.h"
#include "tests/fixtures/landscape_window.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr int side = 41, centre = 21; // a 41 x 41 window, the pass at its middle

// Heights of the window from a function of the offsets (di, dj) from the centre.
void terrain(const std::function<float(int, int)>& z, int ni = side, int nj = side) {
  trn001 = trn001_t{};
  trn001.ni_00 = ni, trn001.nj_00 = nj, trn001.i_00 = trn001.j_00 = 1;
  trn001.x_scn_mx = 90.0f * static_cast<float>(ni);
  altitude::zp.assign(ni, nj);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) altitude::zp(i, j) = z(i - centre, j - centre);
}

// The block of a cell offset: blocks of 3 cells, block 0 on the centre.
int block_of(int d) { return static_cast<int>(std::floor((d + 1) / 3.0)); }

// Uniform blocks with heights h(a, b).
void block_terrain(const std::function<float(int, int)>& h) {
  terrain([&](int di, int dj) { return 1000.0f + h(block_of(di), block_of(dj)); });
}

float map_x(int i) { return trn001.x_scn_mx - (90.0f * static_cast<float>(i) - 45.0f); }
float map_y(int j) { return 90.0f * static_cast<float>(j) - 45.0f; }

TEST(MountainPass, BlockShapes) {
  struct {
    const char* name;
    std::function<float(int, int)> h;
    int result;
    int hi1[2], hi2[2], lo1[2], lo2[2]; // first and second steps of lines 1 and 2
  } cases[] = {
      {"pass", [](int a, int b) { return 10.0f * float(a * a - b * b); }, 1, {3, 7}, {3, 7}, {1, 5}, {1, 5}},
      {"summit", [](int a, int b) { return -10.0f * float(a * a + b * b); }, 0, {0, 0}, {0, 0}, {2, 6}, {2, 6}},
      {"hollow", [](int a, int b) { return 10.0f * float(a * a + b * b); }, 0, {2, 6}, {2, 6}, {0, 0}, {0, 0}},
      {"slope", [](int a, int) { return 10.0f * float(a); }, 0, {2, 0}, {2, 0}, {6, 0}, {6, 0}},
  };
  for (const auto& c : cases) {
    block_terrain(c.h);
    EXPECT_EQ(is_saddle(centre, centre), c.result) << c.name;
    for (int r = 1; r <= 2; ++r) {
      EXPECT_EQ(sad001.no_hi(1, r), c.hi1[r - 1]) << c.name << " ridge " << r;
      EXPECT_EQ(sad001.no_hi(2, r), c.hi2[r - 1]) << c.name << " ridge " << r;
      EXPECT_EQ(sad001.no_lo(1, r), c.lo1[r - 1]) << c.name << " valley " << r;
      EXPECT_EQ(sad001.no_lo(2, r), c.lo2[r - 1]) << c.name << " valley " << r;
      EXPECT_EQ(nn_hi[r], c.hi2[r - 1] != 0 ? 1 : 0) << c.name;
      EXPECT_EQ(nn_lo[r], c.lo2[r - 1] != 0 ? 1 : 0) << c.name;
    }
  }
}

TEST(MountainPass, LinesRunTwoBlocksOutAlongTheAxes) {
  block_terrain([](int a, int b) { return 10.0f * float(a * a - b * b); });
  ASSERT_EQ(is_saddle(centre, centre), pass_found);
  // Ridge 1 eastward in i (+3, +6 cells), ridge 2 the other way; valleys along j.
  const int ridge_i[3][3] = {{0, 3, 6}, {0, -3, -6}}, valley_j[3][3] = {{0, 3, 6}, {0, -3, -6}};
  for (int r = 1; r <= 2; ++r)
    for (int p = 0; p < 3; ++p) {
      EXPECT_FLOAT_EQ(rdg_pp(0, p, r), map_x(centre + ridge_i[r - 1][p]));
      EXPECT_FLOAT_EQ(rdg_pp(1, p, r), map_y(centre));
      EXPECT_FLOAT_EQ(val_pp(0, p, r), map_x(centre));
      EXPECT_FLOAT_EQ(val_pp(1, p, r), map_y(centre + valley_j[r - 1][p]));
    }
  // The lattice: mean heights, and colours red above the pass, blue below, grey at it.
  EXPECT_FLOAT_EQ(saddle_pp(2, 2, 0), 1040.0f);
  EXPECT_NEAR(saddle_cc(0, 3, 0), 1.0f, 1e-5f);
  EXPECT_NEAR(saddle_cc(2, 0, 3), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(saddle_cc(0, 0, 0), 0.5f);
  EXPECT_FLOAT_EQ(saddle_cc(3, 1, 1), 0.5f);
}

TEST(MountainPass, CellsTooNearTheEdge) {
  const int n = 40;
  terrain([](int di, int dj) { return float(di * di - dj * dj); }, n, n);
  struct {
    int i, j, result;
  } cases[] = {{11, 20, 0}, {n - 10, 20, 0}, {20, 11, 0}, {20, n - 10, 0},
               {10, 20, -1}, {n - 9, 20, -1}, {20, 10, -1}, {20, n - 9, -1}};
  for (const auto& c : cases) {
    if (c.result == -1) {
      EXPECT_EQ(is_saddle(c.i, c.j), pass_too_near_edge) << c.i << " " << c.j;
    } else {
      EXPECT_NE(is_saddle(c.i, c.j), pass_too_near_edge) << c.i << " " << c.j;
    }
  }
}

TEST(MountainPass, FindSaddleLeavesACellThatIsNoPass) {
  block_terrain([](int a, int b) { return -10.0f * float(a * a + b * b); });
  int i = centre, j = centre;
  float z = -1.0f;
  EXPECT_EQ(find_saddle(i, j, z), 1);
  EXPECT_EQ(i, centre);
  EXPECT_EQ(j, centre);
  EXPECT_EQ(z, -1.0f);
}

TEST(MountainPass, FindSaddleWalksToTheLowestPointOfTheRidge) {
  // A smooth pass whose true saddle lies one cell off along each index.
  terrain([](int di, int dj) {
    const float a = float(di - 1), b = float(dj + 1);
    return 1000.0f + 5.0f * (a * a - b * b);
  });
  int i = centre, j = centre;
  float z = 0.0f;
  EXPECT_EQ(find_saddle(i, j, z), 1);
  EXPECT_EQ(i, centre + 1);
  EXPECT_EQ(j, centre - 1);
  EXPECT_FLOAT_EQ(z, 1000.0f);
}

// The fixture landscape around a place, in a 64 x 64 window.
void landscape_window(const landscape_options& o, landscape_place p, int& i, int& j) {
  landscape_window_test::load_window_around(o, p);
  i = j = landscape_window_test::place_cell;
}

TEST(MountainPass, FixtureLandscapeSaddlesAreFound) {
  landscape_options o;
  const landscape_places p = landscape_places_of(o);
  struct {
    const char* name;
    landscape_place where;
    float lo, hi;
  } cases[] = {{"first saddle", p.saddle_low, 1150, 1250}, {"second saddle", p.saddle_high, 1450, 1550}};
  for (const auto& c : cases) {
    int i, j;
    landscape_window(o, c.where, i, j);
    EXPECT_EQ(is_saddle(i, j), pass_found) << c.name;
    float z = 0.0f;
    find_saddle(i, j, z);
    EXPECT_LE(std::abs(i - 33) + std::abs(j - 33), 6) << c.name;
    EXPECT_GE(z, c.lo) << c.name;
    EXPECT_LE(z, c.hi) << c.name;
    EXPECT_EQ(is_saddle(i, j), pass_found) << c.name;
  }
}

TEST(PassContours, ANodeAtTheLevelCountsOnTheEdgeItStarts) {
  for (float slope : {10.0f, -10.0f}) {
    terrain([&](int di, int) { return 500.0f + slope * float(di); });
    contour_crossings c;
    find_level_crossings(centre, centre, 500.0f, c);
    ASSERT_EQ(c.count, 19) << slope;
    for (int k = 0; k < c.count; ++k) {
      EXPECT_EQ(c.ijk[k][0], 11) << slope;
      EXPECT_EQ(c.ijk[k][2], contour_edge_i) << slope;
      EXPECT_FLOAT_EQ(c.tmp_pp[k][0], map_x(centre)) << slope;
    }
  }
}

TEST(PassContours, ALevelBelowTheGroundHasNoCrossing) {
  terrain([](int di, int dj) { return 500.0f + 10.0f * float(di + dj); });
  contour_crossings c;
  find_level_crossings(centre, centre, 500.0f - 180.0f - 0.5f, c);
  EXPECT_EQ(c.count, 0);
  find_level_crossings(centre, centre, 500.0f - 180.0f, c); // the lowest node's own height
  EXPECT_EQ(c.count, 2);
}

TEST(PassContours, RampGivesSixStraightLinesWithTheirTags) {
  terrain([](int di, int) { return 500.0f + 10.0f * float(di); });
  contours(centre, centre);
  ASSERT_EQ(nb_cntr, 6);
  const int tags[6] = {-10, -8, -6, -3, -1, 1};
  for (int l = 0; l < 6; ++l) {
    EXPECT_EQ(nbpt_cntr[l][0], 19) << l;
    EXPECT_EQ(nbpt_cntr[l][1], 19 * l) << l;
    EXPECT_EQ(nbpt_cntr[l][2], tags[l]) << l;
    for (int k = 0; k < 19; ++k) EXPECT_FLOAT_EQ(cntr_pp[19 * l + k][1], map_y(centre - 9 + k)) << l;
  }
  EXPECT_EQ(nbpt_cntr[6][0], pass_no_line);
}

TEST(PassContours, FlatGroundAndClosedLinesGiveNone) {
  struct {
    const char* name;
    std::function<float(int, int)> z;
  } cases[] = {
      {"flat", [](int di, int) { return 500.0f + (di > 0 ? 8.0f : 0.0f); }},
      {"cone", [](int di, int dj) { return 1000.0f - 10.0f * float(std::max(std::abs(di), std::abs(dj))); }},
  };
  for (const auto& c : cases) {
    terrain(c.z);
    contours(centre, centre);
    EXPECT_EQ(nb_cntr, 0) << c.name;
  }
}

TEST(PassContours, NeighboursOfACrossingShareItsSquares) {
  // One level through a diagonal slope: each crossing has neighbours in the
  // squares on both sides of its edge.
  terrain([](int di, int dj) { return 500.0f + 10.0f * float(di + dj) + 5.0f; });
  contour_crossings c;
  find_level_crossings(centre, centre, 500.0f, c);
  ASSERT_GT(c.count, 2);
  std::array<int, contour_max_neighbours> kvois{};
  for (int k = 0; k < c.count; ++k) {
    const int n = nbvois(k, c, kvois, contour_square_dim);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 2);
    for (int m = 0; m < n; ++m) {
      EXPECT_NE(kvois[m], k);
      EXPECT_LE(std::abs(c.ijk[kvois[m]][0] - c.ijk[k][0]) + std::abs(c.ijk[kvois[m]][1] - c.ijk[k][1]), 2);
    }
  }
}

} // namespace

namespace {

TEST(PassContours, SummitAndHollowCellsGiveTagsInRange) {
  // A level at the summit cell's own height crosses on the edges falling
  // from it. Tags stay in range where the cell is the highest or the lowest
  // node (a division by zero before; the sanitizer build shows it).
  terrain([](int di, int dj) { return 1000.0f - 9.0f * float(std::max(std::abs(di), std::abs(dj))); });
  contour_crossings c;
  find_level_crossings(centre, centre, 1000.0f, c);
  ASSERT_EQ(c.count, 2); // edges to the next i and the next j from the summit node
  contours(centre, centre);
  for (int l = 0; l < nb_cntr; ++l) {
    EXPECT_GE(nbpt_cntr[l][2], -10);
    EXPECT_LE(nbpt_cntr[l][2], 10);
  }
  terrain([](int di, int dj) { return 1000.0f + 9.0f * float(std::max(std::abs(di), std::abs(dj))); });
  contours(centre, centre);
  EXPECT_EQ(nb_cntr, 0); // closed rings only
}

} // namespace
