/*
 * Checks the planners for the task legs and sectors, the turnpoint labels and the weather zones,
 * each of which builds map shapes from global state. SetUp resets the shared map state, then
 * replaces the red, green and orange colours with pure values so expected colours can be written
 * exactly, and TearDown puts the saved colours back. The task helper lays out a straight task
 * whose altitude limits each test then alters.
 */
#include "display/draw_WXZ.h"
#include "display/draw_task.h"

#include "tests/display/map_test_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace map_test;

class task_layers_test : public ::testing::Test {
protected:
  // reset_map_state runs first so the assignments below are not overwritten; the colours are saved
  // before they are replaced.
  void SetUp() override {
    reset_map_state();
    std::copy_n(RedCol, 3, saved_red_);
    std::copy_n(GreenCol, 3, saved_green_);
    std::copy_n(OrangeCol, 3, saved_orange_);
    RedCol[0] = 1, RedCol[1] = 0, RedCol[2] = 0;
    GreenCol[0] = 0, GreenCol[1] = 1, GreenCol[2] = 0;
    OrangeCol[0] = 1, OrangeCol[1] = 0.5f, OrangeCol[2] = 0;
    // A factor of 1 keeps label altitudes in metres.
    FCvAlt = 1.0f;
    // No turnpoint starts as achieved.
    TPOK.fill(0);
  }
  // The other map layers' tests draw in the colours the program starts with.
  void TearDown() override {
    std::copy_n(saved_red_, 3, RedCol);
    std::copy_n(saved_green_, 3, GreenCol);
    std::copy_n(saved_orange_, 3, OrangeCol);
  }
  // n turnpoints 100 m apart eastward, each with a 4-point sector.
  static void task(int n) {
    nb_tp = n;
    for (int i = 0; i < n; ++i) {
      tp_pp[0][i] = tp_pp_o[0][i] = 100.0f * i;
      tp_pp[1][i] = tp_pp_o[1][i] = 200.0f;
      tp_sec_num[i] = 4;
      // Sector point j sits j metres east of its turnpoint.
      for (int j = 0; j < 4; ++j) tp_sec_pp[0][j][i] = 100.0f * i + j, tp_sec_pp[1][j][i] = 200.0f;
      tp_min_alt[0][i] = 0.0f;
      tp_max_alt[i] = 10000.0f;
      AltLim[i] = 0;
    }
  }

private:
  // Colours as they were before SetUp, restored in TearDown.
  float saved_red_[3], saved_green_[3], saved_orange_[3];
};

// A task of the take-off alone yields no shapes and no labels; with one more turnpoint the start
// label shows 0 and 10000 m divided by 100.
TEST_F(task_layers_test, OnlyTheTakeOffDrawsNothingAndTheStartAloneDrawsItsSectorAndLabel) {
  task(1);
  EXPECT_TRUE(plan_task(0).empty());
  EXPECT_TRUE(plan_TP_labels().empty());
  task(2);
  const map_shapes s = plan_task(0);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].points.size(), 1u) << "the leg strip has one vertex";
  EXPECT_EQ(s[1].stipple, optimised_route_stipple);
  EXPECT_EQ(s[1].stipple_factor, 3);
  EXPECT_EQ(s[2].points.size(), 4u);
  EXPECT_FLOAT_EQ(s[2].width, 2.5f);
  const auto labels = plan_TP_labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "S:0-100");
}

TEST_F(task_layers_test, StartSectorColourByArmingAndProgress) {
  task(3);
  ArmStart = 1;
  CloseToStart = 1;
  const rgba black{0, 0, 0, 1}, red{1, 0, 0, 1}, orange{1, 0.5f, 0, 1}, green{0, 1, 0, 1};
  // Shape 2 is the start sector; only its first vertex colour is compared.
  auto start_colour = [](long long second) { return plan_task(second)[2].points[0].colour; };
  // With the start armed and the glider close, second 10 gives black and second 11 red, so the
  // colour depends on the second passed in.
  EXPECT_EQ(start_colour(10), black);
  EXPECT_EQ(start_colour(11), red);
  CloseToStart = 0;
  EXPECT_EQ(start_colour(10), red);
  StartArmed = 1;
  EXPECT_EQ(start_colour(10), orange);
  TPOK[1] = 1;
  EXPECT_EQ(start_colour(10), green);
  ArmStart = 0, TPOK[1] = 0;
  EXPECT_EQ(start_colour(10), red);
  EXPECT_EQ(plan_task(10)[3].points[0].colour, red) << "other turnpoints are red until achieved";
}

