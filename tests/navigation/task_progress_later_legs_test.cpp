// Task progress past the second leg of a racing task: the distance flown,
// left and along the current leg, the task time and both average speeds,
// against values worked out by hand from the legs' lengths and the times at
// which the turnpoints were reached.

#include "navigation/fix_history.h"
#include "navigation/flight_computer.h"
#include "navigation/task_progress.h"
#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/record_resets.h"
#include "simulator/task_geometry.h"
#include "support/units.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/navigation/flight_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

// Landscape metres: legs of 20, 15, 40, 25 and 30 km, the last to a finish
// cylinder of 500 m, so it counts 29.5 km: 129.5 km in all.
constexpr std::array<std::array<float, 2>, 7> later_legs_task = {{
    {0, 0}, {10000, 10000}, {30000, 10000}, {30000, 25000}, {70000, 25000}, {70000, 50000}, {40000, 50000}}};

class TaskProgressLaterLegs : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(quenthaler_mod::ppsec.allocate(fix_history_size));
    trace_.emplace();
    flight_test::fresh_task_run();
    units_before_ = units;
    units = units_t{};
    rd_fpl_0.nb_wp = static_cast<int>(later_legs_task.size());
    for (std::size_t i = 0; i < later_legs_task.size(); ++i) {
      auto& p = rd_fpl_1;
      p.tpx[i] = later_legs_task[i][0], p.tpy[i] = later_legs_task[i][1];
      p.tpsec[i] = tpsec_sector, p.tprad[i] = 500, p.tpang[i] = 360;
      p.tpwid[i] = 0.0f, p.tphei[i] = 10000.0f;
    }
    compute_dist();
    reset_task_progress();
  }
  void TearDown() override {
    units = units_before_;
    trace_.reset();
  }

  task_fix_values fly(float t, float x, float y) {
    store_fix(t, x, y, 1500.0f);
    my_task.condor_started = true;
    return task_step(loca02.ntot, t, x, y, 1500.0f);
  }

  // Started at 1000 s on leaving the start cylinder toward turnpoint 2;
  // turnpoint 2 reached at 2000 s, turnpoint 3 at 3000 s.
  void start_and_round_two_turnpoints() {
    fly(990, 10000, 10000);
    fly(1000, 10600, 10000);
    ASSERT_TRUE(my_task.task_started);
    fly(2000, 30000, 10000);
    ASSERT_EQ(Next_WP, 3);
    fly(3000, 30000, 25000);
    ASSERT_EQ(Next_WP, 4);
  }

  units_t units_before_;
  std::optional<testkit::captured_stdout> trace_;
};

TEST_F(TaskProgressLaterLegs, DistancesAndSpeedsOnTheThirdLeg) {
  ASSERT_FLOAT_EQ(rd_fpl_4.dist_tot, 129500.0f);
  start_and_round_two_turnpoints();
  // 10 km along the third leg (3 km beside its line) 500 s after turnpoint 3.
  const task_fix_values v = fly(3500, 40000, 28000);
  EXPECT_EQ(Next_WP, 4);
  EXPECT_NEAR(v.leg, 10000.0f, 0.5f);
  EXPECT_NEAR(v.dist_flown, 20000.0f + 15000.0f + 10000.0f, 0.5f);
  EXPECT_NEAR(v.dist_left, 129500.0f - 45000.0f, 0.5f);
  EXPECT_EQ(v.tasktime, 2500.0f);
  EXPECT_NEAR(v.ave_cur, 10.0f / (500.0f / 3600.0f), 0.01f);  // 72 km/h
  EXPECT_NEAR(v.ave_tot, 45.0f / (2500.0f / 3600.0f), 0.01f); // 64.8 km/h
}

TEST_F(TaskProgressLaterLegs, DistancesAndSpeedsOnTheFourthLegInKnots) {
  start_and_round_two_turnpoints();
  fly(5000, 70000, 25000);
  ASSERT_EQ(Next_WP, 5);
  ASSERT_EQ(my_task.tptim[4], 5000.0f);
  units.fcvv = 0.5399568f; // knots
  // 10 km along the fourth leg, 400 s after turnpoint 4.
  const task_fix_values v = fly(5400, 70000, 35000);
  EXPECT_NEAR(v.leg, 10000.0f, 0.5f);
  EXPECT_NEAR(v.dist_flown, 20000.0f + 15000.0f + 40000.0f + 10000.0f, 0.5f);
  EXPECT_NEAR(v.dist_left, 129500.0f - 85000.0f, 0.5f);
  EXPECT_EQ(v.tasktime, 4400.0f);
  EXPECT_NEAR(v.ave_cur, 90.0f * 0.5399568f, 0.01f);                         // 90 km/h
  EXPECT_NEAR(v.ave_tot, 85.0f / (4400.0f / 3600.0f) * 0.5399568f, 0.01f); // 69.5 km/h
}

} // namespace
