#pragma once
// Shared by the live map's window tests: the window's layout and view as at
// start, and a window on which the keys and the toolbar act.

#include "display/key_commands.h"
#include "display/toolbar.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/map_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/startup_state.h"
#include "support/modifier_keys.h"
#include "tests/platform/wkit_gui_support.h"

namespace nav_gui_test {

// The display globals, the window's layout and the map view as at start.
inline void reset_window_view() {
  reset_display_globals();
  reset_map_layout();
  reset_map_view();
}

// A 600 x 300 map window (windowInfo, DisplayMap 3) with the key commands,
// the modifier keys and the toolbar as at start; the toolbar takes its
// button states from set_button_states.
class keys_window_test : public wkit_test::WindowTest {
protected:
  static constexpr int width = 600, height = 300;

  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    reset_window_view();
    reset_startup_state();
    reset_key_commands();
    for (int vk : {91, 160, 161, 162, 163, 164, 165}) check_mod_keys(0, vk, key_event_released);
    set_init_tlbr_hook(set_button_states);
    window_ = open(width, height);
    windowInfo = {window_, 0, 0, width, height};
    DisplayMap = 3;
    // The task view over a 40 km task: room to zoom either way.
    xmin_WP = ymin_WP = 0.0f;
    xmax_WP = ymax_WP = 40000.0f;
  }
  void TearDown() override {
    set_init_tlbr_hook(nullptr);
    toolbar_mod::buttons = {};
    NbBut = 0;
    platform::wkit::stop_global_keys();
    WindowTest::TearDown();
  }

  int window_ = 0;
};

} // namespace nav_gui_test
