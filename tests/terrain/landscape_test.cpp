/*
 * Checks the generated fixture landscape: that its heights depend on its options alone, that its
 * named places and extremes have heights within set bands, and that the demo landscape's .trn file
 * has the expected size and header.
 */
#include "tools/mkworld/landscape.h"

#include "terrain/terrain_headers.h"
#include "tests/terrain/terrain_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(FixtureLandscape, SameSeedSameHeights) {
  landscape_options a;
  a.columns = 128;
  a.rows = 96;
  landscape_options b = a;
  // b differs from a in its seed alone, so the two grids must differ.
  b.seed = 2;
  // The grid is kept for the last options only: b's grid in between makes
  // the second grid of a computed again.
  const std::vector<std::int16_t> first = landscape_grid(a);
  EXPECT_NE(first, landscape_grid(b));
  EXPECT_EQ(first, landscape_grid(a));
}

TEST(FixtureLandscape, ReliefHasItsNamedPlaces) {
  landscape_options o;
  landscape_places p = landscape_places_of(o);
  // Reads the height at a named place through the same options that placed it.
  auto z = [&](landscape_place q) { return landscape_height(o, q.x, q.y); };
  struct {
    const char* name;
    landscape_place where;
    float lo, hi;
  } cases[] = {
      {"home field", p.home_field, 220, 220},     {"first saddle", p.saddle_low, 1150, 1250},
      {"second saddle", p.saddle_high, 1450, 1550}, {"ridge strip", p.ridge_strip, 1795, 1805},
      {"valley", p.valley, 250, 500},             {"lake", p.lake, 0, 0},
      {"lake shore", p.lake_shore, 1, 600},       {"cliff top", p.cliff_top, 850, 1000},
      {"cliff foot", p.cliff_foot, 100, 600},
  };
  for (const auto& c : cases) {
    EXPECT_GE(z(c.where), c.lo) << c.name;
    EXPECT_LE(z(c.where), c.hi) << c.name;
  }
  // The cliff: more than 300 m between neighbouring cells.
  EXPECT_GT(landscape_height(o, p.cliff_top.x + 450, p.cliff_top.y) -
                landscape_height(o, p.cliff_top.x + 540, p.cliff_top.y),
            300.0f);
  auto grid = landscape_grid(o);
  // The lowest cell must be exactly 0 m (the lake level) and the highest between 2300 and 2500 m.
  auto [lo, hi] = std::minmax_element(grid.begin(), grid.end());
  EXPECT_EQ(*lo, 0);
  EXPECT_GE(*hi, 2300);
  EXPECT_LE(*hi, 2500);
}

TEST(FixtureLandscape, TrnFileOfTheDemoLandscape) {
  scratch_folder f;
  std::string err, file = f / "Demo.trn";
  ASSERT_TRUE(write_landscape_trn(file, landscape_options{}, err)) << err;
  // A 36-byte header plus two bytes per cell of the default 1024 x 768 grid.
  EXPECT_EQ(std::filesystem::file_size(file), 36u + 2u * 1024u * 768u);
  float xmax, ymax, oe, on, ori;
  int zone;
  char zl;
  ASSERT_EQ(read_trn_hdr(file, xmax, ymax, oe, on, ori, zone, zl), hdr_ok);
  // The extents are cells times 90 m: 1024 x 90 = 92160 and 768 x 90 = 69120.
  EXPECT_EQ(xmax, 92160.0f);
  EXPECT_EQ(ymax, 69120.0f);
  EXPECT_EQ(oe, 500000.0f);
  EXPECT_EQ(on, 5000000.0f);
  EXPECT_EQ(zone, 32);
  EXPECT_EQ(zl, 'N');
}
