// The hand-over of the form to the window: lists from files and from the
// installed landscapes, a form without a simulator installation, and the
// start-up's font fallback.

#include "setup/form_records.h"
#include "simulator/condor_install.h"
#include "setup/form_window.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/setup/form_window_fixture.h"
#include "tools/mkworld/world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using form_test::window_fixture;

// Adds nothing to window_fixture, whose messages, form inputs and click helpers serve each test.
class form_create_test : public window_fixture {};

// Only a folder under Landscapes that holds a .trn of its own name counts. B has only a readme and
// C.txt is a plain file, so both are left out.
TEST_F(form_create_test, LandscapesOfAnInstallFolder) {
  const testkit::ScratchFolder sim;
  sim.write("Any Name/Landscapes/b2/b2.trn", "");
  sim.write("Any Name/Landscapes/A/A.trn", "");
  sim.write("Any Name/Landscapes/B/readme.txt", "");
  sim.write("Any Name/Landscapes/C.txt", "");
  const std::vector<std::string> want = {"A", "b2"};
  EXPECT_EQ(installed_landscapes(sim.at("Any Name"), 333), want);
  // A trailing backslash, with or without trailing blanks, gives the same list.
  EXPECT_EQ(installed_landscapes(sim.at("Any Name") + "\\", 333), want);
  EXPECT_EQ(installed_landscapes(sim.at("Any Name") + "\\  ", 333), want);
}

// There are 334 landscapes against a capacity of 333. The list keeps the first 333 in name order,
// L1000 to L1332, and logs only once that it is full.
TEST_F(form_create_test, AtMostTheCapacityOfLandscapes) {
  const testkit::ScratchFolder sim;
  for (int k = 0; k < 334; ++k) {
    const std::string n = "L" + std::to_string(1000 + k);
    sim.write("Sim/Landscapes/" + n + "/" + n + ".trn", "");
  }
  const auto names = installed_landscapes(sim.at("Sim"), 333);
  EXPECT_EQ(names.size(), 333u);
  EXPECT_EQ(names.back(), "L1332");
  EXPECT_EQ(messages.logged("list full at 333"), 1);
}

// A Landscape list in the form lists the installed simulator's landscapes by
// name (ignoring case); picking one puts its name in the box.
TEST_F(form_create_test, TheLandscapeListHoldsTheInstalledLandscapes) {
  temp_world w(small_world()); // its version 3 holds the landscape Demo
  ASSERT_TRUE(w.ok()) << w.error();
  unsetenv("USERPROFILE");
  w.use_prefix();
  inst00 = {};
  const std::filesystem::path lands = install_dir(w.options(), 3) / "Landscapes";
  for (const char* name : {"alps", "Zeta"}) {
    std::filesystem::create_directories(lands / name);
    std::ofstream(lands / name / (std::string(name) + ".trn")) << "";
  }
  std::filesystem::create_directories(lands / "NoTerrain"); // no .trn: not a landscape
  ASSERT_TRUE(open_inputs("{ Txt=Mode,one,two; Name=Mode; Type=DDL; Pos=10,100; Size=20 }\n"
                          "{ Txt=Landscape; Name=Land; Type=DDL; Pos=10,60; Size=20 }\n"))
      << form_log();
  inst00 = {};
  const int land = frmwin.inpt_ddl[1];
  EXPECT_EQ(frmwin.LndDDL, land);
  ASSERT_EQ(frmwin.ddl_nbli[land], 3);
  const std::vector<std::string> shown = {ddl_entry(land, 0), ddl_entry(land, 1), ddl_entry(land, 2)};
  // Demo comes from the world and alps and Zeta from the folders made here. The order is by name
  // ignoring case, and NoTerrain is left out because it has no .trn.
  EXPECT_EQ(shown, (std::vector<std::string>{"alps", "Demo", "Zeta"}));
  EXPECT_EQ(ddl_entry(frmwin.inpt_ddl[0], 0), "one") << "the other list keeps its own lines";

  click_input(1);
  ASSERT_EQ(frmwin.CurDDL, land);
  const auto& p = frmwin.ddl_pos;
  const int h = frmwin.inpt_pos[1][3] - frmwin.inpt_pos[1][1];
  // The point one and a half input heights above p[1] falls in the second row, as the index 1 and
  // the name Demo show.
  click(p[0] + 10, p[1] - h - h / 2); // the second row
  EXPECT_EQ(frmwin.inpt_ival[1], 1);
  EXPECT_EQ(frmwin.inpt_cval[1], "Demo");
}

