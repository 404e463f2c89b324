#pragma once
// The menus, keys and mouse actions of the analysis window (NavAid 0). The
// window's handlers call these first in the analysis mode (through
// display/analysis_mode_hooks.h); whatever they leave unhandled goes
// on as in the live map. Main thread.

#include "platform/wkit/key_event.h"

#include <span>
#include <string>

// The analysis bar: File, Setup, Display, Help (no Nav. menu).
void define_analysis_menus();
struct analysis_menu {
  int id;
  std::span<const int> entries; // ids top to bottom; 999 a separator
};
std::span<const analysis_menu> analysis_menu_bar();

bool analysis_menu_select(int window, int entry);
bool analysis_keyboard(int window, const platform::wkit::KeyEvent& key);
bool analysis_system_key(int window, const platform::wkit::KeyEvent& key);
bool analysis_mouse_click(int window, int state, int button, int x, int y);
bool analysis_mouse_move(int window, int x, int y);
// The airspace pop-up opens over a zone only while Ctrl is held.
bool analysis_airspace_popup_held();

// The recompute command (menu 105, F5); then the reach again when shown.
void analysis_recompute_command();

// The landing zone of the picked clearance path (the profile's title
// target); empty while no path is picked or a manual profile is shown.
std::string picked_path_zone();

// The display toggles of the analysis menu and keys.
void toggle_ShoDeg();

inline constexpr int manual_point_capacity = 200; // points of a manual profile, the start included
inline constexpr int path_pick_px = 3;            // a right click picks a path within this many pixels
inline constexpr int DBoxSize = 10;               // px: a move picks the track point this near
inline constexpr int track_drop_boxes = 5;        // farther than this many DBoxSize: no current point
inline constexpr const char* no_results_fr = "Pas encore de r\xE9sultats";
inline constexpr const char* no_results_en = "No results yet";
