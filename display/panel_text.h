#pragma once
// Title sizing shared by the barogram and the profile panel: the largest
// size from the start size down whose centred text begins at x >= 1, but
// never below a readable floor, where it is drawn even if it overflows.

#include <functional>

inline constexpr int title_floor_points = 6;

// text_width(size): the title's width in pixels at that size.
int fitted_title_size(int start_points, int panel_width, const std::function<int(int)>& text_width);
