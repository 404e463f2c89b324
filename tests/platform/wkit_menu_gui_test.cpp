// The menu bar and the pop-up menu of the window, driven by clicks.

#include "wkit_gui_support.h"

#include <GL/gl.h>
#include <SDL.h>

#include <utility>
#include <vector>

namespace {

using namespace wkit_test;

struct Click {
  int state, button, x, y;
};

class MenuTest : public WindowTest {
protected:
  int id = 0;
  std::vector<std::pair<int, int>> picks; // menu, entry
  std::vector<Click> map_clicks;
  std::vector<int> reshaped_heights;
  bool gl_state_kept = true;

  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    id = open(400, 300);
    wkit::Callbacks cb;
    cb.display = [this](int w) { draw(w); };
    cb.reshape = [this](int, int, int h) { reshaped_heights.push_back(h); };
    cb.mouse_click = [this](int, int state, int button, int x, int y) {
      map_clicks.push_back({state, button, x, y});
    };
    cb.menu_select = [this](int, int menu, int entry) { picks.emplace_back(menu, entry); };
    wkit::set_callbacks(id, cb);
  }

  // A frame whose GL state the menus drawn over it must leave alone.
  void draw(int w) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, 123, 45);
    glMatrixMode(GL_PROJECTION);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glEnable(GL_POLYGON_SMOOTH);
    glBindTexture(GL_TEXTURE_2D, 1);
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    glLineWidth(3);
    wkit::swap_buffers(w);
    GLint viewport[4], mode, texture, blend_src;
    GLfloat colour[4], width;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_BLEND_SRC, &blend_src);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_LINE_WIDTH, &width);
    gl_state_kept = gl_state_kept && viewport[2] == 123 && viewport[3] == 45 && mode == GL_PROJECTION &&
                    texture == 1 && blend_src == GL_ONE && glIsEnabled(GL_BLEND) &&
                    glIsEnabled(GL_POLYGON_SMOOTH) && !glIsEnabled(GL_SCISSOR_TEST) &&
                    colour[1] == 0.5f && width == 3;
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
  }

  void push_ctrl(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_LCTRL;
    e.key.keysym.sym = SDLK_LCTRL;
    SDL_PushEvent(&e);
  }

  void push_mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
      e.button.clicks = 1;
    }
    SDL_PushEvent(&e);
  }

  // A click as the mouse gives it, in window pixels.
  void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    push_mouse(SDL_MOUSEMOTION, x, y);
    push_mouse(SDL_MOUSEBUTTONDOWN, x, y, button);
    push_mouse(SDL_MOUSEBUTTONUP, x, y, button);
  }

  void click_entry(int menu, int index) {
    wkit::MenuRect r;
    ASSERT_TRUE(wkit::menu_entry_rect(menu, index, r)) << "entry " << index << " not drawn";
    click(r.x + r.width / 2, r.y + r.height / 2);
  }

  bool drawn(int menu, int index) {
    wkit::MenuRect r;
    return wkit::menu_entry_rect(menu, index, r);
  }
};

TEST_F(MenuTest, BarMenuOpensAndPicksAnEntryById) {
  auto& m = wkit::menus();
  const int bar = m.create_menu(), file = m.create_menu(), display = m.create_menu();
  m.add_item(file, "Quit", 102);
  m.add_separator(file, 999);
  m.add_item(file, "Screenshot", 104);
  m.add_item(display, "Relief", 308, true);
  m.add_submenu(bar, "File", file);
  m.add_submenu(bar, "Display", display);
  wkit::set_menu_bar(id, bar);
  const int bar_h = wkit::menu_bar_height(id);
  EXPECT_GT(bar_h, 10);
  ASSERT_TRUE(run_until([&] { return drawn(bar, 1); }));
  wkit::WindowInfo info;
  wkit::window_info(id, info);
  EXPECT_EQ(info.height, 300) << "the window grew by the bar: the client area keeps its size";
  ASSERT_FALSE(reshaped_heights.empty());
  EXPECT_EQ(reshaped_heights.back(), 300);
  int whole_w = 0, whole_h = 0;
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &whole_w, &whole_h);
  EXPECT_EQ(whole_h, 300 + bar_h) << "the client area is the window below the bar";

  click_entry(bar, 0); // File
  ASSERT_TRUE(run_until([&] { return drawn(file, 2); })) << "the File menu opened";
  click_entry(file, 2);
  ASSERT_TRUE(run_until([&] { return !picks.empty(); }));
  EXPECT_EQ(picks, (std::vector<std::pair<int, int>>{{bar, 104}}));
  EXPECT_TRUE(map_clicks.empty()) << "the map saw none of the menu clicks";
  EXPECT_TRUE(gl_state_kept);

  // Closed again: a click below the bar is the map's, in client pixels.
  run_until([&] { return !drawn(file, 2); });
  click(100, bar_h + 50);
  ASSERT_TRUE(run_until([&] { return map_clicks.size() == 2; }));
  EXPECT_EQ(map_clicks[0].state, wkit::mouse_press);
  EXPECT_EQ(map_clicks[1].state, wkit::mouse_release);
  EXPECT_EQ(map_clicks[1].y, 50);
  EXPECT_EQ(map_clicks[1].x, 100);
}

TEST_F(MenuTest, RightClickPopupPicksAnEntryAndSwallowsTheRelease) {
  auto& m = wkit::menus();
  const int popup = m.create_menu();
  m.add_item(popup, "Activate all zones", 701);
  m.add_item(popup, "Disable all zones", 702);
  m.add_separator(popup, 999);
  m.add_item(popup, "CTR Alpha", 10003, true);
  wkit::attach_popup(id, popup);
  push_ctrl(SDL_KEYDOWN);
  run_for(50);
  click(200, 150, SDL_BUTTON_RIGHT);
  ASSERT_TRUE(run_until([&] { return drawn(popup, 3); })) << "the pop-up opened";
  EXPECT_TRUE(map_clicks.empty()) << "neither the press nor the release reached the map";
  push_ctrl(SDL_KEYUP);
  run_for(50);
  EXPECT_FALSE(wkit::key_state().is_down(platform::keys::vk_lcontrol))
      << "Ctrl let go while the menu was open is up";
  click_entry(popup, 1);
  ASSERT_TRUE(run_until([&] { return !picks.empty(); }));
  EXPECT_EQ(picks, (std::vector<std::pair<int, int>>{{popup, 702}}));
  EXPECT_TRUE(map_clicks.empty());

  // Detached, the right button is the map's again.
  wkit::attach_popup(id, 0);
  run_for(50);
  click(200, 150, SDL_BUTTON_RIGHT);
  ASSERT_TRUE(run_until([&] { return map_clicks.size() == 2; }));
  EXPECT_EQ(map_clicks[0].button, wkit::button_right);
  EXPECT_EQ(map_clicks[0].y, 150) << "without a bar the client area is the whole window";
}

} // namespace
