/*
 * Checks the bridges that carry landing areas and summary texts into the display's fixed tables.
 * add_apt writes one slot and the counts, add_c_msg copies length-bounded texts, and
 * window_title_for builds the window title. The fixture resets the landing display and installs
 * the bridges before each test, then removes both hooks and resets the table after. The last test
 * runs the full flight set-up over a temporary world and compares each landing area with its
 * display slot.
 */
#include "navigation/gui/display_bridges.h"

#include "airspace/airspace_records.h"
#include "settings/settings_defaults.h"
#include "simulator/condor_install.h"
#include "navigation/flight_setup.h"
#include "state/display_hooks.h"
#include "state/landing_display.h"
#include "support/program_state.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/navigation/installed_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

class display_bridges_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_landing_display();
    install_display_bridges();
  }
  void TearDown() override {
    set_add_apt_hook(nullptr);
    set_add_c_msg_hook(nullptr);
    reset_landing_display(); // a full table would leave no room for the next test's markers
  }
};

// The whole display table, to see that a call changed nothing else.
std::vector<char> table_bytes() {
  // Raw bytes of every display array, so one comparison catches any changed slot.
  std::vector<char> b;
  auto add = [&](const void* p, std::size_t n) {
    const std::size_t at = b.size();
    b.resize(at + n);
    std::memcpy(b.data() + at, p, n);
  };
  add(apt_nam, sizeof apt_nam);
  add(apt_pp, sizeof apt_pp);
  add(apt_di, sizeof apt_di);
  add(apt_sel, sizeof apt_sel);
  // mkr_num[0] holds the count, which add_apt changes, so only the elements after it are compared.
  add(mkr_num + 1, sizeof mkr_num - sizeof mkr_num[0]);
  return b;
}

TEST_F(display_bridges_test, LandingAreasFillTheTable) {
  // Arguments: count, slot, label, x, y, z, then the values for apt_di and apt_sel. Slot 1 fills
  // index 1 of each array, and the count sets both nb_apt and mkr_num[0].
  add_apt(3, 1, "Demo Field (220 m)", 1500.0f, 2500.0f, 220.0f, 4, 1);
  EXPECT_EQ(nb_apt, 3);
  EXPECT_EQ(mkr_num[0], 3);
  EXPECT_STREQ(apt_nam[1], "Demo Field (220 m)");
  EXPECT_EQ(apt_pp[1][0], 1500.0f);
  EXPECT_EQ(apt_pp[1][2], 220.0f);
  EXPECT_EQ(apt_di[1], 4);
  EXPECT_EQ(apt_sel[1], 1);

  // A label over 39 characters is cut to its field.
  const std::string long_label(60, 'L');
  add_apt(3, 2, long_label, 0.0f, 0.0f, 0.0f, 0, 0);
  EXPECT_EQ(std::string(apt_nam[2]), long_label.substr(0, 39));

  // Entries from 2000 on only change the counts.
  const std::vector<char> before = table_bytes();
  // Slot 2000 is one past the table and -1 lies before it; both leave every slot as it was.
  add_apt(7, 2000, "Beyond", 1.0f, 2.0f, 3.0f, 1, 1);
  add_apt(7, -1, "Before", 1.0f, 2.0f, 3.0f, 1, 1);
  EXPECT_EQ(nb_apt, 7);
  EXPECT_EQ(mkr_num[0], 7);
  EXPECT_EQ(table_bytes(), before);

  // A count beyond the table is held to it, so drawers stay inside.
  add_apt(2500, 2400, "Far", 0.0f, 0.0f, 0.0f, 0, 0);
  EXPECT_EQ(nb_apt, 2000);
  EXPECT_EQ(table_bytes(), before);
}

TEST_F(display_bridges_test, SummaryTextsAreCutToTheirFields) {
  // The first text goes to summary and the third to TrnPath; the plan name is not checked here.
  add_c_msg("MC 1.0 / Ballast 0", "C:\\Pilots\\Flightplan.fpl", "C:\\Condor3\\Landscapes\\Demo");
  EXPECT_STREQ(summary, "MC 1.0 / Ballast 0");
  EXPECT_STREQ(TrnPath, "C:\\Condor3\\Landscapes\\Demo");

  const std::string long_summary(300, 's'), long_path(300, 'p');
  add_c_msg(long_summary, "f.fpl", long_path);
  // Held to 255 and 259 characters.
  EXPECT_EQ(std::strlen(summary), 255u);
  EXPECT_EQ(std::strlen(TrnPath), 259u);

  // A NUL ends the text as the computing side hands it over.
  add_c_msg(std::string("short\0rest", 10), "f.fpl", "");
  EXPECT_STREQ(summary, "short");
  EXPECT_STREQ(TrnPath, "");

  EXPECT_EQ(window_title_for("Flightplan.fpl"), "Brelvin Flightplan.fpl");
  const std::string title = window_title_for(std::string(400, 'n'));
  // The 400-character name is cut so the whole title is 299 characters.
  EXPECT_EQ(title.size(), 299u);
  EXPECT_TRUE(title.starts_with("Brelvin nnn"));
}

TEST_F(display_bridges_test, TheFlightSetUpsLandingAreasArrive) {
  message_capture messages;
  world_options o;
  o.condor2 = false;
  temp_world world(o);
  ASSERT_TRUE(world.ok()) << world.error();
  ASSERT_NO_FATAL_FAILURE(flight_test::install_world(world));
  as0003.qcheckas = as0003.qcheckas_trj = as0003.qshowas = false;

  // Reads the flight plan and runs the set-up that hands every landing area to add_apt.
  read_fpl_and_init();

  const int nb = lz0000.nb_lnd;
  ASSERT_GT(nb, 1);
  EXPECT_EQ(nb_apt, nb);
  EXPECT_EQ(mkr_num[0], nb);
  for (int n = 1; n <= nb; ++n) {
    SCOPED_TRACE(n);
    const airport& a = lz0000.apt[static_cast<std::size_t>(n)];
    // Landing area n, 1-based in lz0000, lands in slot n - 1. Its label is built from name and
    // elevation and cut to 39 characters.
    EXPECT_EQ(std::string(apt_nam[n - 1]), landing_area_label(a.nam, a.z).substr(0, 39));
    EXPECT_EQ(apt_pp[n - 1][0], trn001.x_scn_mx - a.x); // display X
    EXPECT_EQ(apt_pp[n - 1][1], a.y);
    EXPECT_EQ(apt_di[n - 1], a.dif);
    EXPECT_EQ(apt_sel[n - 1], a.sel ? 1 : 0);
  }
}

} // namespace