// Altitudes are divided by 100 and rounded: 1449 gives 14 and 1450 gives 15. In these three cases
// the expected style is 10 plus AltLim.
TEST_F(task_layers_test, LabelsRoundToHundredsAndTakeTheirStyleFromTheLimits) {
  task(4);
  tp_min_alt[0][1] = 1449.0f, tp_max_alt[1] = 1450.0f, AltLim[1] = 3;
  tp_min_alt[0][2] = 1450.0f, AltLim[2] = 1;
  AltLim[3] = 2;
  xwMmin = 0.0f, ywMmin = 100.0f;
  const auto labels = plan_TP_labels();
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].text, "S:14-15");
  EXPECT_EQ(labels[1].text, "1:15-100");
  EXPECT_EQ(labels[2].text, "F:0-100");
  EXPECT_EQ(labels[0].style, 13);
  EXPECT_EQ(labels[1].style, 11);
  EXPECT_EQ(labels[2].style, 12);
  // The first label sits half a unit right of and above xwMmin 0, ywMmin 100.
  EXPECT_FLOAT_EQ(labels[0].x, 100.5f);
  EXPECT_FLOAT_EQ(labels[0].y, 100.5f);
  EXPECT_FLOAT_EQ(labels[1].y, 80.5f) << "labels after the first sit 20 px lower";
  FCvAlt = 3.2808399f;
  // 1449 × 3.2808 ≈ 4754 and 1450 × 3.2808 ≈ 4757 both round to 48 hundreds.
  EXPECT_EQ(plan_TP_labels()[0].text, "S:48-48") << "in feet";
}

TEST_F(task_layers_test, LastTurnpointIsTheFinishEvenAloneAfterTheStart) {
  task(3);
  const auto labels = plan_TP_labels();
  EXPECT_EQ(labels[1].text, "F:0-100");
}

// Three zones of three points at y 50 share a drift of (2, -1) per second.
TEST_F(task_layers_test, WeatherZonesDriftAndTheCurrentOneStandsOut) {
  WZCount = 3;
  for (int i = 0; i < 3; ++i) {
    WZPointCount[i] = 3;
    for (int j = 0; j < 3; ++j) WZpp[i][j][0] = 100.0f * j, WZpp[i][j][1] = 50.0f;
    WZ_Vx[i] = 2.0f, WZ_Vy[i] = -1.0f;
  }
  ColWXZ[0] = 0.5f, ColWXZ[1] = 0.75f, ColWXZ[2] = 1.0f;
  CondorStartTime = 1000.0f;
  CurWZ = 2.0f;
  map_shapes s = plan_WXZ();
  ASSERT_EQ(s.size(), 2u) << "zone 0 is the base weather";
  EXPECT_FLOAT_EQ(s[0].points[1].x, 100.0f) << "no drift while the track is empty";

  // The newest track time is 10 s after CondorStartTime, so each point drifts by (20, -10): x 100
  // becomes 120 and y 50 becomes 40.
  ntrj = 1;
  pptrj[0][trj_time] = 1010.0f;
  FPLInfoBox = 1;
  s = plan_WXZ();
  EXPECT_FLOAT_EQ(s[0].points[1].x, 120.0f);
  EXPECT_FLOAT_EQ(s[0].points[1].y, 40.0f);
  EXPECT_EQ(s[0].kind, shape_kind::line_loop);
  EXPECT_FLOAT_EQ(s[0].width, 6.0f);
  EXPECT_FLOAT_EQ(s[0].points[0].colour.a, 0.25f);
  EXPECT_EQ(s[0].stipple, solid_line);
  EXPECT_FLOAT_EQ(s[1].width, 8.0f);
  EXPECT_FLOAT_EQ(s[1].points[0].colour.a, 1.0f);
  EXPECT_EQ(s[1].stipple, current_zone_stipple);
  // Without the info box the current zone keeps its width but loses the stipple and is drawn at
  // 0.75 alpha.
  FPLInfoBox = 0;
  s = plan_WXZ();
  EXPECT_FLOAT_EQ(s[1].points[0].colour.a, 0.75f);
  EXPECT_EQ(s[1].stipple, solid_line);
}

} // namespace
