// Task progress on the fixture task and on a plan of all 31 entries.
#include "navigation/task_progress.h"

#include "navigation/fix_history.h"
#include "navigation/flight_computer.h"
#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "simulator/record_resets.h"
#include "simulator/flight_plan_records.h"
#include "simulator/task_geometry.h"
#include "state/flight_display.h"
#include "tests/navigation/flight_test_support.h"
#include "tools/mkworld/flight_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A landscape point in metres, passed by value to fly and on_first_leg.
struct xy {
  float x, y;
};

class task_progress_test : public ::testing::Test {
protected:
  void SetUp() override {
    // The fix history gets its buffer before the task run is reset; if the allocation fails, the
    // ASSERT ends the test there.
    ASSERT_TRUE(quenthaler_mod::ppsec.allocate(fix_history_size));
    flight_test::fresh_task_run();
    // Standard output is captured for the whole test and written to stderr only when the test
    // failed, so the task trace shows just then.
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(out.c_str(), stderr);
  }

  // The fixture world's task.
  static void fixture_task() {
    const auto& task = demo_task();
    rd_fpl_0.nb_wp = static_cast<int>(task.size());
    for (std::size_t i = 0; i < task.size(); ++i) {
      const demo_turnpoint& t = task[i];
      auto& p = rd_fpl_1;
      // Each demo turnpoint is copied into rd_fpl_1 at the same index.
      p.tpx[i] = t.x, p.tpy[i] = t.y, p.tpz[i] = t.z, p.tpsec[i] = t.sector_type, p.tprad[i] = t.radius;
      p.tpang[i] = t.angle, p.tpwid[i] = t.width, p.tphei[i] = t.height, p.tpalt[i] = t.altitude;
      // Radians to whole degrees: 57.295776 is 180 / pi, so an azimuth of 1.5708 is stored as 90.
      p.tpazi[i] = std::round(t.azimuth * 57.295776f);
    }
    // compute_dist runs on the finished plan, then reset_task_progress, so progress starts from
    // this plan's distances.
    compute_dist();
    reset_task_progress();
  }

  // 31 entries: cylinders of 500 m every 10 km along y = 50000, the start
  // turnpoint 1 at x = 10000; the finish (30) with the given radius.
  static void full_plan(int finish_radius, int area_radius = 500) {
    rd_fpl_0.nb_wp = tp_count;
    for (int i = 0; i < tp_count; ++i) {
      auto& p = rd_fpl_1;
      const auto k = static_cast<std::size_t>(i);
      // Entry k lies at x = 10000 k, so the start (1) is at 10000 and the finish (30) at 300000.
      p.tpx[k] = 10000.0f * static_cast<float>(i), p.tpy[k] = 50000.0f;
      p.tpsec[k] = tpsec_sector, p.tprad[k] = i == 2 ? area_radius : 500, p.tpang[k] = 360;
      p.tpwid[k] = 0.0f, p.tphei[k] = 10000.0f;
    }
    // This overrides the 500 m set in the loop for the finish entry only.
    rd_fpl_1.tprad[maxtp] = finish_radius;
    compute_dist();
    reset_task_progress();
  }

  // One fix into the history (without the jump check: the steps here are
  // long) and through the task.
  task_fix_values fly(float t, xy p, float z = 1500.0f) {
    store_fix(t, p.x, p.y, z);
    // condor_started is set on each fix before task_step, which gets the history count that
    // store_fix has just raised.
    my_task.condor_started = true;
    return task_step(loca02.ntot, t, p.x, p.y, z);
  }

  // Along the first leg from the start's centre, metres (negative: behind).
  static xy on_first_leg(float d) {
    const auto& p = rd_fpl_1;
    const float l = std::hypot(p.tpx[2] - p.tpx[1], p.tpy[2] - p.tpy[1]);
    // The point d metres along the unit vector from turnpoint 1 to 2: with 1 at (0, 0) and 2 at
    // (3000, 4000), l is 5000 and d = -500 gives (-300, -400).
    return {p.tpx[1] + d * (p.tpx[2] - p.tpx[1]) / l, p.tpy[1] + d * (p.tpy[2] - p.tpy[1]) / l};
  }
};

TEST_F(task_progress_test, LineStartCountsOnLeavingItsZoneAndARestartReplacesTheTime) {
  fixture_task();
  fly(1, on_first_leg(-500));
  fly(2, on_first_leg(-300));
  EXPECT_FALSE(my_task.task_started);
  EXPECT_EQ(Next_WP, 1);
  fly(3, on_first_leg(300));
  EXPECT_TRUE(my_task.task_started);
  EXPECT_EQ(my_task.tptim[1], 3.0f);
  EXPECT_EQ(task_progress.tp_n[1], 3);
  EXPECT_EQ(TPOK[1], 1);
  EXPECT_EQ(Next_WP, 2);

  // Going back behind the line and out again at t = 5 restarts: the start time becomes 5, so the
  // task time is 0 and only the 400 m are flown.
  fly(4, on_first_leg(-200));
  const task_fix_values v = fly(5, on_first_leg(400));
  EXPECT_EQ(my_task.tptim[1], 5.0f) << "a new passage before turnpoint 2 starts again";
  EXPECT_NEAR(v.dist_flown, 400.0f, 0.5f);
  EXPECT_NEAR(v.dist_left, rd_fpl_4.dist_tot - 400.0f, 0.5f);
  EXPECT_EQ(v.tasktime, 0.0f);
}

