#include "display/draw_loc_alt.h"

#include "state/map_layer_inputs.h"
#include "state/passes_pending.h"
#include "state/shared_mod.h"

#include <algorithm>

namespace {

constexpr float ridge_width = 3.0f; // px, also the contours' unless the frame is drawn
constexpr float frame_width = 4.0f;
constexpr rgba ridge_colour{1.0f, 0.0f, 0.0f, 0.5f};
constexpr rgba valley_colour{0.0f, 0.0f, 1.0f, 0.5f};

map_shape lattice_strip(int r) {
  map_shape s;
  s.kind = shape_kind::triangle_strip;
  s.smooth = false;
  for (int k = 0; k < saddle_side; ++k)
    for (int rr : {r, r + 1}) {
      const float* c = saddle_cc[rr][k];
      s.add(saddle_pp[rr][k][0], saddle_pp[rr][k][1], {c[0], c[1], c[2], c[3]});
    }
  return s;
}

map_shape line_of(const float (&points)[3][2], const rgba& c, float width) {
  map_shape s;
  s.kind = shape_kind::line_strip;
  s.width = width;
  s.blend = false;
  for (const auto& p : points) s.add(p[0], p[1], c);
  return s;
}

map_shape pass_frame() {
  map_shape s;
  s.kind = shape_kind::line_loop;
  s.width = frame_width;
  s.blend = s.smooth = false;
  const rgba g{GreenCol[0], GreenCol[1], GreenCol[2], 1.0f};
  for (auto [r, k] : {std::pair{0, 0}, {0, 6}, {6, 6}, {6, 0}}) s.add(saddle_pp[r][k][0], saddle_pp[r][k][1], g);
  return s;
}

} // namespace

rgba contour_colour(int b) {
  const float f = 0.1f * static_cast<float>(b);
  return b <= 0 ? rgba{1.0f + f, 1.0f + f, 1.0f, 1.0f} : rgba{1.0f, 1.0f - f, 1.0f - f, 1.0f};
}

map_shapes plan_loc_alt() {
  map_shapes shapes;
  for (int r = 0; r + 1 < saddle_side; ++r) shapes.push_back(lattice_strip(r));
  for (int line = 0; line < 2; ++line) {
    if (nn_hi[line] != 0) shapes.push_back(line_of(rdg_pp[line], ridge_colour, ridge_width));
    if (nn_lo[line] != 0) shapes.push_back(line_of(val_pp[line], valley_colour, ridge_width));
  }
  const bool pass = IsSaddle == 1;
  if (pass) shapes.push_back(pass_frame());
  const int lines = std::clamp(nb_cntr, 0, contour_lines);
  for (int k = 0; k < lines; ++k) {
    const int n = nbpt_cntr[k][0], first = nbpt_cntr[k][1];
    if (n <= 0 || first < 0 || first >= contour_points) continue;
    map_shape s;
    s.kind = shape_kind::line_strip;
    s.width = pass ? frame_width : ridge_width;
    s.blend = s.smooth = false;
    const rgba c = contour_colour(nbpt_cntr[k][2]);
    for (int p = first; p < std::min(first + n, contour_points); ++p) s.add(cntr_pp[p][0], cntr_pp[p][1], c);
    shapes.push_back(std::move(s));
  }
  return shapes;
}

void draw_loc_alt() { draw_shapes(plan_loc_alt()); }
