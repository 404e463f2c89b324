// The menu bar, menuselect and the airspace pop-up, on the kit's menu model
// without a display.
#include "navigation/gui/menus.h"

#include "airspace/airspace_records.h"
#include "display/map_background.h"
#include "navigation/gui/airspace_popup.h"
#include "navigation/program_start.h"
#include "platform/wkit/window.h"
#include "settings/settings_records.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/landing_zones.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace wkit = platform::wkit;

// What the replaced routines were asked to do.
std::vector<std::string> menu_calls;

// Each test starts from reset menus, display globals, layer inputs, view and layout, cleared
// records and flags, and routine slots that only append to menu_calls, so a test checks which
// routines a menu entry reached, and in what order, by comparing that log.
class menus_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_menus();
    reset_display_globals();
    reset_map_layer_inputs();
    reset_map_view();
    // With no window laid out, zoomf keeps its value and the zoom tests can compare products of
    // their factors exactly.
    reset_map_layout(); // no window laid out: nothing holds the zoom
    quenth00 = {};
    quenth01 = {};
    as000c = {};
    lz0000 = {};
    LangFR = 0;
    ShoAS = 0;
    AS_Loaded = 1;
    Computed = 0;
    PrmChng = 0;
    menu_calls.clear();
    // The slots are filled by position. change_map and wnd_dim log ReliefShading and DisplayMap
    // when they are called, so the log shows the value menuselect set just before the call.
    // show_about_box keeps its own routine, so the about box can be checked in the captured
    // messages.
    menu_routines = {
        [] { menu_calls.push_back("check_stop"); },
        [] { menu_calls.push_back("make_screenshot"); return 0; },
        [] { menu_calls.push_back("change_map " + std::to_string(ReliefShading)); },
        [] { menu_calls.push_back("get_Condor_map"); },
        [] { menu_calls.push_back("wnd_dim " + std::to_string(DisplayMap)); },
        [] { menu_calls.push_back("display_manual"); },
        show_about_box,
        [] { menu_calls.push_back("load_airspace"); },
    };
    // Routes check_menu_entry into the kit's menu model, where ticked reads the result. TearDown
    // clears it again.
    set_check_menu_entry_hook(set_menu_check);
  }
  void TearDown() override {
    // Restores the default routines and removes the hook, so no later test logs into menu_calls or
    // ticks a bar that reset_menus has already dropped.
    reset_menu_routines();
    set_check_menu_entry_hook(nullptr);
    reset_menus();
  }
  // Looks through the five submenus in turn and skips separators. It returns the first item with
  // that id, or nullptr. Callers dereference the result, so the id must be in one of the built
  // menus.
  static const wkit::MenuEntry* entry(int id) {
    for (int m : {submenu0, submenu1, submenu2, submenu3, submenu4})
      for (const auto& e : wkit::menus().entries(m))
        if (e.kind == wkit::MenuEntry::Kind::item && e.id == id) return &e;
    return nullptr;
  }
  // The check state is read through the top bar handle, not through the submenu that holds the
  // item.
  static bool ticked(int id) { return wkit::menus().is_checked(topmenu0, id); }
  // Writes dialogs.txt into the capture folder. The cases below give one line per dialog the menu
  // action opens, used in order: "ok", "cancel" or "text <path>".
  void script(const std::string& lines) const { messages.folder().write("dialogs.txt", lines); }

  message_capture messages;
};

