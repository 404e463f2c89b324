// The fixture world's map image read back by the map background's loader:
// the terrain's size, the rows south to north, the lake where the relief has it.

#include "platform/wkit/image.h"

#include "tests/fixtures/world_fixture.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(WorldMapImage, LoadsWithTheTerrainsSizeAndOrientation) {
  world_options o = small_world();
  temp_world w(o);
  ASSERT_TRUE(w.ok()) << w.error();
  platform::wkit::Image image;
  std::string error;
  ASSERT_TRUE(platform::wkit::load_image((landscape_dir(w.options(), 3) / "Demo.bmp").string(), image, false,
                                         &error))
      << error;
  const landscape_options& l = w.options().landscape;
  ASSERT_EQ(image.width, l.columns);
  ASSERT_EQ(image.height, l.rows);
  ASSERT_EQ(image.depth, 3);

  // Landscape x grows westward from the east edge; image columns run west to east.
  auto pixel = [&](const landscape_place& p) {
    const int px = l.columns - 1 - static_cast<int>(p.x / l.cell), py = static_cast<int>(p.y / l.cell);
    return &image.pixels[(std::size_t(py) * std::size_t(l.columns) + std::size_t(px)) * 3];
  };
  const landscape_places places = landscape_places_of(l);
  const unsigned char* lake = pixel(places.lake);
  EXPECT_GT(lake[2], lake[0]); // blue over red
  EXPECT_GT(lake[2], lake[1]);
  const unsigned char* home = pixel(places.home_field);
  EXPECT_GT(home[1], home[2]); // the green plain
}

} // namespace
