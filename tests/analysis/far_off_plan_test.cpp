// A recorded flight's plan against its landscape, once the opening has read
// the terrain: a flight track's turnpoints and zone corners get the live
// map's far-off test.
#include "simulator/flight_plan_records.h"
#include "tests/analysis/opening_test_support.h"

#include <gtest/gtest.h>

namespace {

// A track's header is no plan text: nothing bounded its turnpoints, and one
// 2900 km off the 23 km landscape opened as a task.
TEST_F(opening_test, FlightTrackWithATurnpointFarOutsideItsLandscapeIsRefused) {
  track_header h = demo_landscape_header();
  h.turnpoints[1].x = 2.9e6f;
  EXPECT_EQ(open(file("far.ftr", track_bytes(h, 300.0))).result, 0);
  EXPECT_TRUE(boxed("Flight plan refused: turnpoint 1 (2900000 m, 8000 m) lies far outside the landscape"));

  h.turnpoints[1].x = 40000.0f; // beyond the landscape's edge, within its span
  EXPECT_EQ(open(file("near.ftr", track_bytes(h, 300.0))).result, 1);
}

TEST_F(opening_test, FlightTrackZonesFarOutsideItsLandscapeAreLeftOut) {
  track_header h = demo_landscape_header();
  track_penalty_zone pz;
  pz.corners = {{{1000, 1000}, {1.0e12f, 1000}, {2000, 2000}, {1000, 2000}}};
  h.penalty_zones = {pz};
  track_weather_zone wz;
  wz.name = "Far";
  wz.points = {{1000, 1000}, {3.0e38f, 1000}, {2000, 2000}};
  h.weather_zones.push_back(wz);
  EXPECT_EQ(open(file("zones.ftr", track_bytes(h, 300.0))).result, 1);
  EXPECT_EQ(messages_.logged("penalty zone 0 left out: corner 1 (999999995904 m, 1000 m) lies far outside"), 1);
  EXPECT_EQ(messages_.logged("weather zone 1 left out: point 1 (300000000549775575777803994281145270272 m, 1000 m)"),
            1);
  EXPECT_EQ(rd_fpl_wz2.pointcount[1], 0);
  EXPECT_EQ(rd_fpl_0.nb_wp, 3) << "the task stays";
}

} // namespace
