// A recorded flight's plan against its landscape, once the opening has read
// the terrain: a flight track's turnpoints and zone corners get the live
// map's far-off test.
#include "simulator/flight_plan_records.h"
#include "tests/analysis/opening_test_support.h"

#include <gtest/gtest.h>

namespace {

track_header three_turnpoints() {
  track_header h;
  h.task_date = 44000.0;
  h.landscape = "Demo";
  h.glider = "Demo 18m";
  for (int i = 0; i < 3; ++i) {
    track_turnpoint t;
    t.name = "TP" + std::to_string(i);
    t.x = 9000.0f + 400.0f * static_cast<float>(i);
    t.y = 8000.0f;
    t.radius = 500;
    t.angle = 360;
    h.turnpoints.push_back(t);
  }
  h.weather_zones = {track_weather_zone{}};
  return h;
}

std::string track_of(const track_header& h) {
  return flight_track_bytes(h, track_fixes(300.0, 1.0), {}, trailer_bytes(track_trailer{}));
}

// A track's header is no plan text: nothing bounded its turnpoints, and one
// 2900 km off the 23 km landscape opened as a task.
TEST_F(opening_test, FlightTrackWithATurnpointFarOutsideItsLandscapeIsRefused) {
  track_header h = three_turnpoints();
  h.turnpoints[1].x = 2.9e6f;
  EXPECT_EQ(open(file("far.ftr", track_of(h))).result, 0);
  EXPECT_TRUE(boxed("Flight plan refused: turnpoint 1 (2900000 m, 8000 m) lies far outside the landscape"));

  h.turnpoints[1].x = 40000.0f; // beyond the landscape's edge, within its span
  EXPECT_EQ(open(file("near.ftr", track_of(h))).result, 1);
}

TEST_F(opening_test, FlightTrackZonesFarOutsideItsLandscapeAreLeftOut) {
  track_header h = three_turnpoints();
  track_penalty_zone pz;
  pz.corners = {{{1000, 1000}, {1.0e12f, 1000}, {2000, 2000}, {1000, 2000}}};
  h.penalty_zones = {pz};
  track_weather_zone wz;
  wz.name = "Far";
  wz.points = {{1000, 1000}, {3.0e38f, 1000}, {2000, 2000}};
  h.weather_zones.push_back(wz);
  EXPECT_EQ(open(file("zones.ftr", track_of(h))).result, 1);
  EXPECT_EQ(messages_.logged("penalty zone 0 left out: corner 1 (999999995904 m, 1000 m) lies far outside"), 1);
  EXPECT_EQ(messages_.logged("weather zone 1 left out: point 1 (300000000549775575777803994281145270272 m, 1000 m)"),
            1);
  EXPECT_EQ(rd_fpl_wz2.pointcount[1], 0);
  EXPECT_EQ(rd_fpl_0.nb_wp, 3) << "the task stays";
}

} // namespace
