// Arrival heights over the landing areas after a reach run: read from the
// grid (the lowest of the cell and its three neighbours of the finest
// lattice, all set here by hand), or, where the grid reached nothing, the
// straight glide over the flat in wind, encoded. The straight-glide values
// are worked out here: glide ratio 40 at 25 m/s in calm air, so over the
// ground 40 x ground speed / 25, the ground speed being 25 m/s plus the
// wind's share along the glide.

#include "reach/reach_results.h"
#include "reach/reach_run.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/terrain/terrain_window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int la_cells = 500; // 45 km a side, grid and terrain window alike

class LandingArrival : public ::testing::Test {
protected:
  void SetUp() override {
    terrain_test::flat_window(la_cells, la_cells, 100.0f);
    ASSERT_TRUE(arrays_.create(la_cells, la_cells));
    grid_ = arrays_.view(la_cells, la_cells);
    for (int jj = 1; jj <= la_cells; ++jj)
      for (int ii = 1; ii <= la_cells; ++ii) {
        grid_.state(ii, jj) = rch_candidate;
        grid_.z(ii, jj) = rch_z_reset;
      }
    window_.irch_1 = window_.jrch_1 = 1;
    window_.irch_min = window_.jrch_min = 1;
    window_.irch_max = window_.jrch_max = la_cells;
  }
  // Map X of the centre of grid column ii (map X grows eastward, the
  // columns westward), y of row jj.
  static float map_x(int ii) { return trn001.x_scn_mx - (90.0f * ii - 45.0f); }
  static float map_y(int jj) { return 90.0f * jj - 45.0f; }

  reach_arrays arrays_;
  reach_grid grid_;
  rch001_t window_;
  testkit::captured_stdout trace_;
};

TEST_F(LandingArrival, TheLowestOfTheCellAndItsLatticeNeighbours) {
  // (i, j), (i + g, j), (i + g, j + g), (i, j + g) in heights above ground.
  struct row {
    const char* what;
    int step;            // finest lattice, cells
    int ii, jj;          // the landing area's cell
    float z[4];          // the four corners of its square
    int state_of_cell;   // > 0 reached
    float arrival;       // by hand
  };
  const row rows[] = {
      {"all four reached: the lowest", 1, 201, 201, {420, 380, 450, 510}, rch_direct, 380.0f},
      {"the cell itself the lowest", 1, 201, 201, {300, 380, 450, 510}, rch_confirmed, 300.0f},
      {"the north corner the lowest", 1, 201, 201, {420, 380, 450, 250}, rch_direct, 250.0f},
      {"unreached cell: its reached north-west neighbour", 1, 201, 201,
       {rch_z_reset, rch_z_withdrawn, 640, rch_z_reset}, rch_candidate, 640.0f},
      {"unreached square: the cell's own value", 1, 201, 201,
       {rch_z_withdrawn, rch_z_reset, rch_z_reset, rch_z_reset}, rch_candidate, rch_z_withdrawn},
      {"step 2: an unreached cell takes the lattice corner before it", 2, 202, 204, {700, 650, 690, 720}, rch_candidate,
       650.0f},
  };
  for (const row& r : rows) {
    // The square's corners on the lattice at or before the cell.
    const int i = (r.ii - 1) / r.step * r.step + 1, j = (r.jj - 1) / r.step * r.step + 1, g = r.step;
    const int corner[4][2] = {{i, j}, {i + g, j}, {i + g, j + g}, {i, j + g}};
    for (int k = 0; k < 4; ++k) grid_.z(corner[k][0], corner[k][1]) = r.z[k];
    grid_.state(r.ii, r.jj) = r.state_of_cell;
    EXPECT_EQ(get_reach_agl(map_x(r.ii), map_y(r.jj), grid_, window_, r.step), r.arrival) << r.what;
    for (int k = 0; k < 4; ++k) grid_.z(corner[k][0], corner[k][1]) = rch_z_reset;
    grid_.state(r.ii, r.jj) = rch_candidate;
  }

  // The same through the landing-area list.
  reach_snapshot in;
  in.N_ArrHei = 2;
  in.landings = {{map_x(201), map_y(201), 100.0f, 0, false, "Field"}};
  grid_.z(201, 201) = 420, grid_.z(202, 201) = 380, grid_.z(202, 202) = 450, grid_.z(201, 202) = 510;
  grid_.state(201, 201) = rch_direct;
  std::array<float, max_landing_areas + 1> apt{};
  Reachable_Apts(in, grid_, window_, 1, apt);
  EXPECT_EQ(apt[1], 380.0f);
}

