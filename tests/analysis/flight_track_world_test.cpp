// The fixture world's two flight tracks read back with the fixes written.
#include "analysis/flight_track_channel.h"
#include "analysis/recorded_flight_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "tests/analysis/flight_track_test_support.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/world_fixture.h"

#include <gtest/gtest.h>

namespace {

// Builds the small fixture world, then reads both of its pilot tracks and compares the fixes with
// the ones the world writer produced.
TEST(FlightTrackWorld, TheWorldsTracksReadBack) {
  message_capture messages;
  temp_world world(small_world());
  ASSERT_TRUE(world.ok()) << world.error();
  const world_options& o = world.options();
  const std::vector<track_fix> written = demo_track_fixes(o.landscape);
  ASSERT_GT(written.size(), 2000u); // 4 fixes a second for about twelve minutes

  const struct {
    const char* name;
    int version;
    std::size_t step; // the version-2 track keeps every fourth fix
  } tracks[] = {{demo_track_v3, 3040, 1}, {demo_track_v2, 2510, 4}};
  for (const auto& t : tracks) {
    const track_read r = read_track((pilot_dir(o, 3) / t.name).string());
    // A track that keeps every step-th fix, starting from fix 0, holds the ceiling of written /
    // step records. For example, 2001 fixes with step 4 give (2001 + 3) / 4 = 501.
    ASSERT_EQ(static_cast<std::size_t>(r.nrec), (written.size() + t.step - 1) / t.step) << t.name;
    EXPECT_EQ(rd_fpl_0.fpl_vers, t.version);
    // Every 97th column is checked, which keeps the run short while still covering the whole
    // track.
    for (int col = 1; col <= r.nrec; col += 97) {
      // Column col, counted from 1, holds written fix (col - 1) * step.
      const track_fix& f = written[static_cast<std::size_t>(col - 1) * t.step];
      // Row 1 is the time in seconds of the day, so hours * 3600, within 0.01 s.
      EXPECT_NEAR(pp5_at(r.pp5, 1, col), f.hours * 3600.0, 0.01) << t.name << " " << col;
      for (int row = 2; row <= 5; ++row)
        EXPECT_FLOAT_EQ(pp5_at(r.pp5, row, col), f.values[static_cast<std::size_t>(row - 2)]) << t.name << col;
    }
    EXPECT_EQ(rd_fpl_0.nb_wp, 6);
    EXPECT_EQ(rd_fpl_2.tpnam[2], "First Saddle");
    EXPECT_EQ(rd_fpl_2.landscape, "Demo");
    EXPECT_EQ(rd_ftr_c.pilot_name, "Demo Pilot");
    EXPECT_EQ(rd_ftr_c.c_date, "160723");
    EXPECT_EQ(ggg001.glider, "Demo 18m");
    EXPECT_GT(rd_ftr_2.d_fl, 10000.0f);
  }
  // Reading the version-3 track also produces the flight-events text beside it.
  EXPECT_TRUE(std::filesystem::exists(pilot_dir(o, 3) / "DemoFlight-D18-160723-FlightEvents.txt"));
}

} // namespace
