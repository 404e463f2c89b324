#pragma once
// The boxed numbers beside landing areas and markers: the arrival height up
// and to the right of the point, the glide ratio needed up and to the left,
// each with a black leader line from the point, a box in its band colour
// and a black frame; drawn in map pixels at font size 16.

#include "display/map_shapes.h"

#include <string>

enum class label_side { right, left };

struct number_label {
  std::string text;
  rgba box;
  int px = 0, py = 0; // the point, map px (integer parts)
  label_side side = label_side::right;
};

// A label's map position, px, as an integer: a point far off the map (a
// turnpoint a file put at 1e12 m) stays far off, held to +-1e6 px (an
// undefined one to the low end), so neither the conversion nor the sums of
// the label's corners can overflow.
inline int label_px(float v) {
  constexpr int far_px = 1000000;
  if (!(v > -far_px)) return -far_px;
  if (!(v < far_px)) return far_px;
  return static_cast<int>(v);
}

// The leader, box and frame for a text w x h px, and where the text starts.
struct number_label_shapes {
  map_shapes shapes;
  int text_x = 0, text_y = 0;
};
number_label_shapes plan_number_label(const number_label& l, int w, int h);

// False when no part of a label at map pixel (px, py) can reach a map
// map_w x map_h px: the box never reaches below the point nor more than a
// long text's width beside it.
bool number_label_may_show(int px, int py, int map_w, int map_h);

// Measures and draws the labels in the current (pixel) projection with the
// regular face at the current font size.
void draw_number_label(const number_label& l);

// The wind factor of the glide toward the unit ground-track direction
// (dxu, dyu), landscape axes, and the MacCready setting (m/s) that just
// makes glide ratio rqgr there (negative when none); the reach's own
// routines unless a test installs others (nullptr restores them).
struct glide_helpers {
  float (*wind_factor)(float dxu, float dyu);
  float (*required_mc)(float dxu, float dyu, float rqgr);
};
extern glide_helpers glide_help;
void set_glide_helpers(const glide_helpers& h);
