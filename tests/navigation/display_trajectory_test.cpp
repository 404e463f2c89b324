// The display trajectory, its live values, the thermal view switch, the
// glider point's derived values and the summary line.
#include "navigation/display_trajectory.h"

#include "navigation/flight_summary.h"
#include "settings/settings_records.h"
#include "settings/wind.h"
#include "simulator/glider_records.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/flight_hooks.h"
#include "state/map_view.h"
#include "state/reach_generation.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "support/program_state.h"
#include "support/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each text handed to the set-message hook installed in SetUp lands here, so the thermal test can
// compare the exact messages the view switch sends.
std::vector<std::string> messages;
// Counts calls of the set-view-message hook. The thermal test expects exactly one, when circling
// ends and the saved view comes back.
int view_messages = 0;

class display_trajectory_test : public ::testing::Test {
protected:
  // upd_trj and update_baro_data read and write shared globals, so the display and start-up state
  // are reset before every test. xbaro starts at 0 here, and the shown-point test checks that the
  // first fix changes it.
  void SetUp() override {
    reset_flight_display();
    reset_startup_state();
    PresetView = 2;
    zoomf = 1.0f;
    LockView = 1;
    xbaro = 0;
    messages.clear();
    view_messages = 0;
    set_set_message_hook([](int, std::string_view text) { messages.emplace_back(text); });
    set_set_view_msg_hook([] { ++view_messages; });
    // The trace printed by the code under test is captured, and TearDown writes it to stderr only
    // when the test has failed.
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(out.c_str(), stderr);
    // Both hooks are cleared so that lambdas writing into this file's globals do not outlive the
    // fixture.
    set_set_message_hook(nullptr);
    set_set_view_msg_hook(nullptr);
    // The thermal test sets AutoThermMode to 10 and SetUp does not touch it, so it is switched off
    // here for the following tests.
    AutoThermMode = 0;
  }

  // Slot 0 of the live record is the time and slots 1 to 3 are x, y and z. The target and summary
  // records are passed empty.
  static void add(float t, float x, float y = 0.0f, float z = 1000.0f) {
    live_record pp{};
    pp[0] = t, pp[1] = x, pp[2] = y, pp[3] = z;
    upd_trj(pp, {}, {});
  }
};

// The trajectory is filled to capacity with times 0, 1, 2 and so on, so one more point has to push
// out the oldest. NPla set to 10 must come back as 9, because every stored index moves down with
// the points.
TEST_F(display_trajectory_test, AFullTrajectoryDropsItsOldestPointAndIndicesFollow) {
  ntrj = trj_capacity;
  for (int i = 0; i < trj_capacity; ++i) pptrj[static_cast<std::size_t>(i)][trj_time] = static_cast<float>(i);
  NPla = 10;
  xbaro = 1; // the barogram cursor holds that point
  N_TRch = 0;
  add(30000.0f, 5.0f);
  EXPECT_EQ(ntrj, trj_capacity);
  EXPECT_EQ(pptrj[0][trj_time], 1.0f);
  EXPECT_EQ(pptrj[trj_capacity - 1][trj_time], 30000.0f);
  EXPECT_EQ(pptrj[trj_capacity - 1][trj_x], 5.0f);
  EXPECT_EQ(NPla, 9) << "the shown point stays the same point";
  EXPECT_EQ(N_TRch, 0);
  EXPECT_TRUE(std::is_sorted(pptrj.begin(), pptrj.end(),
                             [](const trajectory_point& a, const trajectory_point& b) { return a[0] <= b[0]; }));
  // The newest point has no later neighbour, so its speed is taken back to the point before it: x
  // 5 minus 0, over its time up to 30000 s.
  update_baro_data(trj_capacity - 1);
  EXPECT_FLOAT_EQ(VPla_mps, 5.0f / (30000.0f - 19999.0f)) << "differences over increasing times";
}

