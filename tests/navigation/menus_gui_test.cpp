// The menu bar in the window: clicks where the kit drew the entries reach
// menuselect with their ids, and the client area keeps its size. The
// airspace pop-up over the fixture world's zones: opened by a right press,
// its zone entry inverts the zone.
#include "navigation/gui/menus.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "navigation/airspace_load.h"
#include "navigation/gui/airspace_popup.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/mouse.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "state/airspace_store.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/startup_state.h"
#include "support/program_state.h"
#include "support/units.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"
#include "tests/fixtures/message_capture.h"
#include "tools/mkworld/airspace_file.h"
#include "tools/mkworld/landscape.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/map_layer_inputs.h"
#include "tests/platform/wkit_gui_support.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using wkit_test::run_until;
using wkit_test::WindowTest;
namespace wkit = platform::wkit;

// Entry ids in the order menu_select received them; cleared in each SetUp.
std::vector<int> chosen;

// A window that draws white and hands every chosen entry to menuselect,
// keeping a record of it.
wkit::Callbacks white_window_with_menus() {
  wkit::Callbacks cb;
  cb.display = [](int w) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    wkit::swap_buffers(w);
  };
  // Records the id before forwarding it, so a test can wait on the vector's size.
  cb.menu_select = [](int w, int menu, int entry) {
    chosen.push_back(entry);
    menuselect(w, menu, entry);
  };
  return cb;
}

class menus_gui_test : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skipped base set-up leaves no window, so nothing more is prepared.
    if (IsSkipped()) return;
    reset_display_globals();
    reset_map_layer_inputs();
    reset_menus();
    chosen.clear();
    ThisWin = open(1024, 768);
    wkit::Callbacks cb = white_window_with_menus();
    wkit::set_callbacks(ThisWin, std::move(cb));
  }
  void TearDown() override {
    reset_menus();
    ThisWin = 0;
    WindowTest::TearDown();
  }
  // Each event is addressed to the current GL window's id. Motion fills the motion fields, and
  // presses and releases fill the button fields as single clicks.
  static void push_mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id, e.motion.x = x, e.motion.y = y;
    } else {
      e.button.windowID = id, e.button.button = button, e.button.x = x, e.button.y = y;
      e.button.clicks = 1;
    }
    SDL_PushEvent(&e);
  }
  // True once the kit has laid out a rectangle for that entry.
  static bool drawn(int menu, int index) {
    wkit::MenuRect r;
    return wkit::menu_entry_rect(menu, index, r);
  }
  // Opens menu `index` of the bar and clicks its entry with id `id`.
  static void pick(int bar_index, int menu, int id) {
    ASSERT_TRUE(run_until([&] { return drawn(topmenu0, bar_index); }));
    click_at(topmenu0, bar_index);
    const auto& e = wkit::menus().entries(menu);
    // If no entry has the id, k equals the entry count, no rectangle ever appears, and the wait
    // below fails.
    const int k = static_cast<int>(std::find_if(e.begin(), e.end(), [&](const auto& m) { return m.id == id; }) - e.begin());
    ASSERT_TRUE(run_until([&] { return drawn(menu, k); }));
    click_at(menu, k);
  }
  static void click_at(int menu, int index) {
    wkit::MenuRect r;
    ASSERT_TRUE(wkit::menu_entry_rect(menu, index, r));
    // The centre of the entry's rectangle. The motion comes first so the pointer is over the entry
    // when it is pressed.
    const int x = r.x + r.width / 2, y = r.y + r.height / 2;
    push_mouse(SDL_MOUSEMOTION, x, y);
    push_mouse(SDL_MOUSEBUTTONDOWN, x, y);
    push_mouse(SDL_MOUSEBUTTONUP, x, y);
  }
};

TEST_F(menus_gui_test, ClicksOnTheDrawnEntriesReachMenuselect) {
  define_menus();
  ASSERT_NE(topmenu0, 0);
  // Index 2 of the bar opens submenu2. Each pick must be delivered before the next one, because
  // its entries are then drawn again.
  pick(2, submenu2, menu_show_airspace);
  ASSERT_TRUE(run_until([] { return chosen.size() == 1; }));
  pick(2, submenu2, 311);
  ASSERT_TRUE(run_until([] { return chosen.size() == 2; }));
  EXPECT_EQ(chosen, (std::vector<int>{menu_show_airspace, 311}));

  wkit::WindowInfo info;
  ASSERT_TRUE(wkit::window_info(ThisWin, info));
  EXPECT_EQ(info.width, 1024);
  // The client area stays 1024 x 768 even though the bar has a nonzero height.
  EXPECT_EQ(info.height, 768) << "the window grew by the bar";
  EXPECT_GT(wkit::menu_bar_height(ThisWin), 0);
}

// The fixture world's Demo.air loaded over its landscape, the map filling
// the window at 100 m a pixel, the mouse handlers on the window.
class airspace_popup_gui_test : public menus_gui_test {
protected:
  static constexpr float metres_per_px = 100.0f;

