// Drawing many small things in few batches: the overlap layers that keep
// their paint order, and the merging of shapes into few primitives.

#include "display/overlap_layers.h"
#include "display/shape_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A box's layer is one above the highest layer of the earlier boxes it touches, and edges that
// only meet count as touching. The fourth box of "above the highest one touched" meets layers 0, 1
// and 0, so it goes to 2. A NaN box takes layer 0 and lifts no later box.
TEST(overlap_layers_test, each_box_lies_above_every_earlier_box_it_may_touch) {
  struct layer_case {
    const char* name;
    std::vector<paint_box> boxes;
    std::vector<int> layers;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const layer_case cases[] = {
      {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}, {0, 20, 10, 30}}, {0, 0, 0}},
      {"a chain", {{0, 0, 10, 10}, {5, 5, 15, 15}, {10, 10, 20, 20}}, {0, 1, 2}},
      {"touching edges", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {0, 1}},
      {"above the highest one touched", {{0, 0, 10, 10}, {5, 0, 15, 10}, {100, 0, 110, 10}, {8, 0, 104, 10}},
       {0, 1, 0, 2}},
      {"a gap lower down is not taken", {{0, 0, 10, 10}, {0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 10}},
       {0, 1, 0, 2}},
      {"far apart, coarse grid", {{-1e6f, 0, -1e6f + 10, 10}, {1e6f, 0, 1e6f + 10, 10}, {1e6f + 5, 5, 1e6f + 9, 9}},
       {0, 0, 1}},
      {"a box without a place", {{nan, nan, nan, nan}, {0, 0, 10, 10}}, {0, 0}},
  };
  for (const layer_case& c : cases) EXPECT_EQ(overlap_layers(c.boxes, 8.0f), c.layers) << c.name;
  EXPECT_TRUE(overlap_layers({}, 8.0f).empty());
}

// Point i lies at (i, i*i), so every x equals its index, and its red grows by 0.1 per point.
map_shape shape_of(shape_kind kind, int points, float width = 1.0f) {
  map_shape s;
  s.kind = kind;
  s.width = width;
  for (int i = 0; i < points; ++i) s.add(static_cast<float>(i), static_cast<float>(i * i), {0.1f * i, 0, 0, 1});
  return s;
}

// Reading the x values back gives the order in which the points' indices ended up.
std::vector<float> xs(const map_shape& s) {
  std::vector<float> out;
  for (const shape_vertex& v : s.points) out.push_back(v.x);
  return out;
}

// Strips and loops become pairs of points, and a two-point loop gets no edge back. Polygons and
// fans become triangles fanned from point 0. Every second triangle of a strip swaps its first two
// points, as (2, 1, 3) shows. A two-point polygon gives no triangle, and quads stay as they are.
TEST(shape_batch_test, strips_loops_and_fans_become_the_primitives_gl_draws_of_them) {
  struct split_case {
    shape_kind kind;
    int points;
    shape_kind becomes;
    std::vector<float> order; // the points' x, i.e. their index
  };
  const split_case cases[] = {
      {shape_kind::line_strip, 3, shape_kind::lines, {0, 1, 1, 2}},
      {shape_kind::line_loop, 3, shape_kind::lines, {0, 1, 1, 2, 2, 0}},
      {shape_kind::line_loop, 2, shape_kind::lines, {0, 1}},
      {shape_kind::polygon, 5, shape_kind::triangles, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
      {shape_kind::triangle_fan, 4, shape_kind::triangles, {0, 1, 2, 0, 2, 3}},
      {shape_kind::triangle_strip, 5, shape_kind::triangles, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
      {shape_kind::polygon, 2, shape_kind::triangles, {}},
      {shape_kind::quads, 4, shape_kind::quads, {0, 1, 2, 3}},
  };
  for (const split_case& c : cases) {
    const map_shape s = separate_primitives(shape_of(c.kind, c.points));
    EXPECT_EQ(s.kind, c.becomes) << static_cast<int>(c.kind);
    EXPECT_EQ(xs(s), c.order) << static_cast<int>(c.kind);
  }
  // A stippled strip is not split, so its dash pattern runs on from one point to the next.
  map_shape dashed = shape_of(shape_kind::line_strip, 4);
  dashed.stipple = 0x0F0F; // its pattern runs on across the points
  EXPECT_EQ(separate_primitives(dashed).kind, shape_kind::line_strip);
}

TEST(shape_batch_test, plans_merge_per_tier_and_style_in_the_order_added) {
  shape_batch batch;
  map_shape first_fill = shape_of(shape_kind::polygon, 4);
  map_shape thin = shape_of(shape_kind::line_loop, 3, 1.5f), wide = shape_of(shape_kind::line_loop, 3, 3.5f);
  map_shape second_fill = first_fill;
  for (shape_vertex& v : second_fill.points) v.x += 10.0f;
  map_shape partial = shape_of(shape_kind::quads, 6); // a quad and two stray points
  batch.add({first_fill, thin});
  batch.add({second_fill, wide});
  batch.add({second_fill, thin});
  batch.add(partial, 0);
  const std::vector<map_shapes>& tiers = batch.tiers();
  ASSERT_EQ(tiers.size(), 2u);
  ASSERT_EQ(tiers[0].size(), 2u); // the fills' triangles, then the quad
  EXPECT_EQ(tiers[0][0].points.size(), 18u);
  EXPECT_EQ(tiers[0][0].points[0].x, 0.0f);
  EXPECT_EQ(tiers[0][0].points[6].x, 10.0f);
  EXPECT_EQ(xs(tiers[0][1]), (std::vector<float>{0, 1, 2, 3}));
  ASSERT_EQ(tiers[1].size(), 2u); // 1.5 px outlines, then the 3.5 px one
  EXPECT_EQ(tiers[1][0].width, 1.5f);
  EXPECT_EQ(tiers[1][0].points.size(), 12u);
  EXPECT_EQ(tiers[1][1].width, 3.5f);
  paint_box box;
  ASSERT_TRUE(plan_paint_box({thin}, 2.0f, box));
  // The thin loop spans x 0..2 and y 0..4. Its half width 0.75 px plus 2 px, at 2 units per pixel,
  // adds 5.5 on every side.
  EXPECT_EQ(box, (paint_box{-5.5f, -5.5f, 7.5f, 9.5f})); // (0.75 + 2) px of 2 units beyond the points
  EXPECT_FALSE(plan_paint_box({}, 1.0f, box));
}

} // namespace
