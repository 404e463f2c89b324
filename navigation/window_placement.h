#pragma once
// Where the main window opens and how large, from the window settings and
// the screen size.

struct window_request {
  bool full_screen = false;
  int x = 0, y = 0;          // px on the screen
  int width = 0, height = 0; // px
};

inline constexpr int min_default_width = 912;  // px, when the setting is 0
inline constexpr int min_default_height = 720; // px, when the setting is below 1
inline constexpr int stored_position_floor = -99999; // an x below it means "not stored": centre
inline constexpr int max_position = 10000;     // px; a farther x or y becomes 0

// width < 0: full screen. width 0: half the screen but at least 912;
// height below 1: half the screen but at least 720. An x below -99999
// centres the window (a window larger than the screen lands at 0).
window_request place_window(int width, int height, int x, int y, int screen_width, int screen_height);