TEST_F(task_progress_test, WindowStartNeedsSideOneThenSideTwo) {
  fixture_task();
  // The start as a window crossed northward: 1200 m +- 200 m, 1000 m wide.
  auto& p = rd_fpl_1;
  p.tpsec[1] = tpsec_window, p.tpalt[1] = 1200.0f, p.tphei[1] = 400.0f, p.tpwid[1] = 1000.0f, p.tpazi[1] = 0.0f;
  reset_task_progress();
  const xy side1{p.tpx[1], p.tpy[1] - 200}, side2{p.tpx[1], p.tpy[1] + 200}, away{p.tpx[1], p.tpy[1] - 5000};
  struct window_case {
    const char* what;
    std::vector<xy> fixes;
    bool started;
  };
  const window_case cases[] = {
      {"side 1 then side 2", {side1, side2}, true},
      {"side 2 alone", {side2, side2}, false},
      {"a test outside between", {side1, away, side2}, false},
      {"side 1 again after the outside test", {side1, away, side1, side2}, true},
  };
  // Each case starts from a fresh run and reset progress, so no crossing carries over; its fixes
  // come one second apart from t = 10 at 1200 m, inside the height band.
  for (const window_case& c : cases) {
    flight_test::fresh_run();
    reset_task_progress();
    float t = 10;
    for (const xy& f : c.fixes) fly(t++, f, 1200.0f);
    EXPECT_EQ(my_task.task_started, c.started) << c.what;
  }
}

TEST_F(task_progress_test, AnAimOffsetBeyond5000MetresAimsAtTheCentre) {
  // 4999 and 5001 straddle 5000: the glider 20 km past the finish centre aims at 304999 (15001 m
  // away) for 4999, but at the centre (20000 m away) for 5001.
  for (int radius : {4999, 5001}) {
    flight_test::fresh_run();
    full_plan(radius);
    my_task.condor_started = true;
    fly(1, {10000, 50000});
    // One advance starts the task from the fix; the loop then advances until the finish is next.
    advance_tp();
    while (Next_WP < maxtp) advance_tp();
    const xy glider{300000 + 20000, 50000};
    const task_fix_values v = fly(2, glider);
    const float expected = radius > 5000 ? 300000.0f : 300000.0f + static_cast<float>(radius);
    EXPECT_EQ(v.aim_x, expected) << radius;
    EXPECT_EQ(v.aim_y, 50000.0f) << radius;
    EXPECT_NEAR(v.dist_aim, std::fabs(glider.x - expected), 0.01f) << radius;
    EXPECT_NEAR(v.dz_aim, v.dist_aim * loca00.fcalc_inv, 0.01f) << radius;
  }
}

TEST_F(task_progress_test, AreaScoringPointMovesToTheFixThatLengthensThePathMost) {
  full_plan(500, 3000);
  rd_fpl_6.qaat = true;
  fly(1, {10000, 50000});
  fly(2, {11000, 50000});
  ASSERT_TRUE(my_task.task_started);
  fly(3, {18000, 50000}); // into the area of turnpoint 2
  ASSERT_EQ(Next_WP, 3);
  // This fix is 2900 m from the area's centre at (20000, 50000), inside its 3000 m radius.
  fly(4, {20000, 52900}); // its far edge
  fly(5, {23000, 50000});
  const task_fix_values v = fly(6, {26000, 50000});
  EXPECT_EQ(my_task.aatx[2], 20000.0f);
  EXPECT_EQ(my_task.aaty[2], 52900.0f);
  EXPECT_EQ(my_task.tptim[2], 4.0f);
  EXPECT_EQ(task_progress.tp_n[2], 4);
  // Via (20000, 52900) the path is about 10412 + 6664 = 17076 m; via the first fix in the area,
  // (18000, 50000), it would be 8000 + 8000 = 16000 m, so the far edge is kept with its time of 4.
  const float first = std::hypot(10000.0f, 2900.0f), leg = std::hypot(6000.0f, 2900.0f);
  EXPECT_NEAR(v.leg, leg, 0.01f);
  EXPECT_NEAR(v.dist_flown, first + leg, 0.01f);
}

