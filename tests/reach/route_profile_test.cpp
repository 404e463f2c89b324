/*
 * Tests route profiles: get_reach_prof follows the predecessor links of a hand-filled reach grid
 * from a target back to the start and returns the route's vertices, and man_gnd_prof samples
 * ground and airspace layers along those vertices. The fixture sets a flat window at 0 m and
 * clears the airspace zones before each test, and each test then fills its own grid with
 * hand_grid. A clearance of 150 m lets a straight glide replace the trace, while 1e6 m keeps it.
 * The profile arrays are large, so the tests allocate them on the heap.
 */
#include "reach/route_profile.h"

#include "reach/airspace_proximity.h"
#include "tests/fixtures/message_capture.h"
#include "tests/reach/airspace_test_world.h"
#include "tests/terrain/terrain_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A 20 x 20 reach grid over the first cells of a flat window at 0 m; every
// cell unreached until a test reaches it.
struct hand_grid {
  // Stride of the predecessor index: cell (i, j) is i + (j - 1) * n, so (20, 12) is 240.
  static constexpr int n = 20;
  reach_arrays a;
  route_grid rg;
  hand_grid() {
    a.create(n, n);
    rg.g = a.view(n, n);
    // With both offsets 1, grid indices equal terrain indices.
    rg.r.irch_1 = rg.r.jrch_1 = 1;
    rg.ngri_cur = 1;
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) rg.g.x(i, j) = map_x(i), rg.g.y(i, j) = centre(j);
  }
  // Centre of a 90 m cell: cell 1 lies at 45 m and cell 15 at 1305 m.
  static float centre(int i) { return 90.0f * static_cast<float>(i) - 45.0f; }
  // Measured back from trn001.x_scn_mx, so the map x falls as i grows.
  static float map_x(int i) { return trn001.x_scn_mx - centre(i); }
  void reach(int i, int j, float agl, int pred_i = 0, int pred_j = 0) {
    rg.g.state(i, j) = rch_direct;
    rg.g.z(i, j) = agl;
    // A pred_i of 0 marks a cell glided to from the start; any other value encodes the predecessor
    // with stride n.
    rg.g.pred(i, j) = pred_i == 0 ? rch_from_start : pred_i + (pred_j - 1) * n;
  }
};

profile_settings calm_profile(float clearance) {
  profile_settings ps;
  ps.glide.sfty_g = ps.glide.sfty_h = clearance;
  // No wind and no airspace, so a glide loses distance / 40 in height.
  ps.glide.qwind = false;
  ps.glide.qnav = false;
  ps.glide.wind.fcalc_inv = 1.0f / 40.0f;
  return ps;
}

class RouteProfile : public ::testing::Test {
protected:
  void SetUp() override {
    terrain_test::flat_window(100, 100, 0.0f);
    testworld::set_zones({});
  }
};

TEST_F(RouteProfile, DirectTargetIsStraightenedToStartAndTarget) {
  hand_grid h;
  h.reach(15, 10, 500.0f);
  int nman = 0;
  route_points pp{};
  // The target sits 20 m off the centre of cell 15, so the last vertex must be the exact target
  // and not the cell centre.
  const float x0 = hand_grid::map_x(5), y0 = hand_grid::centre(10), tx = hand_grid::map_x(15) - 20.0f;
  get_reach_prof(x0, y0, 1000.0f, tx, y0, h.rg, calm_profile(150.0f), nman, pp);
  ASSERT_EQ(nman, 2);
  EXPECT_FLOAT_EQ(pp[0][0], x0);
  EXPECT_FLOAT_EQ(pp[0][2], 1000.0f);
  EXPECT_FLOAT_EQ(pp[1][0], tx);
  // Calm air, wind off: the altitude falls by distance / glide ratio.
  EXPECT_NEAR(pp[1][2], 1000.0f - std::fabs(tx - x0) / 40.0f, 0.01f);
}

