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
#include "terrain/terrain_records.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/navigation/flight_test_support.h"
#include "tests/navigation/flown_second.h"
#include "tests/navigation/installed_world.h"
#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/task_flight.h"
#include "tools/player/telemetry_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture world installed and its flight plan read; the player's flight.
class whole_flight : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(world.ok()) << world.error();
    ASSERT_NO_FATAL_FAILURE(flight_test::install_world(world));
    read_fpl_and_init();
    ASSERT_GT(track.size(), 2u);
  }

  message_capture messages;
  temp_world world;
  const landscape_options land;
  const wind_option wind;
  const std::vector<flight_sample> track = generate_flight(land, wind);
  static constexpr double day_start = 12 * 3600.0;
};

TEST_F(whole_flight, ThePlayersFlightThroughTheFlightComputerReachesTheFinish) {
  ASSERT_EQ(rd_fpl_0.nb_wp, 6);
  flight_test::fresh_run();
  quenth00.start_armed = true;
  GotUDP = 1;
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

// The flight as the simulator may send it: a wild fix, wild first fixes,
// a glider it moved. Within three fixes the glider is drawn where the fixes
// say and the side bar's altitude is theirs, the track never jumps (it
// breaks where the glider was moved), and the start is seen. Before, a move
// was extrapolated for the rest of the flight: the glider flew a straight
// line out of the landscape and the start was never detected.
TEST_F(whole_flight, WildAndMovedFixesThroughTheFixHistory) {
  struct played_case {
    const char* what;
    double off_from, off_to; // fixes of these seconds come off_x metres west of the flight
    double off_x;
    double settled;          // from this second on, and before off_from, fixes show as sent
  };
  const played_case cases[] = {
      {"one wild fix mid-flight", 120, 121, 8000, 121},
      {"three wild first fixes, then the flight", 0, 3, 10000, 5},
      {"the simulator moves the glider 5 km, and it stays", 0, 150, 5000, 152},
  };
  for (const played_case& c : cases) {
    SCOPED_TRACE(c.what);
    flight_test::fresh_run();
    quenth00.start_armed = true;
    GotUDP = 1;
    testing::internal::CaptureStdout(); // a few lines a fix
    double t = 0;
    int far_drawn = 0, altitude_off = 0;
    for (; t <= track.back().t && !my_task.task_started; t += 1.0) {
      const bool off = t >= c.off_from && t < c.off_to;
      flight_test::fly_second(land, wind, track, day_start, t, off ? c.off_x : 0.0);
      const flight_sample sent = sample_at(track, t);
      if (std::fabs(ZPla - static_cast<float>(sent.z)) > 0.06f) ++altitude_off;
      if (t >= c.off_from && t < c.settled) continue;
      const trajectory_point& p = pptrj[static_cast<std::size_t>(ntrj - 1)];
      const float x = mirror_x(static_cast<float>(sent.x + (off ? c.off_x : 0.0)));
      if (std::hypot(p[trj_x] - x, p[trj_y] - static_cast<float>(sent.y)) > 3.0f) ++far_drawn;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(my_task.task_started) << "the start line crossing is detected, " << t << " s flown";
    EXPECT_EQ(far_drawn, 0) << "fixes drawn elsewhere than sent, once settled";
    EXPECT_EQ(altitude_off, 0) << "side-bar altitudes other than sent";
    ASSERT_GT(ntrj, 3);
    int long_segments = 0;
    for (int i = 1; i < ntrj; ++i) {
      const trajectory_point &a = pptrj[static_cast<std::size_t>(i - 1)], &b = pptrj[static_cast<std::size_t>(i)];
      if (starts_track_piece(b)) continue; // not drawn
      const float lim = 150.0f * (b[trj_time] - a[trj_time]);
      if (std::fabs(b[trj_x] - a[trj_x]) > lim || std::fabs(b[trj_y] - a[trj_y]) > lim) ++long_segments;
    }
    EXPECT_EQ(long_segments, 0) << "segments longer than the jump limit";
  }
}

} // namespace
