#pragma once
// The splash image the analysis window shows until a flight is loaded:
// "Splash_EN.bmp" or "Splash_FR.bmp" from the program folder, drawn
// unscaled in the middle of the window. Main thread, with a GL context.

#include <string>

// The splash file for the interface language, in the program folder.
std::string splash_file();
// Loads it as texture 2; a file that cannot be loaded gives a warning box
// and an error-log line, and the window stays blank.
void load_splash();
void draw_splash();

struct splash_place {
  int x1, x2, y1, y2; // window pixels, from the bottom-left corner
};
splash_place splash_rectangle(int window_width, int window_height, int image_width, int image_height);