TEST_F(RouteProfile, TracedRoutesWithoutStraightening) {
  // A clearance no straight glide meets keeps every traced vertex.
  const profile_settings stiff = calm_profile(1.0e6f);
  const float x0 = hand_grid::map_x(5), y0 = hand_grid::centre(10);
  {
    SCOPED_TRACE("a predecessor in the last grid column");
    hand_grid h;
    h.reach(20, 12, 800.0f);
    // Index 240 is a multiple of 20, so decoding it must give column 20 of row 12, not column 0 of
    // row 13.
    h.reach(15, 10, 500.0f, 20, 12);
    int nman = 0;
    route_points pp{};
    get_reach_prof(x0, y0, 1000.0f, hand_grid::map_x(15), y0, h.rg, stiff, nman, pp);
    ASSERT_EQ(nman, 4);
    EXPECT_FLOAT_EQ(pp[1][0], hand_grid::map_x(20));
    EXPECT_FLOAT_EQ(pp[1][1], hand_grid::centre(12));
    EXPECT_FLOAT_EQ(pp[1][2], 800.0f);
    EXPECT_FLOAT_EQ(pp[3][2], 500.0f);
  }
  {
    SCOPED_TRACE("an unreached target next to a reached lattice corner");
    hand_grid h;
    // With step 2 the target (4, 4) lies off the lattice, so the reached corner (5, 3) carries the
    // route and its 300 m.
    h.rg.ngri_cur = 2;
    h.reach(5, 3, 300.0f);
    int nman = 0;
    route_points pp{};
    get_reach_prof(x0, y0, 1000.0f, hand_grid::map_x(4), hand_grid::centre(4), h.rg, stiff, nman, pp);
    ASSERT_EQ(nman, 3);
    EXPECT_FLOAT_EQ(pp[1][0], hand_grid::map_x(5));
    EXPECT_FLOAT_EQ(pp[2][2], 300.0f);
  }
}

TEST_F(RouteProfile, NoRouteCases) {
  message_capture messages;
  const float x0 = hand_grid::map_x(5), y0 = hand_grid::centre(10);
  struct row {
    const char* what;
    float sx, tx, ty;
    int max_vertices, nman;
  };
  hand_grid h;
  h.reach(15, 10, 500.0f);
  // These two cells name each other, so the trace never reaches the start and runs into its point
  // limit.
  h.reach(2, 2, 500.0f, 3, 3); // a loop of predecessors
  h.reach(3, 3, 500.0f, 2, 2);
  // A negative altitude above a 0 m ground puts this reached cell below the ground.
  h.reach(18, 18, -5.0f);      // reached, yet below the ground
  const row rows[] = {
      {"start off the terrain window", -500.0f, hand_grid::map_x(15), y0, route_capacity, route_outside},
      {"target outside the reach grid", x0, hand_grid::map_x(40), y0, route_capacity, route_none},
      {"target off the terrain window", x0, -200.0f, y0, route_capacity, route_none},
      {"unreached target, no reached corner", x0, hand_grid::map_x(10), hand_grid::centre(15), route_capacity, route_none},
      {"a cell below the ground", x0, hand_grid::map_x(18), hand_grid::centre(18), route_capacity, route_none},
      {"a predecessor loop overruns the trace", x0, hand_grid::map_x(2), hand_grid::centre(2), route_capacity, route_none},
      {"more vertices than there is room for", x0, hand_grid::map_x(15), y0, 2, route_none},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // Starting at 99 proves that each case writes nman.
    int nman = 99;
    route_points pp{};
    // The last row allows only 2 vertices, too few for the route to (15, 10).
    get_reach_prof(r.sx, y0, 1000.0f, r.tx, r.ty, h.rg, calm_profile(1.0e6f), nman, pp, r.max_vertices);
    EXPECT_EQ(nman, r.nman);
  }
  // Only the loop row and the capacity row log a message, each of them once.
  EXPECT_EQ(messages.logged("more than 1000 points"), 1);
  EXPECT_EQ(messages.logged("room for 2"), 1);
}

struct profile_arrays {
  profile_vertices deg{};
  profile_samples gnd{};
  // Starting at -1 shows whether a call sets the sample count.
  int ng = -1;
};

