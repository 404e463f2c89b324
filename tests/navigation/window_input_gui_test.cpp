// The map window's own input in a real window: the wheel as SDL reports it
// steps the zoom one factor a turn, and the "e" key keeps the window's
// place in the settings.

#include "navigation/gui/mouse.h"
#include "navigation/gui/window_keys.h"
#include "navigation/map_view.h"
#include "navigation/window_layout.h"
#include "settings/settings_records.h"
#include "tests/navigation/gui_window_fixture.h"

#include <SDL.h>

namespace {

using wkit_test::run_until;
namespace wkit = platform::wkit;

// Fixture over the keys window test: the map gets a preset box view over a 40000-unit square, and
// the mouse-click callback is wrapped so each call from the window kit is counted in clicks before
// it reaches mouseclick_callback.
class window_input_gui_test : public nav_gui_test::keys_window_test {
protected:
  void SetUp() override {
    keys_window_test::SetUp();
    // A skipped base leaves no window to set up, so nothing below may run.
    if (IsSkipped()) return;
    wnd_dim(layout_metrics{});
    PresetView = view_data_box;
    xmin = ymin = 0.0f;
    xmax = ymax = 40000.0f;
    set_ortho();
    wkit::Callbacks cb;
    // The lambda captures nothing and reaches the count only through the static member clicks.
    cb.mouse_click = [](int w, int state, int button, int x, int y) {
      ++clicks;
      mouseclick_callback(w, state, button, x, y);
    };
    wkit::set_callbacks(window_, cb);
    // The count is static, so it is reset here; otherwise it would carry the calls of an earlier
    // test.
    clicks = 0;
  }
  // Queues a wheel event for the current GL window as SDL reports it: x and y are notch counts,
  // and direction says whether they are flipped. The event is only queued; the test must run the
  // loop to deliver it.
  static void push_wheel(int x, int y, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
    SDL_PushEvent(&e);
  }
  static inline int clicks = 0;
};

TEST_F(window_input_gui_test, WheelStepsTheZoomOneFactorATurn) {
  // Each case starts at zoom 2 with the view locked to its preset. factor is the zoom's expected
  // multiplier, 1 where nothing should happen. For example, three notches away give 2 *
  // zoom_in_factor, not its cube.
  struct wheel_case {
    const char* what;
    int x, y;
    Uint32 direction;
    float factor;
  } const cases[] = {
      {"one notch away from the user", 0, 1, SDL_MOUSEWHEEL_NORMAL, zoom_in_factor},
      {"one notch towards the user", 0, -1, SDL_MOUSEWHEEL_NORMAL, zoom_out_factor},
      {"three notches at once: one step", 0, 3, SDL_MOUSEWHEEL_NORMAL, zoom_in_factor},
      {"a flipped wheel away from the user", 0, 1, SDL_MOUSEWHEEL_FLIPPED, zoom_out_factor},
      {"sideways only", 1, 0, SDL_MOUSEWHEEL_NORMAL, 1.0f},
  };
  for (const wheel_case& c : cases) {
    SCOPED_TRACE(c.what);
    zoomf = 2.0f;
    LockView = 1;
    // Counted from here, so each case checks only its own calls: one for a zoom, none for a
    // sideways turn.
    const int before = clicks;
    push_wheel(c.x, c.y, c.direction);
    // Runs the loop until SDL's queue holds no wheel event; PEEKEVENT with a null array only
    // counts them.
    run_until([&] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL) == 0; });
    EXPECT_FLOAT_EQ(zoomf, 2.0f * c.factor);
    EXPECT_EQ(LockView, c.factor == 1.0f ? 1 : 0) << "a zoomed view no longer follows its preset";
    EXPECT_EQ(clicks - before, c.factor == 1.0f ? 0 : 1);
  }
  // Turns while the barogram is shown alone are dropped, not saved up: the
  // next turn towards the user zooms out.
  DisplayMap = 1;
  push_wheel(0, 3, SDL_MOUSEWHEEL_NORMAL);
  run_until([] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL) == 0; });
  DisplayMap = 3;
  // Reset so the check below sees exactly one zoom-out step from 2.
  zoomf = 2.0f;
  push_wheel(0, -1, SDL_MOUSEWHEEL_NORMAL);
  run_until([] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL) == 0; });
  EXPECT_FLOAT_EQ(zoomf, 2.0f * zoom_out_factor);
}

TEST_F(window_input_gui_test, KeyEKeepsTheWindowsPlaceInTheSettings) {
  // The move may reach the kit only after the loop has run, so the test waits until the kit
  // reports the new x.
  SDL_SetWindowPosition(SDL_GL_GetCurrentWindow(), 137, 91);
  wkit::WindowInfo info;
  ASSERT_TRUE(run_until([&] { return wkit::window_info(window_, info) && info.x == 137; }));
  // -1 marks the place as unset, so the checks pass only if the key wrote it.
  quenth02.wpos_x = quenth02.wpos_y = -1;
  wkit::KeyEvent e;
  e.character = U'e';
  e.state = wkit::key_release;
  keyboard_callback(window_, e);
  EXPECT_EQ(quenth02.wpos_x, info.x);
  EXPECT_EQ(quenth02.wpos_y, info.y);
}

} // namespace