// Of the times 10, 11, 12, 12 and 11, the second 12 and the final 11 are not later than the newest
// point, so each overwrites it. That leaves three points, the last with x 30 and the live mark.
TEST_F(display_trajectory_test, AFixNotLaterOverwritesTheNewestPoint) {
  add(10, 0);
  add(11, 10);
  add(12, 20);
  add(12, 25);
  add(11, 30);
  EXPECT_EQ(ntrj, 3);
  EXPECT_EQ(pptrj[2][trj_x], 30.0f);
  EXPECT_EQ(pptrj[2][trj_mark], trj_live_mark);
}

// With GotUDP set, the record's own slots are taken as they are: vertical speed from slot 5, glide
// ratio from slot 7, wind from slots 12 to 15. The summary's d[11] and d[12] become the airspace
// distances. The expected 1380 is ZRch 1500 less d[9] 120, and ZTrg is the third value of the
// target record.
TEST_F(display_trajectory_test, LiveValuesWithAndWithoutTelemetry) {
  live_record pp{};
  pp[0] = 100, pp[5] = -1.5f, pp[6] = 90, pp[7] = 35, pp[12] = 2, pp[13] = -3, pp[14] = 13, pp[15] = 250;
  pp[21] = 95;
  summary_record d{};
  d[11] = -4.0e7f, d[12] = -4.0e7f, d[9] = 120;
  ZRch = 1500.0f;
  Next_WP = 3;
  GotUDP = 1;
  upd_trj(pp, {1, 2, 3}, d);
  EXPECT_EQ(GR_Inst, 35.0f);
  EXPECT_EQ(Wy30, -3.0f);
  EXPECT_EQ(WDI30_0, 250.0f);
  EXPECT_EQ(pptrj[0][trj_vz], -1.5f);
  EXPECT_EQ(AS_hdist, -4.0e7f);
  EXPECT_EQ(AS_vdist, -4.0e7f);
  EXPECT_EQ(z_NxtWP_LD, 1380.0f);
  EXPECT_EQ(Tgt_WP, 3);
  EXPECT_EQ(ZTrg, 3.0f);

  // A later record brings direction 260, yet WDI30_0 keeps its first value of 250.
  pp[0] = 101, pp[15] = 260;
  upd_trj(pp, {}, d);
  EXPECT_EQ(WDI30_0, 250.0f) << "the first direction received stays";

  // Without telemetry, values come from the glider's own motion. GR_Inst is speed over sink, 30 /
  // 2 = 15, the wind is zeroed, Vv_CPla takes VPla, and the stored vertical speed is VzPla.
  GotUDP = 0;
  VzPla = -2.0f, VPla_mps = 30.0f, VPla = 108.0f;
  pp[0] = 102;
  upd_trj(pp, {}, d);
  EXPECT_EQ(GR_Inst, 15.0f);
  EXPECT_EQ(Wx30, 0.0f);
  EXPECT_EQ(Wy30, 0.0f);
  EXPECT_EQ(Vv_CPla, 108.0f);
  EXPECT_EQ(pptrj[2][trj_vz], -2.0f);
  // A positive VzPla means the glider is climbing, so there is no glide ratio and GR_Inst gets the
  // glide_ratio_none marker.
  VzPla = 0.5f;
  pp[0] = 103;
  upd_trj(pp, {}, d);
  EXPECT_EQ(GR_Inst, glide_ratio_none);
}

