/*
 * Builds the analysis map's layers as shape lists and draws them: the clearance paths stored in
 * ppdeg, the no-wind reach outline, and the latitude-longitude grid lines and their labels. Each
 * plan_ routine returns shapes and its draw_ routine passes them to draw_shapes. draw_grid
 * publishes the grid's origin, steps and label positions into the shared state, and
 * draw_latlon_labels reads them from there. The labels therefore show whatever grid the latest
 * draw_grid call computed.
 */
#include "analysis/gui/map_layers.h"

#include "analysis/basic_reach.h"
#include "analysis/display_copies.h"
#include "analysis/gui/analysis_state.h"
#include "display/projection.h"
#include "platform/wkit/text.h"
#include "state/display_fonts.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_layout.h"
#include "state/map_pointer.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "support/value_texts.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr rgba grid_colour{0.15f, 0.15f, 0.15f, 1.0f};
constexpr float grid_width = 1.4f;
constexpr rgba reach_colour{0.0f, 0.0f, 1.0f, 0.5f};
constexpr float reach_width = 1.5f;
constexpr float path_width = 1.5f, selected_path_width = 4.0f;
constexpr float outline_room = 3.0f; // px of the picked path's outline beyond its width
constexpr int grid_label_points = 14;
constexpr int meridian_label_gap = 4; // px between the top edge and a meridian label

} // namespace

rgba path_colour(float class_value) {
  // The class value is matched exactly against the two separators; any other value, the ground
  // case included, takes the ground colour.
  if (class_value == separator_reached) return path_reached_colour;
  if (class_value == separator_low) return path_low_colour;
  return path_ground_colour;
}

namespace {

// The scissor box of the map's own area when the map does not fill the view.
bool map_scissor(int& left, int& bottom, int& width, int& height) {
  // No clipping is needed when the view lies inside the map (0..mapx, 0..ywMmax side) or the
  // resolution is not positive. Otherwise the edges are converted from metres to pixels. With
  // xwMmin = -100, resol = 10, mapx = 1000 and xwMmax = 1200, left = int(100.5 / 10) = 10, right =
  // int(1100.5 / 10) = 110, and width = 101.
  if (!(xwMmin < 0.0f || mapx < xwMmax || ywMmin < 0.0f || mapy < ywMmax) || resol <= 0.0f) return false;
  left = xwMmin < 0.0f ? static_cast<int>((0.5f - xwMmin) / resol) : 0;
  const int right = mapx < xwMmax ? static_cast<int>((mapx + 0.5f - xwMmin) / resol) : MapWid;
  bottom = ywMmin < 0.0f ? static_cast<int>((0.5f - ywMmin) / resol) : 0;
  const int top = mapy < ywMmax ? static_cast<int>((mapy + 0.5f - ywMmin) / resol) : MapHeight;
  width = right - left + 1;
  height = top - bottom + 1;
  return true;
}

void add_line(map_shapes& shapes, const grid_line& line) {
  map_shape s;
  s.kind = shape_kind::line_strip;
  s.width = grid_width;
  for (const auto& p : line.pt) s.add(p[0], p[1], grid_colour);
  shapes.push_back(std::move(s));
}

} // namespace

map_shapes plan_escape(int rows, int selected) {
  map_shapes shapes;
  rgba colour;
  bool first_point = false;
  int picked = -1; // its shape
  // Clamps the row count to 0..deg_row_capacity, so a negative or oversized count cannot read
  // outside ppdeg.
  const int n = std::clamp(rows, 0, deg_row_capacity);
  for (int i = 0; i < n; ++i) {
    const auto& r = ppdeg[static_cast<std::size_t>(i)];
    // A start row opens a new strip and sets the colour from its own class value; the start row
    // adds no point itself.
    if (r[0] < deg_path_start) {
      map_shape s;
      s.kind = shape_kind::line_strip;
      s.width = path_width;
      shapes.push_back(std::move(s));
      colour = path_colour(r[0]);
      first_point = true;
      continue;
    }
    if (shapes.empty()) continue; // rows before any start row belong to no path
    map_shape& s = shapes.back();
    // Integer division maps a row's code to its path index: any code from base + 2 * per_path up
    // to just below base + 3 * per_path gives path 2.
    const int path = (static_cast<int>(r[5]) - path_code_base) / path_code_per_path;
    // The selected path is recognised only on the first point after a start row, and a negative
    // selection never matches.
    if (first_point && selected >= 0 && path == selected) {
      s.width = selected_path_width;
      picked = static_cast<int>(shapes.size()) - 1;
    }
    first_point = false;
    s.add(r[1], r[2], colour);
  }
  // The picked path goes last, over an outline, so the paths after it in the
  // store (of the same colour, often) cannot hide or blend into it.
  if (picked >= 0) {
    map_shape path = std::move(shapes[static_cast<std::size_t>(picked)]);
    shapes.erase(shapes.begin() + picked);
    map_shape outline = path;
    // The outline is 4 + 2 * 3 = 10 px wide, in the outline colour, and is pushed before the path
    // so the path lies on top of it.
    outline.width = selected_path_width + 2.0f * outline_room;
    for (shape_vertex& v : outline.points) v.colour = picked_path_outline;
    shapes.push_back(std::move(outline));
    shapes.push_back(std::move(path));
  }
  return shapes;
}

