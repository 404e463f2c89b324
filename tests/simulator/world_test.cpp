#include "simulator/airports.h"
#include "simulator/condor_install.h"
#include "simulator/condor_state.h"
#include "simulator/landscapes.h"
#include "simulator/waypoints.h"

#include "tests/fixtures/world_fixture.h"
#include "tests/fixtures/message_capture.h"
#include "tools/mkworld/airspace_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(FixtureWorld, ReadersAcceptItsAirportsAndFields) {
  fs::path root;
  {
    temp_world w;
    ASSERT_TRUE(w.ok()) << w.error();
    root = w.root();
    waypoint_arrays wp(15000);
    int nb = 0, ios = -1;
    read_apt((landscape_dir(w.options(), 3) / "Demo.apt").string(), 15000, wp, nb, ios);
    EXPECT_EQ(ios, 0);
    ASSERT_EQ(nb, 5);
    EXPECT_EQ(wp.wp_name[1], "Demo Field");
    EXPECT_EQ(wp.rwd[1], 271.0f); // 270.5 in the writer's hundredths
    EXPECT_EQ(wp.sty[1], 5);
    EXPECT_EQ(wp.elev[1], 220);
    EXPECT_NEAR(wp.lat[1], 45.211696f, 1e-5f); // GeoConvert: 32n 417840 5007000
    EXPECT_NEAR(wp.lon[1], 7.953702f, 1e-5f);

    read_cup((data_dir(w.options()) / "Outlanding.cup").string(), 15000, wp, nb, true, false, true, ios);
    EXPECT_EQ(ios, 0);
    EXPECT_EQ(nb, 13); // fifteen fields, two of them not landable
    EXPECT_FALSE(fs::exists(prefix_dir(w.options()) / "drive_c" / "Condor2"));
    EXPECT_TRUE(fs::is_symlink(prefix_dir(w.options()) / "dosdevices" / "c:"));
  }
  EXPECT_FALSE(fs::exists(root));
}

TEST(FixtureWorld, OptionsLeaveFilesOut) {
  world_options o = small_world();
  o.condor2 = true;
  o.missing = {"prefix/drive_c/Condor2/Condor.exe"};
  temp_world w(o);
  ASSERT_TRUE(w.ok()) << w.error();
  EXPECT_FALSE(fs::exists(install_dir(w.options(), 2) / "Condor.exe"));
  EXPECT_TRUE(fs::exists(install_dir(w.options(), 3) / "Condor.exe"));

  world_options outside = small_world();
  outside.missing = {"../elsewhere"};
  temp_world refused(outside);
  EXPECT_FALSE(refused.ok());
}

TEST(FixtureWorld, SimulatorReadersFindTheInstallation) {
  world_options o = small_world();
  o.log_lines = {"12:00:00 ENTERED SIMULATION AT 12:00:00"};
  temp_world w(o);
  ASSERT_TRUE(w.ok()) << w.error();
  unsetenv("USERPROFILE");
  w.use_prefix();
  message_capture messages;
  inst00 = {};
  ASSERT_EQ(check_condor_install(" "), 3);
  EXPECT_EQ(condor_running(), 1);

  keydef_cndr = {};
  EXPECT_EQ(read_controls_ini(inst00.cndrpilpath + "\\controls.ini", inst00.qc3, false, "Not mapped:", " "), 0);
  EXPECT_EQ(keydef_cndr.scnchato, 20);
  EXPECT_EQ(keydef_cndr.scnnxtp, 201);

  int n = 0;
  std::vector<std::string> defs(513), defl(513);
  read_dir(inst00.cndrinstpath + "\\Landscapes", n, defs, defl);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(defs[1], "C:\\Condor3\\Landscapes\\Demo\\Demo.trn");
  EXPECT_EQ(get_airspace_size("C:\\Condor3\\Landscapes\\Demo\\Demo.air"), demo_airspace_zones);
  EXPECT_TRUE(messages.boxes().empty());
}

} // namespace
