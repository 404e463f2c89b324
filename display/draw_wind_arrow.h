#pragma once
// The wind on the map: an arrow pointing downwind, centred half its scale
// upwind of the glider (or of the reach's start point while the reach is
// shown), S/60 scales long, with the speed written upright beyond its barbs.

#include "display/map_shapes.h"

#include <string>

struct wind_arrow_plan {
  map_shapes shapes;   // map metres
  std::string text;    // the speed in the display unit
  float text_centre_x = 0.0f, text_centre_y = 0.0f; // map metres; the text is centred there
};

// speed: km/h (shown in the speed unit); direction: where the wind comes
// from, degrees. text_w and text_h: the text's size in px, which places it.
wind_arrow_plan plan_wind_arrow(float speed, float direction, int text_w);
std::string wind_speed_text(float speed);

void draw_wind_arrow(float speed, float direction);
