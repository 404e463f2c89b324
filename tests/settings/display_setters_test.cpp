/*
 * Checks the setters that write display and landing-zone settings into shared global records. Most
 * setters store their argument in one record field. The window-size setter keeps a full-screen
 * marker, the airspace-check setter refuses without an airspace file, and the class switch changes
 * what get_use reports. SetUp clears the records and builds ten selected zones whose classes cycle
 * 0 to 4, so each class holds two zones. message_capture collects the message boxes and log lines
 * that the tests count.
 */
#include "settings/display_setters.h"

#include "airspace/airspace_records.h"
#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "support/program_state.h"
#include "terrain/landing_zones.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

class display_setters_test : public ::testing::Test {
protected:
  void SetUp() override {
    quenth00 = {};
    quenth02 = {};
    loca00 = {};
    as0003 = {};
    as000c = {};
    lz0000 = {};
    cmndta001.qfr = false;
    // Ten zones, two of each class, all selected.
    lz0000.nb_lnd = 10;
    // Zones fill indices 1 to 10 and apt[0] stays cleared. The class is (n-1)%5, so zone 1 gets
    // class 0, zone 5 gets class 4 and zone 6 gets class 0 again.
    for (int n = 1; n <= 10; ++n) {
      airport& a = lz0000.apt[static_cast<std::size_t>(n)];
      a.dif = (n - 1) % 5;
      a.sel = true;
      a.nam = "Field " + std::to_string(n) + "   ";
    }
  }

  // The -1 fill would show any slot get_use left unwritten. The class array is read but thrown
  // away.
  static std::vector<int> selections() {
    std::vector<int> sel(static_cast<std::size_t>(lz0000.nb_lnd), -1);
    std::array<int, 5> use{};
    get_use(sel, use);
    return sel;
  }

  message_capture messages;
};

TEST_F(display_setters_test, EachSetterWritesItsRecord) {
  set_show_paths(1);
  EXPECT_TRUE(quenth00.qshodeg);
  set_show_paths(2); // not a flag: nothing changes
  EXPECT_TRUE(quenth00.qshodeg);
  set_show_paths(0);
  EXPECT_FALSE(quenth00.qshodeg);

  set_relsha(2);
  set_tez(7);
  set_fcoeff(0.85f);
  set_dismap(1);
  set_as_show(3);
  set_show_fpl(1);
  set_win_pos(40, 60);
  EXPECT_EQ(quenth00.nrelsha, 2);
  EXPECT_TRUE(quenth00.qtez);
  EXPECT_EQ(loca00.fcoeff, 0.85f);
  EXPECT_EQ(quenth00.displaymap, 1);
  EXPECT_TRUE(as0003.qshowas);
  EXPECT_TRUE(as0003.qfplinfobox);
  EXPECT_EQ(quenth02.wpos_x, 40);
  EXPECT_EQ(quenth02.wpos_y, 60);

  // Any non-zero value counts as on: 5 returns 1, while 0 returns 0 and clears the flag.
  EXPECT_EQ(set_drawgrid(5), 1);
  EXPECT_EQ(set_drawgrid(0), 0);
  EXPECT_FALSE(quenth00.qdrawgrid);

  // loca02 is not cleared in SetUp, so these values come from this call alone.
  report_dim(20000, 10000);
  EXPECT_EQ(loca02.npt_mx, 20000);
  EXPECT_EQ(loca02.ndeg_mx, 10000);
}

TEST_F(display_setters_test, AFullScreenWindowKeepsItsChoice) {
  set_window_size(1200, 900);
  EXPECT_EQ(quenth02.wsize_x, 1200);
  EXPECT_EQ(quenth02.wsize_y, 900);
  // The reshape of a full-screen window reports the screen size: saving it would lose full screen.
  quenth02.wsize_x = quenth02.wsize_y = -1;
  // Once both sizes hold -1, a later size report leaves them at -1.
  set_window_size(1920, 1080);
  EXPECT_EQ(quenth02.wsize_x, -1);
  EXPECT_EQ(quenth02.wsize_y, -1);
}

// set_as_chk takes its argument by reference and writes -1 back when it refuses. Here that happens
// because aspfile is empty.
TEST_F(display_setters_test, AirspaceCheckingNeedsAFile) {
  int v = 1;
  set_as_chk(v);
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(as0003.qcheckas);
  EXPECT_FALSE(as0003.qcheckas_trj);
  auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, "info");
  EXPECT_NE(boxes[0].text.find("Airspace : no file selected"), std::string::npos);

  // Once aspfile holds a path, the request goes through and no further box is shown.
  as000c.aspfile = "C:\\Condor3\\Landscapes\\Demo\\Demo.air";
  v = 1;
  set_as_chk(v);
  EXPECT_EQ(v, 1);
  EXPECT_TRUE(as0003.qcheckas);
  EXPECT_TRUE(as0003.qcheckas_trj);
  v = 0;
  set_as_chk(v);
  EXPECT_FALSE(as0003.qcheckas_trj);
  EXPECT_EQ(messages.boxes().size(), 1u);
}

TEST_F(display_setters_test, ClassSwitchAndSelections) {
  set_use(3, 0);
  EXPECT_FALSE(lz0000.quse[3]);
  std::vector<int> sel(10);
  std::array<int, 5> use{};
  get_use(sel, use);
  // Zones 4 and 9 have class (4-1)%5 = 3 and (9-1)%5 = 3, so only slots 3 and 8 drop to 0.
  EXPECT_EQ(sel, (std::vector<int>{1, 1, 1, 0, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(use, (std::array<int, 5>{1, 1, 1, 0, 1}));

  // Index 3 addresses apt[4], one past the index, as the selection slots do.
  set_apt_sel(3, 1); // zone 4, class 3
  EXPECT_TRUE(lz0000.apt[4].sel);

  // A short output keeps to its size.
  std::vector<int> few(3, -1);
  // get_use writes only as many slots as the output holds.
  get_use(few, use);
  EXPECT_EQ(few, (std::vector<int>{1, 1, 1}));
}

// Index 10 is one past the last zone, because index i addresses zone i+1. Each rejected call logs
// one line, four for zones and three for classes, and changes nothing.
TEST_F(display_setters_test, IndicesOutsideTheTableAreIgnored) {
  const lz0000_t before = lz0000;
  for (int i : {-1, 10, 2000, 5000}) set_apt_sel(i, 0);
  for (int c : {-1, 5, 100}) set_use(c, 0);
  EXPECT_EQ(selections(), std::vector<int>(10, 1));
  EXPECT_EQ(lz0000.quse, before.quse);
  EXPECT_EQ(messages.logged("set_apt_sel: no landing zone"), 4);
  EXPECT_EQ(messages.logged("set_use: no landing class"), 3);
}

} // namespace