TEST_F(menus_test, BarInBothLanguagesWithTicksFromTheFlags) {
  // The flags are set before define_menus because the ticks are taken from them when the bar is
  // built.
  ReliefShading = 2, DisplayMap = 3, ShoCIR = 1, ShoGGR = 2, ShoPRF = 0, ShoAS = 1;
  define_menus();
  const auto& bar = wkit::menus().entries(topmenu0);
  ASSERT_EQ(bar.size(), 5u);
  const char* titles[] = {"File", "Setup", "Display", "Nav.", "Help"};
  // The bar order does not follow the handle numbers. File is submenu0, then Setup submenu4,
  // Display submenu2, Nav. submenu1 and Help submenu3.
  const int handles[] = {submenu0, submenu4, submenu2, submenu1, submenu3};
  for (std::size_t m = 0; m < 5; ++m) {
    EXPECT_EQ(bar[m].kind, wkit::MenuEntry::Kind::submenu);
    EXPECT_EQ(bar[m].text, titles[m]);
    EXPECT_EQ(bar[m].submenu, handles[m]);
  }
  // Every table entry in place, separators with their id.
  for (std::size_t m = 0; m < 5; ++m) {
    const auto& table = menu_bar_texts()[m].entries;
    const auto& made = wkit::menus().entries(handles[m]);
    ASSERT_EQ(made.size(), table.size()) << titles[m];
    for (std::size_t k = 0; k < table.size(); ++k) {
      EXPECT_EQ(made[k].id, table[k].id);
      // A separator is known only by its menu_separator id, both in the table and in the built
      // entry. Only items have their English text compared.
      EXPECT_EQ(made[k].kind == wkit::MenuEntry::Kind::separator, table[k].id == menu_separator);
      if (table[k].id != menu_separator) {
        EXPECT_EQ(made[k].text, table[k].en);
      }
    }
  }
  EXPECT_EQ(entry(312)->text, "Glide ratio required [G]");
  const struct {
    int id;
    bool ticked;
  } ticks[] = {{314, false}, {308, false}, {313, true}, {319, false}, {301, false}, {302, false},
               {303, true},  {311, true},  {312, true}, {317, false}, {309, true},  {315, false}};
  for (const auto& t : ticks) EXPECT_EQ(entry(t.id)->checked, t.ticked) << t.id;

  // The bar is dropped before it is defined again, so the French texts are built from scratch.
  reset_menus();
  LangFR = 1, ShoAS = 0, DisplayMap = 1;
  define_menus();
  const auto& fr = wkit::menus().entries(topmenu0);
  EXPECT_EQ(fr[0].text, "Fichier");
  EXPECT_EQ(fr[1].text, "Config.");
  EXPECT_EQ(fr[2].text, "Affichage");
  EXPECT_EQ(entry(604)->text, "Aff. TP pr\xE9" "c   ");
  EXPECT_EQ(entry(509)->text, "Enregistrer liste s\xE9l. ZA");
  EXPECT_EQ(entry(104)->text, "Capture d'\xE9" "cran [F8]...");
  EXPECT_FALSE(entry(309)->checked);
  EXPECT_TRUE(entry(301)->checked);
}

TEST_F(menus_test, CheckMarksFollowTheHookOnlyWithABar) {
  // Before define_menus, topmenu0 is still 0 and the call must return without effect.
  check_menu_entry(menu_show_airspace, 1); // no bar: nothing to tick, nothing breaks
  EXPECT_EQ(topmenu0, 0);
  define_menus();
  check_menu_entry(menu_show_airspace, 1);
  EXPECT_TRUE(ticked(menu_show_airspace));
  for (int kind : {menu_map_relief, menu_map_sun}) {
    check_menu_entry(kind, 1);
    EXPECT_TRUE(ticked(kind));
    check_menu_entry(kind, 0);
    EXPECT_FALSE(ticked(kind));
  }
}

TEST_F(menus_test, LayoutAndMapKindEntriesActOnlyOnAChange) {
  DisplayMap = 3, ReliefShading = 1, WindSpeed = 0.0f;
  define_menus();
  // Trace: 303 matches DisplayMap 3, so nothing is logged. 301 logs "wnd_dim 1" and stores 1 in
  // quenth00.displaymap. The second 301 logs nothing, and 302 logs "wnd_dim 2".
  menuselect(0, topmenu0, 303); // ticked already
  menuselect(0, topmenu0, 301);
  EXPECT_EQ(DisplayMap, 1);
  EXPECT_EQ(quenth00.displaymap, 1);
  EXPECT_TRUE(ticked(301));
  EXPECT_FALSE(ticked(303));
  menuselect(0, topmenu0, 301);
  menuselect(0, topmenu0, 302);

  // Relief is already current and wind is refused at WindSpeed 0, so neither logs. At 12 the wind
  // entry logs "change_map 2" once, and the repeat logs nothing. Condor then logs 0 and sun logs
  // 3, the ReliefShading each one set.
  menuselect(0, topmenu0, menu_map_relief); // shown already
  menuselect(0, topmenu0, menu_map_wind);   // no wind
  WindSpeed = 12.0f;
  menuselect(0, topmenu0, menu_map_wind);
  menuselect(0, topmenu0, menu_map_wind);
  menuselect(0, topmenu0, menu_map_condor);
  menuselect(0, topmenu0, menu_map_sun);
  EXPECT_EQ(menu_calls, (std::vector<std::string>{"wnd_dim 1", "wnd_dim 2", "change_map 2", "change_map 0",
                                             "change_map 3"}));
}

