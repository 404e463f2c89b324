#pragma once
// The distance scale bar in the lower right corner of the map: a bar of
// KmSca metres ending 20 px from the right edge and 20 px above the bottom,
// on a half-white box, with the nautical-mile tick below it, and its two
// lengths written beside it.

#include "display/map_shapes.h"

#include <string>

struct scale_plan {
  map_shapes shapes;        // map metres
  std::string km_text;      // "%d km"
  std::string nm_text;      // "%d NM"
  int text_x = 0;           // px from the map's left edge
  int km_y = 25;            // px; the NM text goes at nm_top - its height
  int nm_top = 15;
};

scale_plan plan_scale();
void draw_scale();
