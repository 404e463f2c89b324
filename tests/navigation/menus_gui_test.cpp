// The menu bar in the window: clicks where the kit drew the entries reach
// menuselect with their ids, and the client area keeps its size.
#include "navigation/gui/menus.h"

#include "navigation/gui/display_start.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/map_layer_inputs.h"
#include "tests/platform/wkit_gui_support.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {

using wkit_test::run_until;
using wkit_test::WindowTest;
namespace wkit = platform::wkit;

std::vector<int> chosen;

class menus_gui_test : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    reset_display_globals();
    reset_map_layer_inputs();
    reset_menus();
    chosen.clear();
    ThisWin = open(1024, 768);
    wkit::Callbacks cb;
    cb.display = [](int w) {
      glClearColor(1, 1, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      wkit::swap_buffers(w);
    };
    cb.menu_select = [](int w, int menu, int entry) {
      chosen.push_back(entry);
      menuselect(w, menu, entry);
    };
    wkit::set_callbacks(ThisWin, std::move(cb));
  }
  void TearDown() override {
    reset_menus();
    ThisWin = 0;
    WindowTest::TearDown();
  }
  static void push_mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id, e.motion.x = x, e.motion.y = y;
    } else {
      e.button.windowID = id, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
      e.button.clicks = 1;
    }
    SDL_PushEvent(&e);
  }
  static bool drawn(int menu, int index) {
    wkit::MenuRect r;
    return wkit::menu_entry_rect(menu, index, r);
  }
  // Opens menu `index` of the bar and clicks its entry with id `id`.
  static void pick(int bar_index, int menu, int id) {
    ASSERT_TRUE(run_until([&] { return drawn(topmenu0, bar_index); }));
    click_at(topmenu0, bar_index);
    const auto& e = wkit::menus().entries(menu);
    const int k = static_cast<int>(std::find_if(e.begin(), e.end(), [&](const auto& m) { return m.id == id; }) - e.begin());
    ASSERT_TRUE(run_until([&] { return drawn(menu, k); }));
    click_at(menu, k);
  }
  static void click_at(int menu, int index) {
    wkit::MenuRect r;
    ASSERT_TRUE(wkit::menu_entry_rect(menu, index, r));
    const int x = r.x + r.width / 2, y = r.y + r.height / 2;
    push_mouse(SDL_MOUSEMOTION, x, y);
    push_mouse(SDL_MOUSEBUTTONDOWN, x, y);
    push_mouse(SDL_MOUSEBUTTONUP, x, y);
  }
};

TEST_F(menus_gui_test, ClicksOnTheDrawnEntriesReachMenuselect) {
  define_menus();
  ASSERT_NE(topmenu0, 0);
  pick(2, submenu2, menu_show_airspace);
  ASSERT_TRUE(run_until([] { return chosen.size() == 1; }));
  pick(2, submenu2, 311);
  ASSERT_TRUE(run_until([] { return chosen.size() == 2; }));
  EXPECT_EQ(chosen, (std::vector<int>{menu_show_airspace, 311}));

  wkit::WindowInfo info;
  ASSERT_TRUE(wkit::window_info(ThisWin, info));
  EXPECT_EQ(info.width, 1024);
  EXPECT_EQ(info.height, 768) << "the window grew by the bar";
  EXPECT_GT(wkit::menu_bar_height(ThisWin), 0);
}

} // namespace
