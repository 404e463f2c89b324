/*
 * Tests cycle_wxzone: a step n of 0 or more sets my_task.qcyclewx and makes zone n modulo wzcount
 * current in CurWZ, copying its name without trailing blanks into WX_nam and its wind speed times
 * 3.6 into WindSpeed; -1 clears qcyclewx and leaves CurWZ.
 */
#include "navigation/weather_zone_stepping.h"

#include "navigation/task_progress_records.h"
#include "simulator/flight_plan_records.h"
#include "state/display_globals.h"
#include "tests/simulator/weather_zone_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class weather_zone_stepping_test : public ::testing::Test {
protected:
  void SetUp() override {
    // Clears the zone records so names and counts from earlier tests cannot leak.
    weather_zone_test::clear_zones();
  }
};

TEST_F(weather_zone_stepping_test, SteppingThroughTheZones) {
  rd_fpl_wz2.wzcount = 3;
  for (int i = 0; i < 3; ++i) {
    rd_fpl_2.wznam[i] = "Zone " + std::to_string(i) + "   ";
    rd_fpl_wz1.windspeed[i] = static_cast<float>(i + 1);
  }
  const int expected[] = {0, 1, 2, 0, 1};
  for (int step = 0; step < 5; ++step) {
    cycle_wxzone(step);
    EXPECT_TRUE(my_task.qcyclewx);
    EXPECT_EQ(CurWZ, expected[step]) << step;
    EXPECT_EQ(std::string(WX_nam), "Zone " + std::to_string(expected[step])) << step;
    EXPECT_FLOAT_EQ(WindSpeed, 3.6f * (expected[step] + 1)) << step;
  }
  cycle_wxzone(0); // starts again at the base zone
  EXPECT_EQ(CurWZ, 0);
  cycle_wxzone(1);
  cycle_wxzone(-1);
  EXPECT_FALSE(my_task.qcyclewx);
  EXPECT_EQ(CurWZ, 1); // nothing handed over
}

TEST_F(weather_zone_stepping_test, NamelessZonesShowNoName) {
  rd_fpl_wz2.wzcount = 2;
  // An empty name and one of blanks both come out as "".
  rd_fpl_2.wznam[0] = "";
  rd_fpl_2.wznam[1] = "   ";
  for (int step = 0; step < 2; ++step) {
    cycle_wxzone(step);
    EXPECT_STREQ(WX_nam, "") << step;
  }
  cycle_wxzone(-1);
}

} // namespace
