// The lowest altitude at which the aim point may be reached, handed to the
// display with the target (the finish glide-ratio label aims at it): the
// higher of the ground there and the turnpoint's floor, and on the final leg
// also the flight plan's finish minimum altitude. Expected values are the
// heights the rows set, picked by hand.

#include "navigation/fix_history.h"
#include "navigation/flight_computer.h"
#include "navigation/task_progress.h"
#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/record_resets.h"
#include "simulator/task_geometry.h"
#include "state/flight_display.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/navigation/flight_test_support.h"
#include "settings/wind.h"
#include "tests/terrain/terrain_window.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class FinalLegTarget : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(quenthaler_mod::ppsec.allocate(fix_history_size));
    trace_.emplace();
    flight_test::fresh_task_run();
    quenth00.start_armed = false; // the task is started by hand below
  }
  void TearDown() override {
    loca00 = loca_before_, wnd000 = wind_before_, quenth00 = quenth_before_;
    trace_.reset();
  }

  // A fix at landscape (x, y) on the final leg.
  task_fix_values final_leg_fix(float x, float y) {
    my_task.task_started = true;
    my_task.condor_started = true;
    my_task.tptim[1] = 1000.0f;
    TPOK[1] = TPOK[2] = 1;
    Next_WP = 3;
    loca02.ntot = 0;
    store_fix(2000.0f, x, y, 1500.0f);
    return task_step(loca02.ntot, 2000.0f, x, y, 1500.0f);
  }

  // Take-off, start, turnpoint 2 and the finish, cylinders of 500 m, in
  // landscape metres over flat ground.
  static void square_task() {
    const float xy[4][2] = {{2000, 2000}, {5000, 5000}, {20000, 5000}, {20000, 20000}};
    rd_fpl_0.nb_wp = 4;
    for (std::size_t i = 0; i < 4; ++i) {
      auto& p = rd_fpl_1;
      p.tpx[i] = xy[i][0], p.tpy[i] = xy[i][1];
      p.tpsec[i] = tpsec_sector, p.tprad[i] = 500, p.tpang[i] = 360;
      p.tpwid[i] = 0.0f, p.tphei[i] = 10000.0f, p.tpalt[i] = 0.0f;
    }
    compute_dist();
    reset_task_progress();
  }

  std::optional<testkit::captured_stdout> trace_;
  const loca00_t loca_before_ = loca00;
  const wnd000_t wind_before_ = wnd000;
  const quenth00_t quenth_before_ = quenth00;
};

TEST_F(FinalLegTarget, LowestAltitudeAtTheAimPoint) {
  struct row {
    const char* what;
    int next_wp;
    float ground, finishminalt, finish_floor;
    bool window_tp2; // turnpoint 2 a window 1500 m high, 400 m tall: bottom 1300 m
    float lowest;    // by hand
  };
  const row rows[] = {
      {"final leg: the finish minimum above the ground", 3, 200, 600, 0, false, 600.0f},
      {"final leg: the ground above the finish minimum", 3, 800, 600, 0, false, 800.0f},
      {"final leg: no finish minimum", 3, 200, 0, 0, false, 200.0f},
      {"final leg: the finish's own floor above the minimum", 3, 200, 600, 900, false, 900.0f},
      {"final leg: the finish's own floor below the minimum", 3, 200, 600, 450, false, 600.0f},
      {"second leg: the finish minimum is not a turnpoint's", 2, 200, 600, 0, false, 200.0f},
      {"second leg: a window's bottom", 2, 200, 600, 0, true, 1300.0f},
  };
  for (const row& r : rows) {
    terrain_test::flat_window(300, 300, r.ground);
    square_task();
    rd_fpl_4.finishminalt = r.finishminalt;
    rd_fpl_1.tpwid[3] = r.finish_floor;
    if (r.window_tp2) {
      rd_fpl_1.tpsec[2] = tpsec_window;
      rd_fpl_1.tpalt[2] = 1500.0f, rd_fpl_1.tphei[2] = 400.0f, rd_fpl_1.tpwid[2] = 2000.0f;
      reset_task_progress();
    }
    my_task.task_started = true;
    my_task.condor_started = true;
    my_task.tptim[1] = 1000.0f;
    TPOK[1] = 1;
    TPOK[2] = r.next_wp > 2 ? 1 : 0;
    Next_WP = r.next_wp;
    loca02.ntot = 0;
    // 10 km north of turnpoint 2, 10 km south of the finish: nothing counts.
    store_fix(2000.0f, 20000.0f, 10000.0f, 1500.0f);
    const task_fix_values v = task_step(loca02.ntot, 2000.0f, 20000.0f, 10000.0f, 1500.0f);
    ASSERT_EQ(Next_WP, r.next_wp) << r.what;
    EXPECT_EQ(v.pp_tgt[2], r.lowest) << r.what;
  }
}

// The height needed to the finish's aim point, 9500 m away (the near edge of
// its 500 m cylinder) due north or due east of the glider, in 5 m/s of wind
// from each direction: glide ratio 40 at 25 m/s in calm air, so over the
// ground 40 x ground speed / 25, the ground speed 25 m/s plus the wind's
// share along the glide (5 m/s from D blows 5 sin D westward, -5 cos D
// northward).
TEST_F(FinalLegTarget, HeightNeededToTheAimPointInWind) {
  terrain_test::flat_window(300, 300, 200.0f);
  square_task();
  loca00.vtrans = 25.0f, loca00.fcalc_inv = 1.0f / 40.0f;
  wnd000.qadjpolarforwind = false, wnd000.qexactwnddrift = false;
  constexpr float south_of_finish[2] = {20000.0f, 10000.0f}, west_of_finish[2] = {30000.0f, 20000.0f};
  const struct {
    const char* what;
    float from;
    const float* glider;
    float ground_speed;
  } rows[] = {
      {"north, from the north: head wind", 0, south_of_finish, 20.0f},
      {"north, from the south: tail wind", 180, south_of_finish, 30.0f},
      {"north, from the east: across", 90, south_of_finish, 25.0f},
      {"north, from the north-east", 45, south_of_finish, 21.464466f},
      {"north, from the south-west", 225, south_of_finish, 28.535534f},
      {"north, from 300 degrees", 300, south_of_finish, 22.5f},
      {"east, from the east: head wind", 90, west_of_finish, 20.0f},
      {"east, from the west: tail wind", 270, west_of_finish, 30.0f},
      {"east, from the north: across", 0, west_of_finish, 25.0f},
      {"east, from the north-east", 45, west_of_finish, 21.464466f},
      {"east, from 300 degrees", 300, west_of_finish, 29.330127f},
  };
  for (const auto& r : rows) {
    set_wind(18.0f, r.from); // 5 m/s
    const task_fix_values v = final_leg_fix(r.glider[0], r.glider[1]);
    ASSERT_FLOAT_EQ(v.dist_aim, 9500.0f) << r.what;
    EXPECT_NEAR(v.dz_aim, 9500.0f / (40.0f * r.ground_speed / 25.0f), 0.01f) << r.what;
  }
  quenth00.qwind = false;
  EXPECT_NEAR(final_leg_fix(20000.0f, 10000.0f).dz_aim, 9500.0f / 40.0f, 0.01f) << "wind not taken into account";
}

} // namespace
