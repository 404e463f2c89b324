/*
 * Checks the colour scale for vertical speed and the planner that turns the global track pptrj
 * into map shapes: one coloured strip in the normal view, short segments in the thermal view, plus
 * the ahead line, the turn arc, climb dots and the target arrow. SetUp resets the shared map state
 * and points the glider east with an ahead length of 1000 m; track fills the history and puts the
 * glider on its newest point. In each row the first value is the time, then x, and the sixth the
 * vertical speed, as the tests' own arithmetic shows.
 */
#include "display/draw_traj.h"

#include "tests/display/map_test_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace map_test;

// Colour channels are compared to within 1e-5; alpha must be exactly 1.
void expect_colour(const rgba& c, float r, float g, float b, const char* what) {
  EXPECT_NEAR(c.r, r, 1e-5f) << what;
  EXPECT_NEAR(c.g, g, 1e-5f) << what;
  EXPECT_NEAR(c.b, b, 1e-5f) << what;
  EXPECT_EQ(c.a, 1.0f) << what;
}

// Speeds of 3 and above clamp to the same red, 1.5 lies halfway at 0.6, 0 is white, and below -3
// the blue end is reached; NaN gets the same colour as the strongest sink.
TEST(vertical_speed_colour, ScaleFromBlueThroughWhiteToRed) {
  struct {
    float v;
    float r, g, b;
  } cases[] = {
      {3.0f, 1.0f, 0.2f, 0.2f},         {10.0f, 1.0f, 0.2f, 0.2f},
      {1.5f, 1.0f, 0.600004f, 0.600004f}, {0.0f, 1.0f, 1.0f, 1.0f},
      {-3.0f, 0.20008f, 0.20008f, 1.0f}, {-3.01f, 0.2f, 0.2f, 1.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.2f, 0.2f, 1.0f},
  };
  for (const auto& c : cases) expect_colour(vertical_speed_colour(c.v), c.r, c.g, c.b, std::to_string(c.v).c_str());
}

class track_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_map_state();
    ColRng[0] = 0.1f, ColRng[1] = 0.2f, ColRng[2] = 0.3f;
    AheadProfLength = 1000.0f;
    DXPla = 1.0f, DYPla = 0.0f;
    PlaneScale = 1.0f;
  }
  // n points one second and 10 m apart eastward, climbing at vz.
  static void track(int n, float vz = 1.0f) {
    ntrj = n;
    for (int i = 0; i < n; ++i) pptrj[i] = {100.0f + i, 10.0f * i, 0.0f, 1000.0f, 0.0f, vz, 0.0f};
    // The glider stands on the newest point, so with one point it is at x 0.
    XPla = pptrj[n - 1][trj_x], YPla = pptrj[n - 1][trj_y];
  }
  // Counts the shapes of one kind in a plan.
  static int count(const map_shapes& s, shape_kind k) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [k](const map_shape& m) { return m.kind == k; }));
  }
};

// The arc's centre is the glider offset by (dx_th_i, dy_th_i).
TEST_F(track_test, OnePointGivesAStripOfOneVertexTheAheadLineAndTheTurnArc) {
  track(1);
  TurnRadius = 100.0f, dx_th_i = 100.0f, dy_th_i = 0.0f;
  const map_shapes s = plan_traj();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].points.size(), 1u);
  EXPECT_FLOAT_EQ(s[0].width, 2.5f);
  const map_shape& arc = s[1];
  ASSERT_EQ(arc.points.size(), 1u + turn_arc_points);
  EXPECT_FLOAT_EQ(arc.width, 1.75f);
  // Centre 100 m east; the glider lies at angle 180 degrees from it; a
  // positive radius steps anticlockwise, so the arc goes south first.
  EXPECT_LT(arc.points[1].y, 0.0f);
  EXPECT_NEAR(std::hypot(arc.points[18].x - 100.0f, arc.points[18].y), 100.0f, 1e-3f);
  EXPECT_NEAR(arc.points[18].x, 100.0f, 1e-2f) << "18 steps of 5 degrees: a quarter turn";
  EXPECT_NEAR(arc.points[18].y, -100.0f, 1e-2f);
  // The radius -100.7 gives a circle of 100 m, so the fraction is dropped rather than rounded.
  TurnRadius = -100.7f;
  const map_shapes left = plan_traj();
  EXPECT_GT(left[1].points[1].y, 0.0f) << "a negative radius turns the other way";
  EXPECT_NEAR(std::hypot(left[1].points[5].x - 100.0f, left[1].points[5].y), 100.0f, 1e-3f) << "whole metres";

  const map_shape& ahead = s[2];
  EXPECT_EQ(ahead.stipple, solid_line);
  // Ahead line end: 0 + 1000 m × DXPla 1.
  EXPECT_FLOAT_EQ(ahead.points[1].x, 1000.0f);
  AheadProfile = 1;
  EXPECT_EQ(plan_traj()[2].stipple, ahead_line_stipple);
}

