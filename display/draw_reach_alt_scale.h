#pragma once
// The legend of the reach colours in the upper right of the map, under the
// airspace selector column: a yellow and an orange patch with the heights
// above the ground where each band begins (safety height + 100, safety
// height, ground clearance), in the altitude unit.

#include "display/map_shapes.h"

#include <string>

struct legend_text {
  int x = 0, y_centre = 0; // left edge and vertical centre, map px
  std::string text;
};

struct legend_plan {
  map_shapes shapes; // map pixels
  legend_text texts[3];
};

// W the map width, T the top of the selector column (px); heights in m.
legend_plan plan_reach_alt_scale(int W, int T, int safety_height, int ground_clearance, bool feet,
                                 float feet_per_m, const float (&line_colour)[3]);

// "%d m AGL", or "%d ft AGL" with feet.
std::string agl_text(float metres, bool feet, float feet_per_m);

void draw_reach_alt_scale();
