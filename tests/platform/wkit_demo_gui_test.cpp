// The manual test program runs on the test display; its screenshot shows
// the menu bar, the image and the text where the program puts them.

#include "platform/proc/spawn.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

struct Shot {
  int w = 0, h = 0;
  unsigned char* data = nullptr;
  ~Shot() { stbi_image_free(data); }
  // Pixels of the rectangle (top-left origin) that pass the test.
  int count(int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
        n += test(p[0], p[1], p[2]);
      }
    return n;
  }
};

TEST(WkitDemo, ScreenshotShowsTextImageAndMenuBar) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const fs::path out = fs::temp_directory_path() / ("wkit_demo_" + std::to_string(::getpid()) + ".png");
  const platform::RunResult r =
      platform::run_program({std::string(BRELVIN_TOOLS_DIR) + "/wkit_demo", "--shot", out.string(), "--ticks", "2"});
  ASSERT_TRUE(r.succeeded()) << r.error << " exit " << r.exit_code;
  Shot s;
  int comp = 0;
  s.data = stbi_load(out.string().c_str(), &s.w, &s.h, &comp, 3);
  fs::remove(out);
  ASSERT_NE(s.data, nullptr);
  ASSERT_EQ(s.w, 640);
  ASSERT_GT(s.h, 400) << "the window grew by its bar over the 400 pixels of the client area";

  auto white = [](int r, int g, int b) { return r > 245 && g > 245 && b > 245; };
  auto dark = [](int r, int g, int b) { return r + g + b < 250; };
  auto sky = [](int r, int, int b) { return b > 150 && r < 150; };
  // The bar: a grey strip across the top with its titles in it.
  EXPECT_EQ(s.count(0, 2, 640, 10, white), 0);
  EXPECT_GT(s.count(0, 0, 120, 20, dark), 20) << "the titles";
  // The image: 128 pixels square, 40 from the client's left and bottom.
  EXPECT_GT(s.count(40, s.h - 168, 168, s.h - 40, sky), 6000);
  // The text: right of the image, between 85 and 170 from the bottom.
  EXPECT_GT(s.count(200, s.h - 170, 600, s.h - 85, dark), 500);
  // And white elsewhere.
  EXPECT_EQ(s.count(200, 40, 640, 120, white), 440 * 80);
}

} // namespace