// All 20000 points go into one strip, each coloured from its own vertical speed: point 5 climbs at
// 3 and gets the red end's green of 0.2, point 6 sinks at 3 and gets full blue.
TEST_F(track_test, WholeTrackIsOneStripColouredPerPoint) {
  track(20000, -3.0f);
  pptrj[5][trj_vz] = 3.0f;
  const map_shapes s = plan_traj();
  ASSERT_EQ(s.size(), 2u) << "the strip and the ahead line; no turn";
  EXPECT_EQ(s[0].points.size(), 20000u);
  EXPECT_FLOAT_EQ(s[0].points[5].colour.g, 0.2f);
  EXPECT_FLOAT_EQ(s[0].points[6].colour.b, 1.0f);
}

// With points 0.5 px apart a point is kept once it is at least 2 px from the last kept one, giving
// 0, 2 and 4, and the newest point, 5, is kept though only 1 px on.
TEST_F(track_test, PointsWithinTwoPixelsOfTheLastKeptAreLeftOutButNotTheNewest) {
  track(11);
  for (int i = 0; i < 11; ++i) pptrj[i][trj_x] = 0.5f * i, pptrj[i][trj_y] = 0.0f; // 0.5 px apart
  resol = 1.0f;
  const map_shapes s = plan_traj();
  std::vector<float> xs;
  for (const auto& p : s[0].points) xs.push_back(p.x);
  EXPECT_EQ(xs, (std::vector<float>{0.0f, 2.0f, 4.0f, 5.0f}));
}

// Where the glider was placed elsewhere the track breaks: no line joins
// the two places, in either view.
TEST_F(track_test, ABreakSplitsTheTrack) {
  // Points 6 to 9 jump 5000 m east and point 6 carries the break mark, so the strip splits after
  // point 5 (x 50) into 6 and 4 points.
  track(10);
  for (int i = 6; i < 10; ++i) pptrj[i][trj_x] += 5000.0f;
  pptrj[6][trj_mark] = trj_break_mark;
  const map_shapes whole = plan_traj();
  ASSERT_EQ(count(whole, shape_kind::line_strip), 2);
  EXPECT_EQ(whole[0].points.size(), 6u);
  EXPECT_FLOAT_EQ(whole[0].points.back().x, 50.0f) << "the last point before the break stays";
  EXPECT_EQ(whole[1].points.size(), 4u);
  PresetView = view_thermal;
  const map_shapes thermal = plan_traj();
  EXPECT_EQ(thermal[0].points.size(), 2u * 8u) << "the nine segments but the one across the break";
  // Steps are 10 m, so any segment longer than 20 would be the one across the 5000 m jump.
  for (std::size_t k = 0; k < thermal[0].points.size(); k += 2)
    EXPECT_LT(std::fabs(thermal[0].points[k + 1].x - thermal[0].points[k].x), 20.0f) << k;
}

// A still glider (no track direction) gets no ahead line and no turn arc.
TEST_F(track_test, NoHeadingWithoutATrack) {
  // All points at one place and no heading: the turn radius is set yet no arc is drawn.
  track(3);
  for (int i = 0; i < 3; ++i) pptrj[i][trj_x] = 0.0f;
  DXPla = DYPla = 0.0f;
  TurnRadius = 100.0f;
  const map_shapes s = plan_traj();
  EXPECT_EQ(count(s, shape_kind::lines), 0);
  EXPECT_EQ(count(s, shape_kind::line_strip), 1) << "the track alone";
}

