// The player's generated flight over the fixture world, fed fix by fix (not
// in real time) through the flight computer, as the serial port and the UDP
// telemetry would bring it.
#include "navigation/flight_computer.h"
#include "navigation/task_progress_records.h"
#include "navigation/udp_telemetry.h"
#include "settings/settings_defaults.h"
#include "settings/settings_records.h"
#include "simulator/condor_install.h"
#include "simulator/flight_plan_records.h"
#include "navigation/flight_setup.h"
#include "state/flight_display.h"
#include "state/map_view.h"
#include "state/startup_state.h"
#include "support/program_state.h"
#include "support/units.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/navigation/flight_test_support.h"
#include "tests/navigation/flown_second.h"
#include "tests/navigation/installed_world.h"
#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/task_flight.h"
#include "tools/player/telemetry_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(whole_flight, ThePlayersFlightThroughTheFlightComputerReachesTheFinish) {
  message_capture messages;
  temp_world world;
  ASSERT_TRUE(world.ok()) << world.error();
  ASSERT_NO_FATAL_FAILURE(flight_test::install_world(world));
  read_fpl_and_init();
  ASSERT_EQ(rd_fpl_0.nb_wp, 6);
  flight_test::fresh_run();
  quenth00.start_armed = true;
  GotUDP = 1;

  const landscape_options land;
  const wind_option wind;
  const std::vector<flight_sample> track = generate_flight(land, wind);
  ASSERT_GT(track.size(), 2u);
  const double day_start = 12 * 3600.0;
  testing::internal::CaptureStdout(); // a few lines a fix
  int fixes = 0;
  for (double t = 0; t <= track.back().t; t += 1.0, ++fixes) flight_test::fly_second(land, wind, track, day_start, t);
  testing::internal::GetCapturedStdout();

  EXPECT_TRUE(my_task.task_started);
  EXPECT_TRUE(my_task.task_finished);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(TPOK[i], 1) << i;
  for (int i = 2; i <= 4; ++i) EXPECT_GT(my_task.tptim[i], my_task.tptim[i - 1]) << i;
  EXPECT_EQ(Next_WP, 5);
  EXPECT_EQ(Tgt_WP, 5);
  EXPECT_FLOAT_EQ(dist_to_fly, 0.0f);
  EXPECT_FLOAT_EQ(dist_flown, rd_fpl_4.dist_tot * 0.001f);
  EXPECT_GT(TaskTime, 0.0f);
  EXPECT_EQ(ntrj, std::min(fixes, trj_capacity));
  EXPECT_EQ(loca02.ntot, std::min(fixes, maxtrj));
}

} // namespace
