#pragma once
// What the window's handlers do differently in the analysis mode (NavAid 0).
// The analysis mode stands above the live map, so it installs its routines
// here when it is entered; until then each stand-in does nothing and
// answers "not handled", and the live behaviour goes on.

#include "platform/wkit/key_event.h"

struct analysis_mode_hooks_t {
  void (*before_frame)();      // at the start of each drawn frame (the open of a named file)
  void (*draw_start_screen)(); // in place of the status screen while nothing is loaded
  void (*define_menus)();      // builds the analysis bar in place of the live one
  // Each answers true when it handled the event; false lets the live handler go on.
  bool (*menu_select)(int window, int entry);
  bool (*mouse_click)(int window, int state, int button, int x, int y);
  bool (*mouse_move)(int window, int x, int y);
  bool (*keyboard)(int window, const platform::wkit::KeyEvent& key);
  bool (*system_key)(int window, const platform::wkit::KeyEvent& key);
  void (*recompute)(); // the recompute command (F5, menu 105)
  bool (*airspace_popup_held)(); // true: the airspace pop-up stays closed for now
};
extern analysis_mode_hooks_t analysis_mode_hooks;
void reset_analysis_mode_hooks();
