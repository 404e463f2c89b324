/*
 * Builds the pass-help shapes from the pass arrays and hands them to draw_shapes in this order.
 * First come six triangle strips that cover the 7 x 7 lattice one pair of rows at a time, coloured
 * per vertex from saddle_cc. Then come the ridge and valley lines flagged in nn_hi and nn_lo, a
 * green frame when IsSaddle is 1, and the contour strips listed in nbpt_cntr.
 */
#include "display/draw_loc_alt.h"

#include "state/map_layer_inputs.h"
#include "state/pass_arrays.h"
#include "state/shared_mod.h"

#include <algorithm>

namespace {

constexpr float ridge_width = 3.0f; // px, also the contours' unless the frame is drawn
constexpr float frame_width = 4.0f;
constexpr rgba ridge_colour{1.0f, 0.0f, 0.0f, 0.5f};
constexpr rgba valley_colour{0.0f, 0.0f, 1.0f, 0.5f};

// Lattice row r (0..6 from the south) and column k (0..6 along the first
// cell index) are block (a, b) = (k - 3, r - 3) of the pass arrays.
void add_block(map_shape& s, int r, int k) {
  const int a = k - pass_lattice_half, b = r - pass_lattice_half;
  s.add(saddle_pp(0, a, b), saddle_pp(1, a, b),
        {saddle_cc(0, a, b), saddle_cc(1, a, b), saddle_cc(2, a, b), saddle_cc(3, a, b)});
}

map_shape lattice_strip(int r) {
  map_shape s;
  s.kind = shape_kind::triangle_strip;
  s.smooth = false;
  for (int k = 0; k < pass_lattice_side; ++k)
    for (int rr : {r, r + 1}) add_block(s, rr, k);
  return s;
}

// Ridge or valley line `line` (1 or 2): the pass block and its two steps.
map_shape line_of(const pass_line_points& points, int line, const rgba& c, float width) {
  map_shape s;
  s.kind = shape_kind::line_strip;
  s.width = width;
  s.blend = false;
  for (int p = 0; p < 3; ++p) s.add(points(0, p, line), points(1, p, line), c);
  return s;
}

map_shape pass_frame() {
  map_shape s;
  s.kind = shape_kind::line_loop;
  s.width = frame_width;
  s.blend = s.smooth = false;
  const rgba g{GreenCol[0], GreenCol[1], GreenCol[2], 1.0f};
  const int h = pass_lattice_half;
  // The corners go round the lattice in loop order: south-west, south-east, north-east,
  // north-west.
  for (auto [a, b] : {std::pair{-h, -h}, {h, -h}, {h, h}, {-h, h}}) s.add(saddle_pp(0, a, b), saddle_pp(1, a, b), g);
  return s;
}

} // namespace

rgba contour_colour(int b) {
  // Worked: level -4 gives f = -0.4 and the colour (0.6, 0.6, 1), a light blue; level 3 gives (1,
  // 0.7, 0.7); level 0 is white.
  const float f = 0.1f * static_cast<float>(b);
  return b <= 0 ? rgba{1.0f + f, 1.0f + f, 1.0f, 1.0f} : rgba{1.0f, 1.0f - f, 1.0f - f, 1.0f};
}

map_shapes plan_loc_alt() {
  map_shapes shapes;
  for (int r = 0; r + 1 < pass_lattice_side; ++r) shapes.push_back(lattice_strip(r));
  for (int line = 1; line <= 2; ++line) {
    if (nn_hi[line] != 0) shapes.push_back(line_of(rdg_pp, line, ridge_colour, ridge_width));
    if (nn_lo[line] != 0) shapes.push_back(line_of(val_pp, line, valley_colour, ridge_width));
  }
  const bool pass = IsSaddle == 1;
  if (pass) shapes.push_back(pass_frame());
  const int lines = std::clamp(nb_cntr, 0, pass_contour_lines);
  for (int k = 0; k < lines; ++k) {
    const auto& line = nbpt_cntr[static_cast<std::size_t>(k)];
    const int n = line[0], first = line[1];
    // Each entry is (point count, first point, level tag). An entry with no points, or with a
    // first index outside cntr_pp, is skipped; a run past the end of cntr_pp is cut off there.
    if (n <= 0 || first < 0 || first >= pass_contour_points) continue;
    map_shape s;
    s.kind = shape_kind::line_strip;
    s.width = pass ? frame_width : ridge_width;
    s.blend = s.smooth = false;
    const rgba c = contour_colour(line[2]);
    for (int p = first; p < std::min(first + n, pass_contour_points); ++p) s.add(cntr_pp[static_cast<std::size_t>(p)][0], cntr_pp[static_cast<std::size_t>(p)][1], c);
    shapes.push_back(std::move(s));
  }
  return shapes;
}

void draw_loc_alt() { draw_shapes(plan_loc_alt()); }
