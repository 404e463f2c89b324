// The point of a start or finish line to aim at.
#include "navigation/line_crossing.h"

#include "settings/settings_records.h"
#include "simulator/record_resets.h"
#include "simulator/flight_plan_records.h"

#include <gtest/gtest.h>

namespace {

TEST(line_crossing, TheNearestReachablePointOfTheLine) {
  struct line_case {
    const char* what;
    int np;
    float tp2x;  // turnpoint 2's x; the legs run along x
    float x, y, z;
    float dx, dy;
  };
  // The line at turnpoint 1 appears to span its radius of 1000 m across the leg, so a foot beyond
  // either end clamps to dy = ±1000 from the centre.
  const line_case cases[] = {
      {"the foot of the perpendicular", 1, 10000, -5000, 300, 2000, 0, 300},
      {"the foot beyond an end: the nearer end", 1, 10000, -5000, 3000, 2000, 0, 1000},
      {"the foot beyond the other end", 1, 10000, -5000, -3000, 2000, 0, -1000},
      {"every candidate below the floor: the centre", 1, 10000, -5000, 300, 400, 0, 0},
      {"coincident turnpoints: the centre", 1, 0, -5000, 300, 2000, 0, 0},
      {"the finish runs across the last leg", 2, 10000, 15000, -400, 2000, 0, -400},
  };
  for (const line_case& c : cases) {
    // Each case resets the plan and waypoint records first, so nothing set by the previous case
    // carries over.
    init_read_fpl();
    init_wp();
    rd_fpl_0.nb_wp = 3;
    rd_fpl_1.tpx[1] = 0, rd_fpl_1.tpy[1] = 0, rd_fpl_1.tprad[1] = 1000;
    rd_fpl_1.tpx[2] = c.tp2x, rd_fpl_1.tpy[2] = 0, rd_fpl_1.tprad[2] = 1000;
    rd_fpl_4.fimialt_eff = 500.0f;
    quenth00.qwind = false;
    loca00.fcalc_inv = 0.05f;
    // Both outputs start at -1, so a case where optim_line leaves them unwritten fails, except
    // where -1 is the expected value.
    float dx = -1.0f, dy = -1.0f;
    optim_line(c.np, c.x, c.y, c.z, dx, dy);
    EXPECT_NEAR(dx, c.dx, 0.01f) << c.what;
    EXPECT_NEAR(dy, c.dy, 0.01f) << c.what;
  }
}

TEST(line_crossing, ACandidateBelowTheFloorIsOutOfGlide) {
  rd_fpl_4.fimialt_eff = 500.0f;
  quenth00.qwind = false;
  loca00.fcalc_inv = 0.05f;
  float dd = 0.0f;
  // The point lies 5000 m away (a 3-4-5 triangle); at fcalc_inv 0.05 that costs 250 m, leaving 750
  // m, above the 500 m floor.
  finish_line(0, 0, 1000, 3000, 4000, dd); // arrives at 750 m
  EXPECT_EQ(dd, 5000.0f);
  finish_line(0, 0, 700, 3000, 4000, dd); // arrives at 450 m
  EXPECT_EQ(dd, out_of_glide);
}

} // namespace