TEST_F(menus_test, ZoomFilesAndOtherEntries) {
  define_menus();
  const float z0 = zoomf;
  // 315 multiplies zoomf by 1.1111111 and 316 by 0.9, so one of each leaves z0 times their
  // product.
  menuselect(0, topmenu0, 315);
  EXPECT_FLOAT_EQ(zoomf, z0 * 1.1111111f);
  menuselect(0, topmenu0, 316);
  EXPECT_FLOAT_EQ(zoomf, z0 * 1.1111111f * 0.9f);

  // 504 saves the settings file (here without its template: an error box);
  // 505 asks for a name first.
  script("ok\ncancel\nok\n");
  // stdout is captured for the write_conf trace: 504 writes with 0, and 505 writes with 1 after
  // its save_file dialog.
  testing::internal::CaptureStdout();
  menuselect(0, topmenu0, 504);
  menuselect(0, topmenu0, 505);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("write_conf 0\n"), std::string::npos);
  EXPECT_NE(out.find("write_conf 1\n"), std::string::npos);
  auto boxes = messages.boxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].kind, "save_file");

  // 506: after the load, the display takes the selection and class flags.
  lz0000.nb_lnd = 2;
  lz0000.apt[1].sel = true;
  lz0000.quse = {true, false, true, false, false};
  script("cancel\nok\n");
  menuselect(0, topmenu0, 506);
  EXPECT_EQ(apt_sel[0], 1);
  EXPECT_EQ(apt_sel[1], 0);
  EXPECT_EQ(UseZA[1], 0);
  EXPECT_EQ(UseZA[2], 1);
  EXPECT_EQ(PrmChng, 1);

  // 507: a new airspace file; loaded at once only once a flight is set up.
  script("text /a/air.txt\ntext /b/air.txt\n");
  // With Computed 0 the path is only stored and AS_Loaded is cleared. With Computed 1 the second
  // answer also runs load_airspace, which is the first entry in the log below.
  menuselect(0, topmenu0, 507);
  EXPECT_EQ(as000c.aspfile, "/a/air.txt");
  EXPECT_EQ(AS_Loaded, 0);
  Computed = 1;
  menuselect(0, topmenu0, 507);
  EXPECT_EQ(as000c.aspfile, "/b/air.txt");

  // In order, these ids reach check_stop, make_screenshot, get_Condor_map and display_manual. 403
  // only rewrites HLPViewTime.
  menuselect(0, topmenu0, 102);
  menuselect(0, topmenu0, 104);
  menuselect(0, topmenu0, 306);
  menuselect(0, topmenu0, 402);
  EXPECT_EQ(menu_calls, (std::vector<std::string>{"load_airspace", "check_stop", "make_screenshot", "get_Condor_map",
                                             "display_manual"}));
  HLPViewTime = -30000;
  menuselect(0, topmenu0, 403);
  EXPECT_NE(HLPViewTime, -30000);
}

TEST_F(menus_test, AboutBoxAndTheExitTrace) {
  define_menus();
  testing::internal::CaptureStdout();
  // 401 prints the exit trace and opens one box. Its text is built from vers_num, numver_to_char
  // and project_web_address, and its title follows LangFR.
  menuselect(0, topmenu0, 401);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Exit menuselect\n"), std::string::npos);
  int version = 0;
  vers_num(version);
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "About...");
  EXPECT_EQ(boxes[0].text, "Brelvin\nVersion " + numver_to_char(version) + "\n" + project_web_address);
  LangFR = 1;
  menuselect(0, topmenu0, 401);
  EXPECT_EQ(messages.boxes().back().title, "A propos...");
}