// With AutoThermMode 10 and WeAreTurning set, the second point switches to the thermal view. The
// zoom resets to 1.0, view 2 is saved in PresetViewOld, and one message is sent.
TEST_F(display_trajectory_test, CirclingSwitchesToTheThermalViewOnceAndBack) {
  AutoThermMode = 10;
  CenterTherm = 0;
  PresetView = 2;
  zoomf = 2.5f;
  WeAreTurning = 1;
  add(1, 0);
  add(2, 0);
  EXPECT_EQ(PresetView, thermal_view);
  EXPECT_EQ(zoomf, 1.0f);
  EXPECT_EQ(PresetViewOld, 2);
  EXPECT_EQ(messages, std::vector<std::string>{"View=Auto Thermal"});

  // The pilot picks view 3 while circling: it lasts AutoThermMode seconds.
  PresetView = 3;
  // The pilot's view is kept while no more than AutoThermMode seconds have passed since
  // AutoThermTime. At 105 s, 5 s after 100, view 3 stays. At 111 s, 11 s after, the thermal view
  // returns with ZoomfTherm 1.5 and a second message.
  AutoThermTime = 100.0f;
  CurrentTime = 105.0f;
  add(3, 0);
  EXPECT_EQ(PresetView, 3);
  CurrentTime = 111.0f;
  ZoomfTherm = 1.5f;
  add(4, 0);
  EXPECT_EQ(PresetView, thermal_view);
  EXPECT_EQ(zoomf, 1.5f);
  EXPECT_EQ(messages.size(), 2u);

  // When turning stops, the saved view 2 and zoom 2.5 come back, AutoThermActive is cleared, and
  // the view-message hook fires once.
  WeAreTurning = 0;
  add(5, 0);
  EXPECT_EQ(PresetView, 2);
  EXPECT_EQ(zoomf, 2.5f);
  EXPECT_EQ(AutoThermActive, 0);
  EXPECT_EQ(view_messages, 1);
}

TEST_F(display_trajectory_test, DerivedValuesOfAPoint) {
  add(10, 0, 0, 1000);
  add(12, 0, 40, 1010);
  add(14, 30, 80, 1000);
  // Each row resets the outputs to 99 first, so rows expecting zero prove that the call really
  // wrote them.
  struct baro_case {
    int index;
    float vpla_mps, vzpla, hdg;
  };
  // Index 1 takes the central difference over 14 - 10 = 4 s: hypot(30, 80) / 4 = 21.36 m/s, with
  // heading minus atan(30/80) in degrees. The newest point uses the 2 s back to index 1: 50 / 2 =
  // 25 m/s, sink (1000 - 1010) / 2 = -5, heading minus atan(30/40).
  const baro_case cases[] = {
      {0, 0, 0, 0},                     // the first point has no difference
      {3, 0, 0, 0},                     // beyond the newest point
      {-1, 0, 0, 0},
      {1, 21.360009f, 0.0f, -20.556045f}, // central: (30, 80) over 4 s
      {2, 25.0f, -5.0f, -36.869898f},     // the newest: (30, 40) over 2 s
  };
  for (const baro_case& c : cases) {
    VPla_mps = VzPla = HdgPla = 99.0f;
    update_baro_data(c.index);
    EXPECT_NEAR(VPla_mps, c.vpla_mps, 1e-4f) << c.index;
    EXPECT_NEAR(VPla, 3.6f * c.vpla_mps, 1e-3f) << c.index;
    EXPECT_NEAR(VzPla, c.vzpla, 1e-4f) << c.index;
    EXPECT_NEAR(HdgPla, c.hdg, 1e-3f) << c.index;
  }
  // update_baro_data also makes the chosen point the shown one, setting NPla and the position to
  // it.
  update_baro_data(1);
  EXPECT_EQ(NPla, 1);
  EXPECT_EQ(YPla, 40.0f);
}

// The side bar and the glider show the newest fix from the first one on,
// unless the barogram cursor holds an older point.
TEST_F(display_trajectory_test, TheShownPointFollowsTheNewestFix) {
  // With reach_generation 0 no reach run has published, so dd_TgtWP takes the summary record's
  // straight-line d[0].
  reach_generation = 0;
  dd_TgtWP = 0.0f;
  Next_WP = Tgt_WP = 1;
  summary_record d{};
  d[0] = 15700.0f; // to the start's aim point
  live_record pp{};
  pp[0] = 10, pp[3] = 1000;
  upd_trj(pp, {}, d);
  EXPECT_EQ(dd_TgtWP, 15700.0f) << "the straight line till a reach run gives a route";
  EXPECT_EQ(NPla, 0);
  EXPECT_EQ(ZPla, 1000.0f);
  EXPECT_NE(xbaro, 0) << "the glider is drawn";
  EXPECT_FALSE(track_known()) << "one fix: no track yet";
  add(12, 0, 40, 1010);
  EXPECT_EQ(NPla, 1);
  EXPECT_EQ(ZPla, 1010.0f);
  EXPECT_EQ(YPla, 40.0f);
  EXPECT_FLOAT_EQ(VPla_mps, 20.0f);
  // Pointing the cursor at index 0 holds the shown point there, so newer fixes do not move it.
  update_baro_data(0); // the cursor moved back
  add(14, 0, 80, 1020);
  EXPECT_EQ(NPla, 0) << "the cursor's point stays shown";
  EXPECT_EQ(ZPla, 1000.0f);
  // Once a reach run has generation 1, upd_trj leaves its route distance in dd_TgtWP.
  reach_generation = 1;
  dd_TgtWP = 20000.0f; // the route of that run
  add(16, 0, 120, 1030);
  EXPECT_EQ(dd_TgtWP, 20000.0f);
}

