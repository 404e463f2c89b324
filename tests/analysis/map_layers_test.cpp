// The clearance paths as the map draws them: each strip in the colour of its
// class, and the picked path (by its number, not its raw point code) wider,
// outlined and last.
#include "analysis/display_copies.h"
#include "analysis/gui/analysis_state.h"
#include "analysis/gui/map_layers.h"

#include <gtest/gtest.h>

namespace {

TEST(MapLayers, EachPathHasItsClassColourAndThePickedOneIsWider) {
  const struct {
    float separator;
    rgba colour;
  } paths[] = {{separator_reached, path_reached_colour},
               {separator_low, path_low_colour},
               {separator_ground, path_ground_colour}};
  int row = 0;
  for (int p = 0; p < 3; ++p) {
    ppdeg[static_cast<std::size_t>(row++)].fill(paths[p].separator);
    for (int k = 1; k <= 2; ++k) {
      const float code = static_cast<float>(path_code_base + path_code_per_path * (p + 1) + k);
      ppdeg[static_cast<std::size_t>(row++)] = {10.0f, 100.0f * k, 200.0f * p, 900.0f, 100.0f, code};
    }
  }
  const map_shapes plain = plan_escape(row, -1);
  ASSERT_EQ(plain.size(), 3u);
  for (int p = 0; p < 3; ++p) {
    ASSERT_EQ(plain[static_cast<std::size_t>(p)].points.size(), 2u);
    EXPECT_EQ(plain[static_cast<std::size_t>(p)].points[0].colour, paths[p].colour) << p;
  }
  // The picked path is drawn last, wider, over a wider black outline: the
  // paths after it in the store no longer cover it.
  for (const int picked : {1, 2, 3}) {
    const map_shapes shapes = plan_escape(row, picked);
    ASSERT_EQ(shapes.size(), 4u) << picked;
    const map_shape& outline = shapes[2];
    const map_shape& path = shapes[3];
    EXPECT_EQ(path.points, plain[static_cast<std::size_t>(picked - 1)].points) << "picked " << picked;
    EXPECT_GT(path.width, plain[0].width);
    EXPECT_GT(outline.width, path.width);
    EXPECT_EQ(outline.points.size(), path.points.size());
    for (const shape_vertex& v : outline.points) EXPECT_EQ(v.colour, picked_path_outline);
    int others = 0;
    for (int p = 0; p < 3; ++p)
      if (p + 1 != picked) {
        EXPECT_EQ(shapes[static_cast<std::size_t>(others++)], plain[static_cast<std::size_t>(p)]);
      }
  }
}

} // namespace
