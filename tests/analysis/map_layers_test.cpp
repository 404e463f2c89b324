// The clearance paths as the map draws them: each strip in the colour of its
// class, and the picked path (by its number, not its raw point code) wider.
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
  for (const int picked : {-1, 1, 2, 3}) {
    const map_shapes shapes = plan_escape(row, picked);
    ASSERT_EQ(shapes.size(), 3u);
    for (int p = 0; p < 3; ++p) {
      const map_shape& s = shapes[static_cast<std::size_t>(p)];
      ASSERT_EQ(s.points.size(), 2u);
      EXPECT_EQ(s.points[0].colour, paths[p].colour) << p;
      EXPECT_EQ(s.width > shapes[static_cast<std::size_t>((p + 1) % 3)].width, p + 1 == picked)
          << "path " << p + 1 << ", picked " << picked;
    }
  }
}

} // namespace
