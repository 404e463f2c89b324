/*
 * Turns many small shape plans into few GL draws. separate_primitives splits strips, loops, fans
 * and polygons into independent lines or triangles. shape_batch::add files each shape under its
 * index in its plan and appends it to an alike shape already in that tier. draw_plans_in_order
 * computes each plan's paint box, takes overlap layers from overlap_layers, and fills and draws
 * one batch per layer in layer order.
 */
#include "display/shape_batch.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr float smoothing_px = 2.0f; // a smoothed edge's reach beyond half the line width

bool draws_alike(const map_shape& a, const map_shape& b) {
  return a.kind == b.kind && a.width == b.width && a.stipple == b.stipple &&
         a.stipple_factor == b.stipple_factor && a.blend == b.blend && a.smooth == b.smooth;
}

bool mergeable(shape_kind k) {
  return k == shape_kind::lines || k == shape_kind::triangles || k == shape_kind::quads;
}

// A partial primitive at the end, which GL leaves out, would take points of
// the next shape: it goes.
void drop_partial_primitive(map_shape& s) {
  // Vertices per primitive: 7 line points keep 6, and 8 triangle points keep 6.
  const std::size_t per = s.kind == shape_kind::lines ? 2 : s.kind == shape_kind::triangles ? 3 : 4;
  s.points.resize(s.points.size() - s.points.size() % per);
}

} // namespace

map_shape separate_primitives(const map_shape& s) {
  map_shape out = s;
  out.points.clear();
  const std::vector<shape_vertex>& p = s.points;
  const std::size_t n = p.size();
  switch (s.kind) {
  case shape_kind::line_strip:
  case shape_kind::line_loop:
    // Returned unchanged, so it is not mergeable and gets its own entry in the tier.
    if (s.stipple != solid_line) return s;
    out.kind = shape_kind::lines;
    for (std::size_t i = 1; i < n; ++i) out.points.push_back(p[i - 1]), out.points.push_back(p[i]);
    // The closing segment is added only from 3 points on; a 2-point loop gives its one segment.
    if (s.kind == shape_kind::line_loop && n > 2) out.points.push_back(p[n - 1]), out.points.push_back(p[0]);
    return out;
  case shape_kind::polygon:
  case shape_kind::triangle_fan:
    out.kind = shape_kind::triangles;
    // Fan order: 5 points give (0,1,2), (0,2,3) and (0,3,4).
    for (std::size_t i = 2; i < n; ++i) out.points.push_back(p[0]), out.points.push_back(p[i - 1]), out.points.push_back(p[i]);
    return out;
  case shape_kind::triangle_strip:
    out.kind = shape_kind::triangles;
    for (std::size_t i = 2; i < n; ++i) {
      // Odd steps swap the first two vertices so every triangle keeps the strip's winding: i = 2
      // gives (0,1,2), i = 3 gives (2,1,3), and i = 4 gives (2,3,4).
      const bool odd = i % 2 != 0;
      out.points.push_back(p[odd ? i - 1 : i - 2]), out.points.push_back(p[odd ? i - 2 : i - 1]);
      out.points.push_back(p[i]);
    }
    return out;
  default: return s;
  }
}

void shape_batch::add(const map_shapes& plan) {
  for (std::size_t k = 0; k < plan.size(); ++k) add(plan[k], static_cast<int>(k));
}

void shape_batch::add(const map_shape& shape, int tier) {
  // Empty shapes and negative tiers are ignored. A high tier grows the list, leaving empty tiers
  // in between.
  if (shape.points.empty() || tier < 0) return;
  if (tiers_.size() <= static_cast<std::size_t>(tier)) tiers_.resize(static_cast<std::size_t>(tier) + 1);
  map_shapes& styles = tiers_[static_cast<std::size_t>(tier)];
  map_shape s = separate_primitives(shape);
  // Only lines, triangles and quads are merged, into the first alike shape of the tier. Any other
  // shape always becomes its own entry.
  if (mergeable(s.kind)) {
    drop_partial_primitive(s);
    for (map_shape& m : styles)
      if (draws_alike(m, s)) {
        m.points.insert(m.points.end(), s.points.begin(), s.points.end());
        return;
      }
  }
  styles.push_back(std::move(s));
}

void shape_batch::draw() {
  for (const map_shapes& styles : tiers_) draw_shapes(styles);
  // Clearing lets the same batch be filled again, as draw_plans_in_order does once per layer.
  tiers_.clear();
}

bool plan_paint_box(const map_shapes& plan, float units_per_px, paint_box& box) {
  bool any = false;
  for (const map_shape& s : plan) {
    // For example, width 3 px at 10 units per pixel widens each point by (1.5 + 2) * 10 = 35 units
    // on every side.
    const float m = (0.5f * s.width + smoothing_px) * units_per_px;
    for (const shape_vertex& v : s.points) {
      const paint_box p{v.x - m, v.y - m, v.x + m, v.y + m};
      box = any ? paint_box{std::min(box.x0, p.x0), std::min(box.y0, p.y0), std::max(box.x1, p.x1), std::max(box.y1, p.y1)}
                : p;
      any = true;
    }
  }
  return any;
}

void draw_plans_in_order(const std::vector<map_shapes>& plans, float units_per_px, float cell) {
  std::vector<paint_box> boxes(plans.size());
  for (std::size_t i = 0; i < plans.size(); ++i) plan_paint_box(plans[i], units_per_px, boxes[i]);
  const std::vector<int> layer = overlap_layers(boxes, cell);
  // The layer count is the highest index plus one. For example, layers {0, 1, 0} give in_layer
  // [[0, 2], [1]].
  const int layers = layer.empty() ? 0 : *std::max_element(layer.begin(), layer.end()) + 1;
  std::vector<std::vector<std::size_t>> in_layer(static_cast<std::size_t>(layers));
  for (std::size_t i = 0; i < plans.size(); ++i) in_layer[static_cast<std::size_t>(layer[i])].push_back(i);
  shape_batch batch;
  for (const std::vector<std::size_t>& members : in_layer) {
    for (std::size_t i : members) batch.add(plans[i]);
    batch.draw();
  }
}
