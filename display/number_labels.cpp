/*
 * Lays out and draws the boxed number labels and holds the glide helpers their layers call.
 * plan_number_label builds a leader, a filled box and a frame around a text of a given size on the
 * chosen side of the point. draw_number_label measures the text with the current font and hands
 * the shapes and text to draw_boxed_label. glide_help starts as the reach's own wind factor and
 * required-MacCready routines, and set_glide_helpers replaces them pointer by pointer.
 */
#include "display/number_labels.h"

#include "display/label_batch.h"
#include "platform/wkit/text.h"
#include "reach/wind_factor.h"
#include "simulator/speed_to_fly.h"
#include "state/display_fonts.h"

#include <GL/gl.h>

namespace wkit = platform::wkit;

namespace {

constexpr float leader_width = 2.5f, frame_width = 1.5f; // px
constexpr rgba black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr int widest_label = 400; // px, beyond any arrival or glide-ratio text at 16 points
constexpr int tallest_label = 80; // px above the point

float reach_wind_factor(float dxu, float dyu) { return fmod_f(dxu, dyu).factor; }
float reach_required_mc(float dxu, float dyu, float rqgr) {
  float mc = rq_mc_none;
  get_rq_mc(dxu, dyu, rqgr, mc);
  return mc;
}
constexpr glide_helpers reach_helpers{reach_wind_factor, reach_required_mc};

map_shape shape(shape_kind kind, float width, std::initializer_list<std::pair<int, int>> pts, const rgba& c) {
  map_shape s;
  s.kind = kind;
  s.width = width;
  for (auto [x, y] : pts) s.add(static_cast<float>(x), static_cast<float>(y), c);
  return s;
}

} // namespace

glide_helpers glide_help = reach_helpers;

void set_glide_helpers(const glide_helpers& h) {
  // A null pointer in h restores the reach routine for that slot alone, so the two helpers can be
  // replaced independently.
  glide_help.wind_factor = h.wind_factor ? h.wind_factor : reach_helpers.wind_factor;
  glide_help.required_mc = h.required_mc ? h.required_mc : reach_helpers.required_mc;
}

number_label_shapes plan_number_label(const number_label& l, int w, int h) {
  const int x = l.px, y = l.py;
  number_label_shapes p;
  if (l.side == label_side::right) {
    // Example, right side: point (100, 50) and text 40 x 12 give a leader from (101, 51) to (105,
    // 73), a box over x 104..146 and y 72..86, a frame one pixel outside it at 103..147 and
    // 71..87, and text from (105, 73).
    p.shapes.push_back(shape(shape_kind::lines, leader_width, {{x + 1, y + 1}, {x + 5, y + 23}}, black));
    p.shapes.push_back(
        shape(shape_kind::quads, 1.0f, {{x + 4, y + 22}, {x + 6 + w, y + 22}, {x + 6 + w, y + 24 + h}, {x + 4, y + 24 + h}},
              l.box));
    p.shapes.push_back(shape(shape_kind::line_loop, frame_width,
                             {{x + 3, y + 21}, {x + 7 + w, y + 21}, {x + 7 + w, y + 25 + h}, {x + 3, y + 25 + h}}, black));
    p.text_x = x + 5;
  } else {
    // The left side mirrors the right one around the point, with the box ending 3 px left of it.
    p.shapes.push_back(shape(shape_kind::lines, leader_width, {{x + 1, y + 1}, {x - 3, y + 23}}, black));
    p.shapes.push_back(
        shape(shape_kind::quads, 1.0f, {{x - w - 5, y + 22}, {x - 3, y + 22}, {x - 3, y + 24 + h}, {x - w - 5, y + 24 + h}},
              l.box));
    p.shapes.push_back(shape(shape_kind::line_loop, frame_width,
                             {{x - w - 6, y + 21}, {x - 2, y + 21}, {x - 2, y + 25 + h}, {x - w - 6, y + 25 + h}}, black));
    p.text_x = x - w - 4;
  }
  // The text's baseline sits one pixel above the box's bottom on both sides.
  p.text_y = y + 23;
  return p;
}

bool number_label_may_show(int px, int py, int map_w, int map_h) {
  // The box only rises from the point, so a point may lie up to tallest_label px below the map but
  // not at or above its top.
  return px > -widest_label && px < map_w + widest_label && py > -tallest_label && py < map_h;
}

void draw_number_label(const number_label& l) {
  const wkit::TextBox extent = wkit::text_box(Font, l.text);
  const number_label_shapes p = plan_number_label(l, extent.width, extent.height);
  draw_boxed_label(p.shapes, {Font, l.text, extent, p.text_x, p.text_y, black});
}