TEST_F(LandingArrival, OutOfReachTheStraightGlideInWind) {
  // The glider in the middle, 300 m above the landing areas' elevation;
  // each landing area 20 km away: the calm glide loses 500 m.
  const float gx = map_x(250), gy = map_y(250);
  struct row {
    const char* what;
    float wind_from;          // 5 m/s from here
    float east, north;        // landing area from the glider, m
    float ground_speed;       // along the glide, m/s
  };
  // 5 m/s from D blows 5 sin D westward, -5 cos D northward.
  const row rows[] = {
      {"east, wind from the west: tail", 270, 20000, 0, 30.0f},
      {"west, wind from the west: head", 270, -20000, 0, 20.0f},
      {"north, wind from the west: across", 270, 0, 20000, 25.0f},
      {"east, wind from the east: head", 90, 20000, 0, 20.0f},
      {"west, wind from the east: tail", 90, -20000, 0, 30.0f},
      {"north, wind from the north: head", 0, 0, 20000, 20.0f},
      {"south, wind from the north: tail", 0, 0, -20000, 30.0f},
      {"east, wind from the south: across", 180, 20000, 0, 25.0f},
      // (3.535534 westward, -3.535534 northward): from the north-east.
      {"east, wind from the north-east", 45, 20000, 0, 21.464466f},
      {"west, wind from the north-east", 45, -20000, 0, 28.535534f},
      // (2.5 westward, -4.330127 northward): from 30 degrees.
      {"east, wind from 30 degrees", 30, 20000, 0, 22.5f},
      {"north, wind from 30 degrees", 30, 0, 20000, 20.669873f},
  };
  for (const row& r : rows) {
    reach_snapshot in;
    in.N_ArrHei = 2;
    in.XPla = gx, in.YPla = gy, in.ZPla = 400.0f, in.WGR = 40.0f;
    in.WindSpeed = 18.0f; // km/h, as the display holds it
    const float d = r.wind_from * 3.14159265f / 180.0f;
    in.wind.wnd = 5.0f;
    in.wind.cos_wd = std::sin(d), in.wind.sin_wd = -std::cos(d); // toward where it blows, landscape axes
    in.wind.exact_drift = false, in.wind.adjust_polar = false;
    in.wind.vtrans = 25.0f, in.wind.fcalc_inv = 1.0f / 40.0f;
    in.landings = {{gx + r.east, gy + r.north, 100.0f, 0, true, "Far Field"}};
    std::array<float, max_landing_areas + 1> apt{};
    Reachable_Apts(in, grid_, window_, 1, apt);
    // 20 km at 40 x ground speed / 25 over the ground.
    const float loss = 20000.0f / (40.0f * r.ground_speed / 25.0f);
    const float margin = 300.0f - loss;
    EXPECT_NEAR(apt[1], margin <= 0.0f ? margin : apt_unreached_offset - margin, 0.02f)
        << r.what << ": " << loss << " m lost";
    // 800 m higher every row arrives over the flat: encoded below -100000.
    in.ZPla = 1200.0f;
    Reachable_Apts(in, grid_, window_, 1, apt);
    EXPECT_NEAR(apt[1], apt_unreached_offset - (1100.0f - loss), 0.02f) << r.what << ", higher";
  }
}

} // namespace