  void SetUp() override {
    menus_gui_test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Only the projection matters: a 2 x 2 grid of zero heights is enough for utm_init.
    landscape_options projection; // the Demo projection; the grid itself is not read
    projection.columns = projection.rows = 2;
    std::string err;
    ASSERT_TRUE(write_trn(messages_.folder().at("demo.trn"), projection, std::vector<std::int16_t>(4), err)) << err;
    float w = 0, h = 0;
    ASSERT_EQ(utm_init(messages_.folder().at("demo.trn"), w, h), 1);
    trn001 = trn001_t{};
    // The landscape and airspace extents come from landscape_, the same options that
    // demo_airspace_text and landscape_places_of read.
    trn001.x_scn_mx = landscape_.cell * static_cast<float>(landscape_.columns);
    as0002.as_xmin = as0002.as_ymin = 0.0f;
    as0002.as_xmax = trn001.x_scn_mx;
    as0002.as_ymax = landscape_.cell * static_cast<float>(landscape_.rows);
    as0003 = as0003_t{};
    // Airspace is shown and checked with no zone disabled, and qfr false selects English before
    // init_units.
    as0003.qshowas = as0003.qcheckas = true;
    rd_fpl_0.nb_pz = 0;
    rd_fpl_5.qas_disa.fill(false);
    quendbg00 = quendbg00_t{};
    quenth00.qnav = true;
    cmndta001.qfr = false;
    init_units();
    AS_Loaded = AS_Nbzon = 0;
    ShoAS = AS_Chk = 1;
    as000c.aspfile = messages_.folder().write("Demo.air", demo_airspace_text(landscape_));
    load_airspace();
    ASSERT_EQ(AS_Loaded, 1);

    reset_map_layout();
    reset_map_view();
    reset_startup_state();
    reset_mouse_memory();
    Initialized = 1, NavAid = 1, DisplayMap = 2, PrmChng = 0;
    windowInfo = {ThisWin, 0, 0, 1024, 768};
    // The map fills the window from its left edge at 100 m a pixel, with world 0, 0 at the
    // bottom-left.
    MapLeft = 0, resol = metres_per_px, xwMmin = 0.0f, ywMmin = 0.0f;
    wkit::Callbacks cb = white_window_with_menus();
    // Motion and clicks over the map now go to the program's own mouse handlers instead of only
    // the menu record.
    cb.mouse_move = mousemove_callback;
    cb.mouse_click = mouseclick_callback;
    wkit::set_callbacks(ThisWin, std::move(cb));
  }
  void TearDown() override {
    // The pop-up is dropped before the zones it lists are released.
    drop_airspace_popup();
    release_airspace_mod();
    init_airspace();
    AS_Nbzon = AS_Loaded = 0;
    Initialized = 0;
    menus_gui_test::TearDown();
  }
  // The window pixel of a landscape place (x westward).
  int pixel_x(landscape_place p) const { return static_cast<int>(mirror_x(static_cast<float>(p.x)) / metres_per_px); }
  // Rows count from the top, so for example y 30000 m becomes 768 - 300 = 468.
  int pixel_y(landscape_place p) const { return 768 - static_cast<int>(static_cast<float>(p.y) / metres_per_px); }
  // Returns the first zone whose name contains the text, or -1.
  static int zone_named(std::string_view name) {
    for (int n = 0; n < AS_Nbzon; ++n)
      if (AS_Nam[static_cast<std::size_t>(n)].find(name) != std::string::npos) return n;
    return -1;
  }

  landscape_options landscape_;
  message_capture messages_;
};

TEST_F(airspace_popup_gui_test, RightClickOverAZoneOpensThePopupAndItsEntryInvertsTheZone) {
  const int valley = zone_named("VALLEY E");
  ASSERT_GE(valley, 0);
  const int was = AS_Act[valley];
  const landscape_place over = landscape_places_of(landscape_).valley;
  const int x = pixel_x(over), y = pixel_y(over);
  // Lets the pointer's initial report arrive first, so it cannot overwrite the position set next.
  wkit_test::run_for(100); // the pointer's own report, wherever it is, comes first
  wkit::position_cursor(ThisWin, x, y);
  // Hovering alone builds the pop-up for the zones under the pointer; no press is needed yet.
  ASSERT_TRUE(run_until([] { return popmenu0 != 0; })) << "zones under the pointer give a pop-up";
  const int popup = popmenu0;
  const auto& e = wkit::menus().entries(popup);
  const int k = static_cast<int>(std::find_if(e.begin(), e.end(), [&](const auto& m) {
                                   return m.id == popup_zone_base + valley;
                                 }) - e.begin());
  ASSERT_LT(k, static_cast<int>(e.size())) << "the valley zone is listed";
  // Each zone entry's check mark shows whether the zone is active.
  EXPECT_EQ(e[static_cast<std::size_t>(k)].checked, was != 0);

  push_mouse(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_RIGHT);
  push_mouse(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_RIGHT);
  ASSERT_TRUE(run_until([&] { return drawn(popup, k); })) << "the right press opens the pop-up";
  click_at(popup, k);
  ASSERT_TRUE(run_until([] { return !chosen.empty(); }));
  EXPECT_EQ(chosen, std::vector<int>{popup_zone_base + valley});
  // Picking the entry flips the zone's active flag, marks the parameters changed and clears
  // popmenu0.
  EXPECT_EQ(AS_Act[valley], was != 0 ? 0 : 1);
  EXPECT_EQ(PrmChng, 1);
  EXPECT_EQ(popmenu0, 0) << "the pop-up goes after its pick";
}

} // namespace
