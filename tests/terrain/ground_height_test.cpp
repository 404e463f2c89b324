/*
 * Tests how landscape coordinates in metres map to cells of the loaded height window (90 m cells)
 * and how ground height is read or interpolated there. `set_window` fills the shared `trn001`
 * window record and `altitude::zp` before each test, and the lookups read them. The tests check
 * that `rechxy` finds a cell, that `rechxy_i` also gives the fractions inside it, and what
 * `z_ground*` and `get_alt` return. They also check the outside markers that all of these return
 * near the window's edges and for unusable input.
 */
#include "terrain/ground_height.h"

#include "terrain/terrain_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A window of ni x nj cells from global cell (i_00, j_00) with zp(i, j) = 10 i + j,
// in a landscape 2000 cells wide.
void set_window(int i_00, int j_00, int ni, int nj) {
  // Window cell k on either axis is global cell k + origin - 1: with origin 3, window cell 4 is
  // global cell 6.
  trn001.i_00 = i_00;
  trn001.j_00 = j_00;
  trn001.ni_00 = ni;
  trn001.nj_00 = nj;
  // Landscape width in metres: 2000 cells of 90 m.
  trn001.x_scn_mx = 2000 * 90.0f;
  altitude::zp.assign(ni, nj);
  for (int i = 1; i <= ni; ++i)
    for (int j = 1; j <= nj; ++j) altitude::zp(i, j) = float(10 * i + j);
}

// Centre of global cell I along one axis, m.
float centre(int cell) { return 90.0f * cell - 45.0f; }

} // namespace

TEST(GroundHeight, CellCentresAndInterpolation) {
  set_window(3, 5, 8, 6);
  // Window cell (4, 2) is global cell (6, 6).
  float x = centre(6), y = centre(6);
  int ii, jj;
  float tx, ty;
  // Both lookups must agree on the cell; at its exact centre the fractions are zero.
  ASSERT_EQ(rechxy(x, y, ii, jj), 1);
  EXPECT_EQ(ii, 4);
  EXPECT_EQ(jj, 2);
  ASSERT_EQ(rechxy_i(x, y, ii, jj, tx, ty), 1);
  EXPECT_EQ(ii, 4);
  EXPECT_EQ(jj, 2);
  EXPECT_NEAR(tx, 0.0f, 1e-5f);
  EXPECT_NEAR(ty, 0.0f, 1e-5f);
  EXPECT_NEAR(z_ground_i(ii, jj, tx, ty, altitude::zp), 42.0f, 1e-3f);
  // At the centre, the point lookup must give the cell's own height, 10·4 + 2 = 42.
  EXPECT_NEAR(z_ground_p(x, y, altitude::zp), 42.0f, 1e-3f);
  // 45 m is half a cell along i, so the height is half way from 42 to the next cell's 52.
  EXPECT_NEAR(z_ground_p(x + 45.0f, y, altitude::zp), 47.0f, 1e-3f) << "half way west";
  // A quarter cell along i adds 10 · 0.25 = 2.5, and three quarters along j adds 1 · 0.75.
  EXPECT_NEAR(z_ground_p(x + 22.5f, y + 67.5f, altitude::zp), 42.0f + 2.5f + 0.75f, 1e-3f);
  // `z_ground` reads the height from the cell indices alone, so any coordinates give the same
  // result.
  EXPECT_EQ(z_ground(0.0f, 0.0f, 4, 2, altitude::zp), z_ground(1.0e6f, -5.0f, 4, 2, altitude::zp))
      << "the coordinates are not used";
  // A multiple of 90 m falls into the higher-numbered cell.
  ASSERT_EQ(rechxy(90.0f * 6, y, ii, jj), 1);
  // 540 m is the boundary between global cells 6 and 7; it counts as global 7, which is window
  // cell 5.
  EXPECT_EQ(ii, 5);
}

