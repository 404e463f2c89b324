// The neighbour pass in wind: the height a cell's glide from a reached
// neighbour loses depends on where that glide goes and where the wind blows.
// Over flat ground, with one cell reached at 1000 m and every other cell
// unreached, each cell within four rings of it arrives with 1000 m less the
// loss of the straight glide from it (in a steady wind no bend beats the
// straight line). Losses by hand: glide ratio 40 at 25 m/s in calm air, so
// over the ground 40 x ground speed / 25, the ground speed being 25 m/s plus
// the wind's share along the glide.

#include "reach/reach_compute.h"
#include "reach/reach_run.h"
#include "settings/settings_records.h"
#include "settings/wind.h"
#include "terrain/reach_guard.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/terrain/terrain_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int nb_grid = 41; // cells a side, the start in the middle

// A glide from the reached cell to one 2 cells (180 m) north, south, east
// or west of it, or 2 cells north and 2 east (254.56 m), and the ground
// speed along it, m/s, in the row's wind of 5 m/s.
struct nb_wind_row {
  const char* what;
  float from;                                // degrees, where the wind comes from
  float to_north, to_south, to_east, to_west, to_north_east;
};

// 5 m/s from D blows 5 sin D westward and -5 cos D northward; a glide's
// ground speed is 25 m/s plus the wind's component along it.
const nb_wind_row nb_wind_rows[] = {
    {"from the north", 0, 20.0f, 30.0f, 25.0f, 25.0f, 21.464466f},
    {"from the east", 90, 25.0f, 25.0f, 20.0f, 30.0f, 21.464466f},
    {"from the south", 180, 30.0f, 20.0f, 25.0f, 25.0f, 28.535534f},
    {"from the west", 270, 25.0f, 25.0f, 30.0f, 20.0f, 28.535534f},
    // (3.535534 westward, -3.535534 northward)
    {"from the north-east", 45, 21.464466f, 28.535534f, 21.464466f, 28.535534f, 20.0f},
    // (2.5 westward, -4.330127 northward)
    {"from 30 degrees", 30, 20.669873f, 29.330127f, 22.5f, 27.5f, 20.170371f},
};

// Arrival after `metres` of glide at `ground_speed`: 1000 m less
// metres / (40 x ground speed / 25).
float nb_arrival(float metres, float ground_speed) { return 1000.0f - metres / (40.0f * ground_speed / 25.0f); }

// The wind is set as the pilot gives it; the shared wind comes back after.
class NeighbourPassInWind : public ::testing::Test {
protected:
  void TearDown() override { wnd000 = wind_before_, quenth00 = quenth_before_; }
  const wnd000_t wind_before_ = wnd000;
  const quenth00_t quenth_before_ = quenth00;
};

TEST_F(NeighbourPassInWind, ArrivalsAroundOneReachedCell) {
  terrain_test::flat_window(120, 120, 0.0f);
  for (const nb_wind_row& w : nb_wind_rows) {
    reach_snapshot s;
    s.n1 = s.n2 = nb_grid;
    const float mid = 60 * 90 - 45;
    s.x0 = s.x_glider = trn001.x_scn_mx - mid, s.y0 = s.y_glider = mid, s.z0 = 2000.0f;
    s.min_gri = s.max_gri = 1;
    s.qnav = false;
    s.qwind = true;
    {
      testkit::captured_stdout trace; // set_wind traces its values
      set_wind(18.0f, w.from);        // 5 m/s, as the pilot or the flight plan gives it
    }
    s.wind = current_glide_wind_inputs();
    s.wind.exact_drift = false, s.wind.adjust_polar = false;
    s.wind.vtrans = 25.0f, s.wind.fcalc_inv = 1.0f / 40.0f;
    // The reached cell in the middle (its neighbourhood inside the window:
    // the pass's fast path) and near the west edge (the plain path).
    for (const int ii0 : {21, nb_grid - 2}) {
      SCOPED_TRACE(std::string(w.what) + (ii0 == 21 ? ", in the middle" : ", near the edge"));
      reach_arrays a;
      ASSERT_TRUE(a.create(nb_grid, nb_grid));
      reach_run rr(s, a.view(nb_grid, nb_grid));
      const reach_run_scope active;
      testkit::captured_stdout trace;
      int nex = nex_first_call;
      get_reach_p(rr, nex, 1, s.x0, s.y0, s.z0, s.t0, 0);
      ASSERT_EQ(rr.ical_min, 1);
      ASSERT_EQ(rr.ical_max, nb_grid);
      // Only one cell reached: every other one a candidate again.
      for (int jj = 1; jj <= nb_grid; ++jj)
        for (int ii = 1; ii <= nb_grid; ++ii)
          if (rr.g.state(ii, jj) > 0) rr.g.state(ii, jj) = rch_candidate, rr.g.z(ii, jj) = rch_z_reset;
      const int jj0 = 21;
      rr.g.state(ii0, jj0) = rch_direct, rr.g.z(ii0, jj0) = 1000.0f;
      nex = 0;
      get_reach_p(rr, nex, 1, s.x0, s.y0, s.z0, s.t0, 0);
      // Grid columns grow westward, rows northward.
      const struct {
        const char* where;
        int ii, jj;
        float metres, ground_speed;
      } cells[] = {
          {"2 north", ii0, jj0 + 2, 180.0f, w.to_north},
          {"2 south", ii0, jj0 - 2, 180.0f, w.to_south},
          {"2 east", ii0 - 2, jj0, 180.0f, w.to_east},
          {"2 west", ii0 + 2, jj0, 180.0f, w.to_west},
          {"2 north, 2 east", ii0 - 2, jj0 + 2, 254.55844f, w.to_north_east},
      };
      for (const auto& c : cells) {
        EXPECT_EQ(rr.g.state(c.ii, c.jj), rch_confirmed) << c.where;
        // From the reached cell, or from the cell between (the same line, the same arrival).
        const int from_reached = (jj0 - 1) * nb_grid + ii0;
        const int from_between = ((jj0 + c.jj) / 2 - 1) * nb_grid + (ii0 + c.ii) / 2;
        EXPECT_TRUE(rr.g.pred(c.ii, c.jj) == from_reached || rr.g.pred(c.ii, c.jj) == from_between)
            << c.where << ": predecessor " << rr.g.pred(c.ii, c.jj);
        EXPECT_NEAR(rr.g.z(c.ii, c.jj), nb_arrival(c.metres, c.ground_speed), 2e-3f) << c.where;
      }
    }
  }
}

} // namespace