TEST_F(form_create_test, NoInstallationLeavesTheLandscapeListEmpty) {
  const testkit::ScratchFolder prefix; // no registry at all
  // WINEPREFIX points at an empty folder, so there is no registry and no installation can be
  // found.
  setenv("WINEPREFIX", prefix.path().c_str(), 1);
  messages.folder().write("maps.txt", "one\ntwo\n" + std::string(40, 'x') + "\n");
  ASSERT_TRUE(open_inputs("{ Txt=Landscape; Name=Land; Type=DDL; Pos=10,60; Size=20 }\n"
                          "{ Txt=Map|file:maps.txt; Name=Map; Type=DDL; Pos=10,100; Size=20 }\n"
                          "{ Txt=Empty|file:none.txt; Name=None; Type=DDL; Pos=10,140; Size=20 }\n"
                          "{ Txt=R1; Name=R1; Type=TCK; Pos=10,180 }\n{ Txt=R2; Name=R2; Type=TCK; Pos=10,220 }\n",
                          "[Radio-buttons]\n{ Set = R1, R2 }\n"))
      << form_log();
  unsetenv("WINEPREFIX");
  bool told = false;
  for (const auto& b : messages.boxes()) told = told || b.text == "*** No Condor installation found (2 or 3) ***";
  EXPECT_TRUE(told);
  EXPECT_EQ(messages.logged("*** No Condor installation found (2 or 3) ***"), 1);
  EXPECT_EQ(frmwin.ddl_nbli[frmwin.inpt_ddl[0]], 0);
  const int map = frmwin.inpt_ddl[1];
  EXPECT_EQ(frmwin.ddl_nbli[map], 3);
  // The 40-character line of maps.txt is cut to 31 characters.
  EXPECT_EQ(frmwin.ddl_txt[map][2], std::string(31, 'x'));
  EXPECT_EQ(frmwin.inpt_txt[1], "Map");
  // The input's text is the part of Txt before the bar. It sits at index 1 in frmwin and at index
  // 2 in frmc01.
  EXPECT_EQ(frmc01.inpt_txt[2], "Map");
  // A list file that does not exist gives an empty list instead of failing the form.
  EXPECT_EQ(frmwin.ddl_nbli[frmwin.inpt_ddl[2]], 0);
  EXPECT_EQ(frmwin.rdio_set[4], 0) << "radio sets registered";
  ASSERT_EQ(frmwin.nb_butt, 2);
  // With the Landscape list empty, the button still ends the loop.
  click_button(1);
  EXPECT_TRUE(frmwin.loop_ended) << "the form still closes";
}

// With no inputs both calls return 0 and no window is made.
TEST_F(form_create_test, FormWithoutInputsHasNoWindow) {
  frm000.nb_inpt = 0;
  EXPECT_EQ(frm_create_form(), 0);
  EXPECT_EQ(frm_do_form(), 0);
}

TEST_F(form_create_test, MissingFontsFallBackToArial) {
  unsetenv("DISPLAY"); // no window: the start-up stops after the fonts and the layout
  add_inpt(1, 0, "Label", "1", {10, 10, -1, -1}, 1, 1, 5, typ_int, 0, 1, -1, -2, "");
  // The empty font name cannot be loaded, so Txt_Font falls back to arial.ttf and this is logged
  // once. The layout still measures DxI and gives a window wider than the label's x of 10.
  EXPECT_EQ(frm_start_graphics("", "Title"), 0);
  EXPECT_EQ(messages.logged("************* Txt_Font :  could not be loaded - arial.ttf selected *************"), 1);
  EXPECT_EQ(frmwin.font_name, "arial.ttf");
  EXPECT_NE(frmwin.Txt_Font, nullptr);
  EXPECT_GT(frmwin.DxI, 0);
  EXPECT_GT(setup_form::windowInfo.width, 10);
}

} // namespace
