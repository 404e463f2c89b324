#pragma once
// The distance scale bar in the lower right corner of the map: a bar of
// KmSca metres ending 20 px from the right edge and 20 px above the bottom,
// on a half-white box, with the nautical-mile tick below it, and its two
// lengths written beside it ("2 km" or "500 m"; "1 NM" or "0.2 NM").

#include "display/map_shapes.h"

#include <functional>
#include <string>

struct scale_plan {
  map_shapes shapes;        // map metres; none while the map has no scale (resol or KmSca not above 0)
  std::string km_text;      // "%d km", below a kilometre "%d m"
  std::string nm_text;      // "%d NM", below a nautical mile its decimals ("0.2 NM")
  int text_x = 0;           // px from the map's left edge
  int km_y = 25;            // px; the NM text goes at nm_top - its height
  int nm_top = 15;
};

// Width in pixels of a text in the scale's face and size.
using scale_text_width = std::function<int(const std::string& text)>;

// The texts start 10 px right of the bar's left end, moved left where the
// wider one would pass the map's right edge.
scale_plan plan_scale(const scale_text_width& width_of);
void draw_scale();

// The two labels for a bar of km_sca metres and a tick of nm_sca
// thousandths of a nautical mile.
std::string scale_km_text(float km_sca);
std::string scale_nm_text(float nm_sca);