TEST_F(task_progress_test, AdvanceAtTheLastLegResetsAndAFinishedTaskStays) {
  full_plan(500);
  fly(1, {5000, 50000});
  advance_tp();
  EXPECT_TRUE(my_task.task_started);
  EXPECT_EQ(my_task.tptim[1], 1.0f);
  while (Next_WP < maxtp) advance_tp();
  EXPECT_EQ(TPOK[29], 1);
  // Advancing with the finish already next clears the start, the turnpoint flags and their times.
  advance_tp();
  EXPECT_FALSE(my_task.task_started) << "advancing with the finish next resets";
  EXPECT_EQ(Next_WP, 1);
  EXPECT_EQ(TPOK[1], 0);
  EXPECT_EQ(my_task.tptim[1], 0.0f);

  advance_tp();
  while (Next_WP < maxtp) advance_tp();
  const task_fix_values running = fly(100, {290000, 50000});
  EXPECT_GT(running.ave_tot, 0.0f);
  // Reaching the finish centre finishes the task; time and averages then keep the values of the
  // fix before it.
  const task_fix_values last = fly(200, {300000, 50000});
  EXPECT_TRUE(my_task.task_finished);
  EXPECT_EQ(TPOK[maxtp], 1);
  EXPECT_EQ(Next_WP, maxtp);
  EXPECT_EQ(last.dist_left, 0.0f);
  EXPECT_EQ(last.dist_flown, rd_fpl_4.dist_tot);
  EXPECT_EQ(last.dz_aim, 0.0f);
  EXPECT_EQ(last.tasktime, running.tasktime) << "values freeze after the finish";
  EXPECT_EQ(last.ave_tot, running.ave_tot);
  EXPECT_EQ(last.aim_x, 300000.0f);

  const task_fix_values later = fly(300, {350000, 60000});
  EXPECT_EQ(later.tasktime, running.tasktime);
  EXPECT_EQ(later.ave_cur, running.ave_cur);
  EXPECT_EQ(later.dist_left, 0.0f);
  // Neither advance_tp nor reset_tsk undoes a finished task.
  advance_tp();
  reset_tsk();
  EXPECT_TRUE(my_task.task_finished);
  EXPECT_TRUE(my_task.task_started);
  EXPECT_EQ(TPOK[maxtp], 1);
}

TEST_F(task_progress_test, BehindTheLegsFirstPointNothingIsFlownAndNoSpeedIsNegative) {
  fixture_task();
  fly(1, on_first_leg(-11300));
  // The start is forced by hand 11300 m behind the start's centre, so the next fixes lie behind
  // the first leg's first point.
  advance_tp(); // a start by hand, far before the line
  ASSERT_TRUE(my_task.task_started);
  float t = 100.0f;
  for (const float behind : {-11200.0f, -500.0f, -1.0f}) {
    t += 100.0f;
    const task_fix_values v = fly(t, on_first_leg(behind));
    SCOPED_TRACE(behind);
    EXPECT_EQ(v.leg, 0.0f);
    EXPECT_EQ(v.dist_flown, 0.0f);
    EXPECT_EQ(v.dist_left, rd_fpl_4.dist_tot);
    EXPECT_GE(v.ave_cur, 0.0f);
    EXPECT_GE(v.ave_tot, 0.0f);
  }
  const task_fix_values ahead = fly(t + 100.0f, on_first_leg(1000));
  EXPECT_NEAR(ahead.dist_flown, 1000.0f, 0.5f);
}

TEST_F(task_progress_test, CommandsWaitForTheFirstFixAndTheArming) {
  fixture_task();
  quenth00.qarmstart = true;
  quenth00.start_armed = false;
  // Arming before the first fix has no effect.
  arm_start();
  EXPECT_FALSE(quenth00.start_armed) << "no fix yet";
  fly(1, on_first_leg(-500));
  fly(2, on_first_leg(300));
  EXPECT_FALSE(my_task.task_started) << "the start is not armed";
  arm_start();
  EXPECT_TRUE(quenth00.start_armed);
  fly(3, on_first_leg(-500));
  fly(4, on_first_leg(300));
  EXPECT_TRUE(my_task.task_started);
  reset_tsk();
  EXPECT_FALSE(my_task.task_started);
  EXPECT_FALSE(quenth00.start_armed) << "a reset disarms";
}

TEST_F(task_progress_test, NearTheStartAndHeadingIntoTheTask) {
  fixture_task();
  const auto& p = rd_fpl_1;
  // Five fixes at 2300 m, 300 m above the start's ceiling, moving from 1800 to 1400 m behind the
  // line toward it.
  for (float d = -1800; d <= -1400; d += 100) fly(d + 2000, on_first_leg(d), 2300.0f);
  EXPECT_EQ(in_start_sector(), 1) << "1.4 km behind the line and 300 m above its ceiling, heading in";
  EXPECT_EQ(p.tprad[1], 1000) << "the plan stays as it was";
  EXPECT_EQ(p.tphei[1], 2000.0f);
  // The same points flown back from 1400 to 1800 m behind, moving away from the line.
  for (float d = -1400; d >= -1800; d -= 100) fly(d + 3000, on_first_leg(d), 2300.0f);
  EXPECT_EQ(in_start_sector(), 0) << "heading away";
}

} // namespace