// A single point gives no segment.
TEST_F(track_test, ThermalViewDrawsTheLast900PointsAndNothingUnderTwo) {
  PresetView = view_thermal;
  track(1);
  EXPECT_EQ(count(plan_traj(), shape_kind::lines), 1) << "the ahead line alone";
  track(2000);
  const map_shapes s = plan_traj();
  const map_shape& segments = s[0];
  EXPECT_FLOAT_EQ(segments.width, 3.5f);
  EXPECT_EQ(segments.points.size(), 2u * 900u);
  // 900 segments ending at the newest point 1999 begin at point 2000 - 900 - 1 = 1099.
  EXPECT_FLOAT_EQ(segments.points[0].x, pptrj[1099][trj_x]);
}

// Dots are drawn only for climbing points, each a fan of a centre and 13 rim points, with a radius
// of 3 m per m/s: 1 gives 3, 3 gives 9 and 2 gives 6.
TEST_F(track_test, ClimbDotsFromThreeToNineMetresOnlyForClimbs) {
  PresetView = view_thermal;
  DrawDots = 1, DotsDuration = 100;
  track(10, -1.0f);
  EXPECT_EQ(count(plan_traj(), shape_kind::triangle_fan), 0) << "no climb, no dot";
  pptrj[4][trj_vz] = 1.0f;
  pptrj[6][trj_vz] = 3.0f;
  pptrj[7][trj_vz] = 2.0f;
  std::vector<float> radii;
  for (const map_shape& m : plan_traj())
    if (m.kind == shape_kind::triangle_fan) {
      ASSERT_EQ(m.points.size(), 14u);
      radii.push_back(m.points[1].x - m.points[0].x);
    }
  ASSERT_EQ(radii.size(), 3u);
  EXPECT_NEAR(radii[0], 3.0f, 1e-4f);
  EXPECT_NEAR(radii[1], 9.0f, 1e-4f);
  EXPECT_NEAR(radii[2], 6.0f, 1e-4f);
  // The newest time is 109, so only points 6 and 7 (times 106 and 107) qualify; point 4 at 104
  // does not.
  DotsDuration = 5; // only points after t = 104
  EXPECT_EQ(count(plan_traj(), shape_kind::triangle_fan), 2);
}

// With CenterTherm each point moves back by its age times the wind; the newest point, segment
// vertex 3, stays put.
TEST_F(track_test, DriftShiftAndTargetArrow) {
  PresetView = view_thermal;
  track(3);
  Wx30 = 2.0f, Wy30 = -1.0f;
  CenterTherm = 1;
  XTrg = XPla, YTrg = YPla;
  map_shapes s = plan_traj();
  // Point 0 is 2 s older than the newest: shifted back by 2 s of wind.
  EXPECT_FLOAT_EQ(s[0].points[0].x, pptrj[0][trj_x] - 4.0f);
  EXPECT_FLOAT_EQ(s[0].points[0].y, pptrj[0][trj_y] + 2.0f);
  EXPECT_FLOAT_EQ(s[0].points[3].x, pptrj[2][trj_x]);
  EXPECT_EQ(count(s, shape_kind::lines), 2) << "no arrow with the target at the glider";
  CenterTherm = 0;
  EXPECT_FLOAT_EQ(plan_traj()[0].points[0].x, pptrj[0][trj_x]);

  XTrg = XPla, YTrg = YPla + 1000.0f;
  s = plan_traj();
  ASSERT_EQ(count(s, shape_kind::lines), 3);
  const map_shape& arrow = s[1];
  EXPECT_FLOAT_EQ(arrow.points[0].colour.g, 1.0f);
  EXPECT_FLOAT_EQ(arrow.points[0].colour.r, 0.0f);
  EXPECT_FLOAT_EQ(arrow.width, 2.0f);
  EXPECT_FLOAT_EQ(arrow.points[1].y, YPla + 60.0f) << "5 x PlaneScale x PlaneSize towards the target";
}

} // namespace
