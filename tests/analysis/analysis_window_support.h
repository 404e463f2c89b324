#pragma once
// The analysis mode's window as its display tests open it: the display state
// and map images cleared as at start, one window of the given size, its geometry stored
// where the drawers read it. The window kit must be started.

#include "analysis/gui/analysis_entry.h"
#include "analysis/gui/analysis_state.h"
#include "display/map_background.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/frame.h"
#include "platform/wkit/window.h"
#include "state/display_globals.h"
#include "state/map_background.h"
#include "state/startup_state.h"

#include <string>

// The map images and where they lie go with the window whose textures hold
// them: a later window would take the same landscape's image as shown.
inline void drop_map_images() {
  reset_map_background();
  platform::wkit::free_image(image1);
  platform::wkit::free_image(image2);
}

// False with the kit's reason when the window does not open.
inline bool open_analysis_window(int width, int height, std::string& error) {
  namespace wkit = platform::wkit;
  reset_startup_state();
  reset_display_globals();
  reset_frame_drawers();
  reset_analysis_state();
  drop_map_images();
  ThisWin = wkit::create_window("Brelvin", 0, 0, width, height, wkit::WindowStyle{}, &error);
  if (ThisWin == 0) return false;
  wkit::WindowInfo info;
  wkit::window_info(ThisWin, info);
  windowInfo = {ThisWin, info.x, info.y, info.width, info.height};
  return true;
}

// Leaves the analysis mode, clears its state and shuts the kit down with
// the window.
inline void close_analysis_window() {
  leave_analysis_window();
  reset_analysis_state();
  drop_map_images();
  if (ThisWin != 0) platform::wkit::shutdown();
  ThisWin = 0;
}
