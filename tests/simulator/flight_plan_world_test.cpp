/*
 * Each flight-plan version (3, then 2), with and without an assigned area, is written by the world
 * tool and read back through read_fpl into the shared rd_fpl_*, ggg* and inst00 records, and every
 * turnpoint, glider, wind and airspace value is compared with the demo task. Since the reader
 * fills globals, the install record and the assigned-area flag are reset before each read. Version
 * 3 must carry two wind zones and the airspace count. Version 2 must carry only the base zone and
 * no disabled airspace.
 */
#include "simulator/condor_install.h"
#include "simulator/flight_plan_reader.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/task_geometry.h"

#include "tests/fixtures/world_fixture.h"
#include "tests/fixtures/message_capture.h"
#include "tools/mkworld/flight_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

// Counts only lines that begin with "AC" in column one and in capitals. A file that cannot be
// opened gives 0, because the first getline already fails.
int airspace_records(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.starts_with("AC") ? 1 : 0;
  return n;
}

TEST(FlightPlanWorld, PlansReadBackIntoTheDemoTask) {
  world_options o;
  o.condor2 = true;
  temp_world w(o);
  ASSERT_TRUE(w.ok()) << w.error();
  w.use_prefix();
  message_capture messages;

  for (int version : {3, 2}) {
    for (bool aat : {false, true}) {
      std::string error;
      ASSERT_TRUE(write_flight_plan(w.options(), version, &error, aat)) << error;
      // Cleared before each read so that install data from the previous pass cannot reach this
      // one.
      inst00 = {};
      inst00.instpath3 = "C:\\Condor3";
      // Reset so that the check against aat below proves the reader set the flag, rather than the
      // previous iteration.
      rd_fpl_6.qaat = false;
      std::ifstream in(pilot_dir(w.options(), version) / "FlightPlan.fpl", std::ios::binary);
      ASSERT_TRUE(in);
      int lines = 0, status = 0;
      read_fpl(in, "FlightPlan.fpl", true, false, false, lines, status);
      SCOPED_TRACE("version " + std::to_string(version) + (aat ? " assigned area" : ""));

      EXPECT_EQ(rd_fpl_0.fpl_vers, version);
      EXPECT_EQ(rd_fpl_2.landscape, "Demo");
      const auto& task = demo_task();
      ASSERT_EQ(rd_fpl_0.nb_wp, static_cast<int>(task.size()));
      for (std::size_t i = 0; i < task.size(); ++i) {
        const demo_turnpoint& t = task[i];
        EXPECT_EQ(rd_fpl_2.tpnam[i], t.name);
        EXPECT_NEAR(rd_fpl_1.tpx[i], t.x, 0.01f) << i;
        EXPECT_NEAR(rd_fpl_1.tpy[i], t.y, 0.01f) << i;
        EXPECT_NEAR(rd_fpl_1.tpz[i], t.z, 0.01f) << i;
        EXPECT_EQ(rd_fpl_1.tpsec[i], t.sector_type) << i;
        EXPECT_EQ(rd_fpl_1.tprad[i], t.radius) << i;
        EXPECT_EQ(rd_fpl_1.tpang[i], t.angle) << i;
        EXPECT_EQ(rd_fpl_1.tpwid[i], t.width) << i;
        EXPECT_EQ(rd_fpl_1.tphei[i], t.height) << i;
        EXPECT_EQ(rd_fpl_1.tpalt[i], t.altitude) << i;
        // The demo azimuth is in radians and the plan holds whole degrees, so 57.295776 converts
        // it before rounding: for example, 1.5708 becomes 90.
        EXPECT_EQ(rd_fpl_1.tpazi[i], std::round(t.azimuth * 57.295776f)) << i;
      }
      EXPECT_EQ(rd_fpl_0.nb_pz, 1);
      EXPECT_EQ(ggg001.glider, demo_glider);
      EXPECT_EQ(gggmas.wmass, demo_water_ballast);
      EXPECT_TRUE(rd_fpl_6.allowpda);
      EXPECT_EQ(rd_fpl_6.qaat, aat);
      EXPECT_EQ(rd_fpl_wz1.winddir[0], 270.0f);
      EXPECT_NEAR(rd_fpl_wz1.windspeed[0], demo_base_wind_speed, 0.01f);
      EXPECT_GT(rd_fpl_4.dist_tot, 0.0f);
      EXPECT_EQ(rd_fpl_0.nb_fpldesc, 3);
      if (version == 3) {
        EXPECT_EQ(rd_fpl_wz2.wzcount, 2);
        EXPECT_EQ(rd_fpl_wz2.pointcount[1], 4);
        EXPECT_GT(rd_fpl_wz1.windspeed[1], rd_fpl_wz1.windspeed[0]);
        EXPECT_GT(rd_fpl_wz1.movespeed[1], 0.0f);
        EXPECT_EQ(rd_fpl_0.last_dis_as, demo_disabled_airspace);
        // The zone count must equal the number of "AC" records in the version-3 landscape's
        // Demo.air.
        EXPECT_EQ(rd_fpl_0.nb_as_zones, airspace_records(landscape_dir(w.options(), 3) / "Demo.air"));
      } else {
        EXPECT_EQ(rd_fpl_wz2.wzcount, 1);
        EXPECT_EQ(rd_fpl_2.wznam[0], "Base");
        EXPECT_EQ(rd_fpl_0.last_dis_as, -1);
      }
    }
  }
  EXPECT_TRUE(messages.boxes().empty()); // the landscape's airspace file was found
}

} // namespace
