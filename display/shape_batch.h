#pragma once
// Many small plans (landing symbols, label boxes) sent to GL as a few
// primitives. Shape k of every plan goes to tier k (a symbol's fill, then
// its outline, then its pictogram); the tiers are drawn in order, and
// within a tier the shapes that draw alike (kind, width, stipple, blending,
// smoothing) become one primitive holding them in the order added. Strips,
// loops, fans and polygons become separate lines and triangles, which GL
// rasterises the same way. So a later plan's fill no longer covers an
// earlier plan's outline; everything else keeps its order.

#include "display/map_shapes.h"
#include "display/overlap_layers.h"

#include <vector>

class shape_batch {
public:
  void add(const map_shapes& plan);
  void add(const map_shape& shape, int tier);
  // Sends everything queued in the current projection, then empties.
  void draw();
  bool empty() const { return tiers_.empty(); }
  // What draw sends: per tier, one shape per drawing style.
  const std::vector<map_shapes>& tiers() const { return tiers_; }

private:
  std::vector<map_shapes> tiers_; // per tier, one merged shape per drawing style
};

// Every pixel the plan's points may change, widened by half their line
// width and the smoothing; units_per_px converts pixels to the plan's
// units. False for a plan without points.
bool plan_paint_box(const map_shapes& plan, float units_per_px, paint_box& box);

// Draws the plans with the picture of drawing them one after another:
// in overlap layers, each layer one shape_batch. `cell` sizes the grid
// that finds overlaps (about a plan's extent, in the plans' units).
void draw_plans_in_order(const std::vector<map_shapes>& plans, float units_per_px, float cell);

// A shape as separate primitives that can follow one another in one array:
// lines, triangles or quads. A stippled strip or loop is kept whole, as its
// pattern runs on across its points.
map_shape separate_primitives(const map_shape& shape);