TEST_F(RouteProfile, GroundSamplesPerSegment) {
  auto p = std::make_unique<profile_arrays>();
  route_points pp{};
  const float y = 4500.0f;
  pp[0] = {trn001.x_scn_mx - 1000.0f, y, 1200.0f};
  man_gnd_prof(false, 1, pp, p->deg, p->gnd, p->ng, calm_profile(150.0f));
  EXPECT_EQ(p->ng, 0) << "one vertex gives no samples";
  EXPECT_FLOAT_EQ(p->deg[0][1], 1200.0f);

  // A 900 m segment gives 12 samples (both ends included) and a 450 m segment gives 7, hence the
  // 19 expected below.
  pp[1] = {trn001.x_scn_mx - 1900.0f, y, 0.0f};      // 900 m: n = 11 sub-steps
  pp[2] = {trn001.x_scn_mx - 1900.0f, y + 450.0f, 0.0f}; // 450 m: n = 6
  man_gnd_prof(false, 3, pp, p->deg, p->gnd, p->ng, calm_profile(150.0f));
  ASSERT_EQ(p->ng, 12 + 7);
  EXPECT_FLOAT_EQ(p->gnd[0][0], 0.0f);
  EXPECT_NEAR(p->gnd[11][0], 900.0f, 0.01f);
  EXPECT_NEAR(p->gnd[12][0], 900.0f, 0.01f) << "consecutive segments share their vertex's distance";
  EXPECT_NEAR(p->gnd[18][0], 1350.0f, 0.01f);
  EXPECT_NEAR(p->deg[2][0], 1350.0f, 0.01f);
  // 1200 - 1350 / 40 = 1166.25 m at the third vertex.
  EXPECT_NEAR(p->deg[2][1], 1200.0f - 1350.0f / 40.0f, 0.01f);
  // The fixture sets no zones, so every slot reads empty.
  EXPECT_FLOAT_EQ(p->gnd[5][2], no_airspace_layer);
}

TEST_F(RouteProfile, AirspaceLayersAlongTheRouteKeepTheirSlots) {
  // Class D from 1000 to 2000 m and class C from 3000 to 4000 m, both covering the route.
  testworld::set_zones({{typ_d, 0, 0, 9000, 9000, 1000, 2000}, {typ_c, 0, 0, 9000, 9000, 3000, 4000}});
  auto p = std::make_unique<profile_arrays>();
  route_points pp{};
  pp[0] = {trn001.x_scn_mx - 1000.0f, 4500.0f, 1200.0f};
  pp[1] = {trn001.x_scn_mx - 1200.0f, 4500.0f, 1200.0f};
  profile_settings ps = calm_profile(150.0f);
  // qnav switches on the airspace lookup that fills columns 2 to 5.
  ps.glide.qnav = true;
  man_gnd_prof(true, 2, pp, p->deg, p->gnd, p->ng, ps);
  ASSERT_EQ(p->ng, 4);
  EXPECT_FLOAT_EQ(p->gnd[3][2], 1000.0f);
  EXPECT_FLOAT_EQ(p->gnd[3][5], 4000.0f);

  struct row {
    const char* what;
    std::array<float, 4> prev, here, after;
  };
  const row rows[] = {
      {"swapped within 10 m: swapped back", {1000, 2000, 3000, 4000}, {3005, 4005, 1008, 1995}, {1008, 1995, 3005, 4005}},
      {"the other way round", {1000, 2000, 3000, 4000}, {1005, 2005, 2995, 3990}, {1005, 2005, 2995, 3990}},
      {"11 m apart: left", {1000, 2000, 3000, 4000}, {3011, 4000, 1011, 2000}, {3011, 4000, 1011, 2000}},
      {"one layer only: left", {1000, 2000, 3000, 4000}, {3000, 4000, no_airspace_layer, no_airspace_layer},
       {3000, 4000, no_airspace_layer, no_airspace_layer}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // Sample 0 is the previous sample and sample 1 the current one; swap_zones(1) matches sample
    // 1's layer pairs to sample 0's slots.
    std::copy(r.prev.begin(), r.prev.end(), p->gnd[0] + 2);
    std::copy(r.here.begin(), r.here.end(), p->gnd[1] + 2);
    swap_zones(1, p->gnd);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(p->gnd[1][2 + k], r.after[static_cast<std::size_t>(k)]);
  }
}

TEST_F(RouteProfile, SamplingStopsAtTheArraysCapacity) {
  message_capture messages;
  auto p = std::make_unique<profile_arrays>();
  route_points pp{};
  // Alternating between x = 500 and 8500 m gives 79 segments of 8000 m each, more samples than
  // profile_capacity holds.
  for (int k = 0; k < 80; ++k) pp[static_cast<std::size_t>(k)] = {k % 2 ? 8500.0f : 500.0f, 4500.0f, 1000.0f};
  man_gnd_prof(true, 80, pp, p->deg, p->gnd, p->ng, calm_profile(150.0f));
  EXPECT_EQ(p->ng, profile_capacity);
  EXPECT_EQ(messages.logged("Ground profile cut"), 1);
  // The vertex distances are filled even after sampling stops: 79 × 8000 = 632000 m.
  EXPECT_NEAR(p->deg[79][0], 79 * 8000.0f, 1.0f) << "the vertices are all there";
}

} // namespace