// Five zones with AS_Act 0,1,0,1,0. CZ lists zones 1, 3 and 4 under the pointer, and cur_zon
// counts three of them.
class airspace_popup_test : public menus_test {
protected:
  void SetUp() override {
    menus_test::SetUp();
    init_airspace();
    AS_Nbzon = 5;
    // Zone 3's name is 80 characters followed by " : y". The pop-up keeps only the part before " :
    // " and cuts it to 63 characters, and "CTR ONE : 1500 ft" shows as "CTR ONE".
    const std::string names[] = {"Zero", "CTR ONE : 1500 ft", "Two", std::string(80, 'x') + " : y", "Four"};
    for (int n = 0; n < 5; ++n) {
      AS_Nam[static_cast<std::size_t>(n)] = names[n];
      AS_Act[n] = n % 2;
    }
    CZ[0] = 1, CZ[1] = 3, CZ[2] = 4;
    cur_zon = 3;
  }
};

TEST_F(airspace_popup_test, EntriesFromTheLastZoneToTheFirst) {
  build_airspace_popup();
  ASSERT_NE(popmenu0, 0);
  const auto& e = wkit::menus().entries(popmenu0);
  // The four actions 701 to 704 come first, split by a separator. Then the zones follow from CZ[2]
  // back to CZ[0], each with id 10000 plus the zone number and ticked from AS_Act, so zone 3 is
  // ticked and zone 4 is not.
  ASSERT_EQ(e.size(), 9u);
  EXPECT_EQ(e[0].id, 701);
  EXPECT_EQ(e[1].text, "Disable all zones");
  EXPECT_EQ(e[2].id, menu_separator);
  EXPECT_EQ(e[3].text, "Activate selected zones ");
  EXPECT_EQ(e[4].id, 704);
  EXPECT_EQ(e[6].text, "Four");
  EXPECT_EQ(e[6].id, 10004);
  EXPECT_FALSE(e[6].checked);
  EXPECT_EQ(e[7].text, std::string(63, 'x'));
  EXPECT_TRUE(e[7].checked);
  EXPECT_EQ(e[8].text, "CTR ONE");
  EXPECT_EQ(e[8].id, 10001);

  // A new pop-up replaces the old one.
  const int old = popmenu0;
  // Building again destroys the previous pop-up handle.
  build_airspace_popup();
  EXPECT_FALSE(wkit::menus().exists(old));
}

TEST_F(airspace_popup_test, EntriesActThenThePopupGoes) {
  const struct {
    int entry;
    std::vector<int> act;
    int prm;
  } cases[] = {
      {10003, {0, 1, 0, 0, 0}, 1}, {10000, {1, 1, 0, 1, 0}, 1}, {701, {1, 1, 1, 1, 1}, 1},
      {702, {0, 0, 0, 0, 0}, 1},   {703, {0, 1, 0, 1, 1}, 1},   {704, {0, 0, 0, 0, 0}, 1},
      {10005, {0, 1, 0, 1, 0}, 0}, // no such zone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Each selection changes AS_Act and destroys the pop-up, so every case restores the zones and
    // builds a new one.
    for (int n = 0; n < 5; ++n) AS_Act[n] = n % 2;
    CZ[0] = 1, CZ[1] = 3, CZ[2] = 4;
    cur_zon = 3;
    PrmChng = 0;
    build_airspace_popup();
    const int popup = popmenu0;
    menuselect(0, popup, c.entry);
    EXPECT_EQ(std::vector<int>(AS_Act, AS_Act + 5), c.act);
    EXPECT_EQ(PrmChng, c.prm);
    EXPECT_EQ(popmenu0, 0);
    EXPECT_FALSE(wkit::menus().exists(popup));
    EXPECT_EQ(cur_zon, 0);
  }
}

} // namespace