// Where the glider was placed elsewhere the points of its new place move
// there and the track breaks before them: no speed or heading across it.
TEST_F(display_trajectory_test, ARestartMovesThePointsAndBreaksTheTrack) {
  // The first five points lie at t 10 to 14 and x 100 to 140, i.e. 10 m/s. restart_track replaces
  // the points at 13 and 14 with x 5130 and 5140 and ground 200 and 210, and the point at 13
  // starts a new piece.
  for (int t = 10; t <= 14; ++t) add(static_cast<float>(t), 10.0f * t, 0.0f);
  restart_track({{13, 5130, 0, 200}, {14, 5140, 0, 210}});
  add(15, 5150, 0);
  ASSERT_EQ(ntrj, 6);
  EXPECT_EQ(pptrj[3][trj_x], 5130.0f);
  EXPECT_EQ(pptrj[4][trj_ground], 210.0f);
  EXPECT_TRUE(starts_track_piece(pptrj[3]));
  EXPECT_FALSE(starts_track_piece(pptrj[4]));
  EXPECT_FALSE(starts_track_piece(pptrj[5]));
  // Index 2 (x 120) may use only index 1, and index 3 only index 4. Both give 10 m/s instead of a
  // speed across the 5000 m break.
  for (int i : {2, 3, 5}) {
    update_baro_data(i);
    EXPECT_FLOAT_EQ(VPla_mps, 10.0f) << "point " << i << " keeps to its own piece";
  }
  // No point has time 99, so the point added next, at 16 s, starts a piece on its own.
  restart_track({{99, 0, 0, 0}}); // no such point: the next one starts a piece
  add(16, 9000, 0);
  EXPECT_TRUE(starts_track_piece(pptrj[6]));
  update_baro_data(6);
  EXPECT_EQ(VPla_mps, 0.0f) << "a lone point has no track";
}

// GR is written two wide, so 123 does not fit and shows as **. 38.4 rounds to 38, and 38.6 rounds
// to 39 under the French label F. The wind text appears only when a wind is set, and TE only with
// qtez.
TEST_F(display_trajectory_test, SummaryLineFormats) {
  units = units_t{};
  unitc = unitc_t{};
  loca00.sfty_h = 300.0f, loca00.sfty_g = 150.0f;
  gggpol.calage = 1.5f;
  gggmas.wmass = 120.0f;
  struct summary_case {
    float fcalc;
    bool wind, tez, french;
    std::string line;
  };
  const summary_case cases[] = {
      {5.0f, false, false, false, "MC=1.5;WB=120;GR= 5;DH=300/150 m"},
      {123.0f, false, false, false, "MC=1.5;WB=120;GR=**;DH=300/150 m"},
      {38.4f, true, true, false, "MC=1.5;WB=120;GR=38;W=15kph-270;DH=300/150 m;TE"},
      {38.6f, false, false, true, "MC=1.5;WB=120;F=39;DH=300/150 m"},
  };
  for (const summary_case& c : cases) {
    loca00.fcalc = c.fcalc;
    set_wind(c.wind ? 15.0f : 0.0f, 270.0f);
    quenth00.qtez = c.tez;
    cmndta001.qfr = c.french;
    EXPECT_EQ(summary_line(), c.line);
  }
  // These settings are shared, so they are put back for the tests that run after this one.
  cmndta001.qfr = false;
  quenth00.qtez = false;
  set_wind(0.0f, 0.0f);
}

} // namespace
