/*
 * Builds each landing-area symbol as map shapes: a body filled by kind, an outline styled by
 * apt_outline (a diagonal cross for markers), and an aircraft pictogram for kind 0. draw_apt plans
 * only the symbols near the view and draws them through draw_plans_in_order. HltApt puts the same
 * outline style straight into GL.
 */
#include "display/draw_apt.h"

#include "display/shape_batch.h"
#include "state/landing_display.h"
#include "state/map_pointer.h"
#include "state/map_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <span>
#include <vector>

namespace {

struct symbol_point {
  float x, y;
};

// The aircraft pictogram, nose up, in hundredths of the kind-0 square
// (scaled by 1/30).
constexpr symbol_point APT_SIL[] = {{0, 25},    {-1, 25},   {-4, 22},  {-4, 8},  {-25, -3}, {-25, -9}, {-4, -3},
                                    {-3, -16},  {-10, -22}, {-10, -25}, {0, -21}, {10, -25}, {10, -22}, {3, -16},
                                    {4, -3},    {25, -9},   {25, -3},  {4, 8},   {4, 22},   {1, 25}};
constexpr float pictogram_scale = 0.0333f;
constexpr float pictogram_width = 0.6666f; // px
constexpr rgba pictogram_colour{0.33f, 0.33f, 0.33f, 1.0f};

constexpr symbol_point triangle_up[] = {{-1.15f, -0.67f}, {1.15f, -0.67f}, {0.0f, 1.34f}};
constexpr symbol_point triangle_down[] = {{-1.15f, 0.67f}, {1.15f, 0.67f}, {0.0f, -1.34f}};
constexpr symbol_point diamond[] = {{0.0f, -1.4f}, {1.4f, 0.0f}, {0.0f, 1.4f}, {-1.4f, 0.0f}};
constexpr symbol_point square[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
constexpr symbol_point diagonals[] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};

constexpr rgba unselected{0.4f, 0.4f, 0.4f, 1.0f};
constexpr rgba kind_fill[] = {{0.5f, 1.0f, 0.5f, 1.0f}, {0.0f, 0.5f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f},
                              {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.5f, 0.5f}};
constexpr float highlight_width = 3.5f, outline_width = 1.5f;
constexpr rgba magenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr rgba black{0.0f, 0.0f, 0.0f, 1.0f};

// Scales each point by s about (x, y) and gives every vertex colour c.
map_shape placed(shape_kind kind, std::span<const symbol_point> pts, float x, float y, float s, const rgba& c) {
  map_shape shape;
  shape.kind = kind;
  shape.points.reserve(pts.size());
  for (const symbol_point& p : pts) shape.add(x + s * p.x, y + s * p.y, c);
  return shape;
}

// Kinds 2, 3 and 4 get the down triangle, the up triangle and the diamond; every other kind,
// markers included, gets a square.
std::span<const symbol_point> outline_of(int kind) {
  switch (kind) {
  case 2: return triangle_down;
  case 3: return triangle_up;
  case 4: return diamond;
  default: return square;
  }
}

} // namespace

apt_outline_style apt_outline(int i) {
  return i == SelApt ? apt_outline_style{highlight_width, magenta} : apt_outline_style{outline_width, black};
}

void HltApt(int i) {
  const apt_outline_style o = apt_outline(i);
  glLineWidth(o.width);
  glColor4f(o.colour.r, o.colour.g, o.colour.b, o.colour.a);
}

rgba apt_fill(int kind, bool selected) {
  if (!selected) return unselected;
  // A kind outside 0..5 falls back to kind 0's fill colour.
  if (kind < 0 || kind > apt_marker_kind) return kind_fill[0];
  return kind_fill[kind];
}

map_shapes plan_apt(int i, float resol) {
  const int kind = apt_di[i];
  const float x = apt_pp[i][0], y = apt_pp[i][1];
  // Symbol size in map units is resol times 8.33 px, and three quarters of that for kinds other
  // than 0: at 10 m/px, kind 0 spans 83.3 m per unit and the others 62.5 m.
  const float s = resol * apt_symbol_px * (kind == 0 ? 1.0f : apt_small_symbol);
  const std::span<const symbol_point> body = outline_of(kind);
  map_shapes shapes;
  map_shape fill = placed(shape_kind::polygon, body, x, y, s, apt_fill(kind, apt_sel[i] != 0));
  // Only the marker fill blends, as its fill colour is half transparent.
  fill.blend = kind == apt_marker_kind;
  fill.smooth = false;
  shapes.push_back(std::move(fill));
  const apt_outline_style o = apt_outline(i);
  const bool marker = kind == apt_marker_kind;
  // A marker's edge is two lines crossing the square's corners rather than a closed loop.
  map_shape edge = placed(marker ? shape_kind::lines : shape_kind::line_loop, marker ? diagonals : body, x, y, s,
                          o.colour);
  edge.width = o.width;
  // Only the triangles and the diamond get smoothed, blended edges.
  edge.blend = edge.smooth = kind >= 2 && kind <= 4;
  shapes.push_back(std::move(edge));
  if (kind == 0) {
    // The pictogram points are in hundredths, so s * 0.0333 maps ±25 to about ±0.83 units.
    map_shape plane = placed(shape_kind::line_loop, APT_SIL, x, y, s * pictogram_scale, pictogram_colour);
    plane.width = pictogram_width;
    shapes.push_back(std::move(plane));
  }
  return shapes;
}

void draw_apt() {
  const int n = std::clamp(nb_apt, 0, apt_display_capacity);
  // A symbol reaches 1.4 units of 8.33 px from its point: those wholly
  // outside the view are left out.
  const float reach = 2.0f * apt_symbol_px * resol;
  std::vector<map_shapes> symbols;
  for (int i = 0; i < n; ++i) {
    const float x = apt_pp[i][0], y = apt_pp[i][1];
    if (x < xwMmin - reach || x > xwMmax + reach || y < ywMmin - reach || y > ywMmax + reach) continue;
    symbols.push_back(plan_apt(i, resol));
  }
  draw_plans_in_order(symbols, resol, reach);
  glLineWidth(outline_width);
}
