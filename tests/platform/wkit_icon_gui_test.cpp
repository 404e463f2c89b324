// The window icon: a PNG read by the kit's image loader and handed to the
// window upright, with its alpha; a file of another kind is refused.

#include "platform/wkit/image.h"
#include "tests/platform/wkit_gui_support.h"
#include "tests/platform/x_window_icon.h"

#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace wkit = platform::wkit;
using wkit_test::WindowTest;
using wkit_test::run_until;

// The icon as the server holds it, over a connection of the test's own.
std::vector<unsigned long> window_icon(std::uintptr_t window) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return {};
  std::vector<unsigned long> icon = wkit_test::window_icon(d, window);
  XCloseDisplay(d);
  return icon;
}

TEST_F(WindowTest, IconIsHandedOverUprightWithItsAlpha) {
  const fs::path dir = fs::temp_directory_path() / ("wkit_icon_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Rows south to north: red and green below, blue and a half-clear white above.
  wkit::Image picture{2, 2, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}};
  const std::string png = (dir / "icon.png").string(), bmp = (dir / "icon.bmp").string();
  ASSERT_TRUE(wkit::save_image(png, picture, wkit::ImageFormat::png, nullptr));
  picture.depth = 3;
  picture.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  ASSERT_TRUE(wkit::save_image(bmp, picture, wkit::ImageFormat::bmp, nullptr));

  const int id = open();
  std::string error;
  ASSERT_TRUE(wkit::set_icon(id, png, &error)) << error;
  const std::vector<unsigned long> upright{2, 2, 0xFF0000FF, 0x80FFFFFF, 0xFFFF0000, 0xFF00FF00};
  std::vector<unsigned long> icon;
  run_until([&] { return !(icon = window_icon(wkit::native_handle(id))).empty(); });
  EXPECT_EQ(icon, upright);

  EXPECT_FALSE(wkit::set_icon(id, bmp, &error)) << "an icon comes as a PNG";
  EXPECT_NE(error.find("not a PNG file"), std::string::npos) << error;
  fs::remove_all(dir);
}

} // namespace