// Uses the ndeg rows in use and the selection ndeg_sel.
void draw_escape() { draw_shapes(plan_escape(ndeg, ndeg_sel)); }

map_shapes plan_basic_reachable() {
  // get_reach rewrites nrch and pprch from the aircraft position on every call, so the shared
  // outline always matches the last drawing. The line loop then closes the outline.
  get_reach(nrch, pprch, XPla, YPla, ZPla);
  map_shape s;
  s.kind = shape_kind::line_loop;
  s.width = reach_width;
  for (int k = 0; k < nrch; ++k) s.add(pprch[k][0], pprch[k][1], reach_colour);
  return {s};
}

void draw_basic_reachable() { draw_shapes(plan_basic_reachable()); }

grid_view current_grid_view() { return {xwMmin, xwMmax, ywMmin, ywMmax, resol, mapx, mapy}; }

void publish_grid(const latlon_grid& g) {
  // Copies the computed grid into the shared values that draw_latlon_labels reads.
  Dlat = g.Dlat, Dlon = g.Dlon, Lat0 = g.Lat0, Lon0 = g.Lon0;
  NbLat = g.NbLat, NbLon = g.NbLon;
  for (int i = 0; i < grid_labels; ++i)
    for (int c = 0; c < 2; ++c) ip_Lat[i][c] = g.ip_Lat[i][c], ip_Lon[i][c] = g.ip_Lon[i][c];
}

void draw_grid() {
  const latlon_grid g = plan_latlon_grid(current_grid_view(), terrain_projection());
  publish_grid(g);
  map_shapes shapes;
  for (const grid_line& l : g.parallels) add_line(shapes, l);
  for (const grid_line& l : g.meridians) add_line(shapes, l);
  int left = 0, bottom = 0, width = 0, height = 0;
  const bool scissor = map_scissor(left, bottom, width, height);
  if (scissor) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The scissor box is offset from the current viewport origin and its size is clamped at zero;
    // the test is turned off after drawing so later layers are not clipped.
    glScissor(viewport[0] + left, viewport[1] + bottom, std::max(width, 0), std::max(height, 0));
    glEnable(GL_SCISSOR_TEST);
  }
  draw_shapes(shapes);
  if (scissor) glDisable(GL_SCISSOR_TEST);
}

std::string latitude_label(float deg) {
  char text[32];
  // Latitude and longitude labels differ only in the flag passed to d2dms, which writes into a
  // 32-byte buffer.
  d2dms(deg, 1, text);
  return text;
}

std::string longitude_label(float deg) {
  char text[32];
  d2dms(deg, 0, text);
  return text;
}

void draw_latlon_labels() {
  // Both matrices are saved and the 2D map-pixel identity is set so raster positions are in map
  // pixels; the matching pops at the end restore the caller's matrices.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  set2DIdentity(pixels_map);
  platform::wkit::set_font_size(grid_label_points);
  glEnable(GL_BLEND);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  // The bound min(NbLat, grid_labels - 1) draws nothing when NbLat is -1 and never more than 25
  // labels; label i shows Lat0 + i * Dlat.
  for (int i = 0; i <= std::min(NbLat, grid_labels - 1); ++i) {
    glRasterPos2i(ip_Lat[i][0], ip_Lat[i][1]);
    platform::wkit::draw_text(Font, latitude_label(Lat0 + static_cast<float>(i) * Dlat));
  }
  for (int j = 0; j <= std::min(NbLon, grid_labels - 1); ++j) {
    const std::string text = longitude_label(Lon0 + static_cast<float>(j) * Dlon);
    const int h = platform::wkit::text_box(Font, text).height;
    // The meridian label is lowered by the gap plus its own height so it hangs below the edge
    // point: a label at y = 600 with a height of 14 gets raster y = 582.
    glRasterPos2i(ip_Lon[j][0], ip_Lon[j][1] - meridian_label_gap - h);
    platform::wkit::draw_text(Font, text);
  }
  glDisable(GL_BLEND);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