// Points in the outer half of an edge cell have a cell but no neighbour beyond it to interpolate
// towards.
TEST(GroundHeight, OuterHalfCellOfTheWindow) {
  set_window(3, 5, 8, 6);
  const float y = centre(7);
  // East of the centre of the first column, and west of the centre of the last.
  for (float x : {centre(3) - 20.0f, centre(10) + 20.0f}) {
    int ii, jj, ki = 0, kj = 0;
    float tx = -1, ty = -1;
    EXPECT_EQ(rechxy(x, y, ii, jj), 1) << x;
    int cell_i = ii;
    // The cell is found, but `rechxy_i` refuses it and returns the outside marker.
    EXPECT_EQ(rechxy_i(x, y, ki, kj, tx, ty), 0) << x;
    EXPECT_EQ(ki, cell_outside);
    EXPECT_EQ(kj, cell_outside);
    EXPECT_GT(tx, 0.0f) << "fractions are written outside too";
    EXPECT_EQ(z_ground_p(x, y, altitude::zp), z_outside_window) << x;
    // Through `get_alt`, requesting 0 in both indices asks for an interpolated height.
    ii = jj = 0;
    EXPECT_EQ(get_alt(mirror_x(x), y, ii, jj), z_outside_window) << "interpolated request at " << x;
    // Requesting -22222222 asks for the plain cell height instead, which exists here. With y at
    // global row 7 that is window row 7 - 5 + 1 = 3, so the height is 10·i + 3.
    ii = jj = -22222222;
    EXPECT_EQ(get_alt(mirror_x(x), y, ii, jj), float(10 * cell_i + 3)) << "cell request at " << x;
    EXPECT_EQ(ii, cell_i);
    EXPECT_EQ(jj, 3);
  }
}

// With the window at the landscape's corner, the first cell also takes points down to one cell
// width below zero.
TEST(GroundHeight, FirstCellReachesOneCellBeyondTheLandscapeEdge) {
  set_window(1, 1, 64, 64);
  int ii, jj;
  for (float x : {-89.0f, -0.5f}) {
    ASSERT_EQ(rechxy(x, -45.0f, ii, jj), 1) << x;
    EXPECT_EQ(ii, 1);
    EXPECT_EQ(jj, 1);
  }
  // Just past -90 m on either axis there is no cell any more.
  EXPECT_EQ(rechxy(-90.5f, 10.0f, ii, jj), 0);
  EXPECT_EQ(rechxy(10.0f, -90.5f, ii, jj), 0);
}

// Every case is outside the window or unusable. Global 2 and 11 lie just past columns 3..10, and
// global 4 and 11 lie just past rows 5..10. There are also NaN and infinities, and values far past
// the landscape or the int range.
TEST(GroundHeight, OutsideAnswers) {
  set_window(3, 5, 8, 6);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct {
    float x, y;
  } cases[] = {
      {centre(2), centre(7)},  {centre(11), centre(7)}, {centre(6), centre(4)},
      {centre(6), centre(11)}, {nan, centre(7)},        {centre(6), nan},
      {1e30f, centre(7)},      {-1e30f, centre(7)},     {centre(6), 1e30f},
      {centre(6), -1e30f},     {inf, -inf},             {3.0e9f, 3.0e9f},
  };
  for (const auto& c : cases) {
    int ii = 0, jj = 0;
    float tx, ty;
    EXPECT_EQ(rechxy(c.x, c.y, ii, jj), 0) << c.x << ", " << c.y;
    EXPECT_EQ(ii, cell_outside);
    EXPECT_EQ(jj, cell_outside);
    EXPECT_EQ(rechxy_i(c.x, c.y, ii, jj, tx, ty), 0) << c.x << ", " << c.y;
    EXPECT_EQ(ii, cell_outside);
    EXPECT_EQ(z_ground_p(c.x, c.y, altitude::zp), z_outside_window) << c.x << ", " << c.y;
    // Both request modes of `get_alt` must answer with the outside height and write the outside
    // cell marker back.
    for (int request : {0, -22222222}) {
      ii = jj = request;
      EXPECT_EQ(get_alt(mirror_x(c.x), c.y, ii, jj), alt_outside_window) << c.x << ", " << c.y;
      EXPECT_EQ(ii, alt_cell_outside);
      EXPECT_EQ(jj, alt_cell_outside);
    }
  }
}
