#pragma once
// Shared by the display's window tests: a window whose frames are shot and
// probed by pixel, and a map over the fixture world's map image.

#include "display/draw_map.h"
#include "display/map_background.h"
#include "platform/wkit/image.h"
#include "platform/wkit/text.h"
#include "state/display_fonts.h"
#include "tests/display/background_test_support.h"
#include "tests/display/map_test_state.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/platform/wkit_gui_support.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace display_gui_test {

namespace wkit = platform::wkit;

// A window of width x height with the faces Font and Font_C; shoot() shows
// one frame of a painter and keeps its pixels for at() and expect_pixel().
class shot_window_test : public wkit_test::WindowTest {
protected:
  struct pixel {
    int r, g, b;
  };

  // tolerance: how far expect_pixel lets each channel stray.
  shot_window_test(int width, int height, int tolerance) : width_(width), height_(height), tolerance_(tolerance) {}

  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    std::string error;
    Font = wkit::load_font("arial.ttf", &error);
    ASSERT_NE(Font, nullptr) << error;
    Font_C = wkit::load_font("arialbd.ttf", &error);
    ASSERT_NE(Font_C, nullptr) << error;
    window_ = open(width_, height_);
  }
  void TearDown() override {
    Font = Font_C = nullptr;
    WindowTest::TearDown();
  }

  // One frame: the viewport over the whole window, then paint().
  void shoot(std::function<void()> paint) {
    paint_ = std::move(paint);
    wkit::Callbacks cb;
    cb.display = [this](int w) {
      glViewport(0, 0, width_, height_);
      paint_();
      wkit::swap_buffers(w);
    };
    wkit::set_callbacks(window_, cb);
    std::string error;
    ASSERT_TRUE(wkit::screen_shot(window_, shot_, false, &error)) << error;
    ASSERT_EQ(shot_.width, width_);
  }
  pixel at(int x, int y) const {
    const unsigned char* p = &shot_.pixels[(static_cast<std::size_t>(y) * shot_.width + x) * shot_.depth];
    return {p[0], p[1], p[2]};
  }
  void expect_pixel(int x, int y, pixel want, std::string_view what) const {
    const pixel p = at(x, y);
    EXPECT_NEAR(p.r, want.r, tolerance_) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.g, want.g, tolerance_) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.b, want.b, tolerance_) << what << " at " << x << "," << y;
  }

  int window_ = 0;
  wkit::Image shot_;
  message_capture messages_;

private:
  int width_, height_, tolerance_;
  std::function<void()> paint_;
};

// A 640 x 480 window over the small fixture world: its map image loaded (no
// relief shading), the colour table, the terrain window of its relief, the
// faces and the blending of the map layers. The view is the test's own.
class map_image_test : public wkit_test::WindowTest {
protected:
  using pixel = std::array<int, 3>;
  static constexpr int width = 640, height = 480;
  static constexpr float clear_colour[3] = {0.1f, 0.2f, 0.3f};

  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    window_ = open(width, height);
    ASSERT_TRUE(world_.ok()) << world_.error();
    background_test::reset_background();
    map_test::reset_map_state();
    background_test::copy_colour_table(messages_);
    const landscape_options& l = world_.options().landscape;
    background_test::set_landscape_window(l);
    const std::string bmp = (landscape_dir(world_.options(), 3) / "Demo.bmp").string();
    store_map_names(bmp, "Demo.trn", l.columns, l.rows, l.cell * l.columns, l.cell * l.rows);
    ReliefShading = 0;
    ASSERT_EQ(load_map(bmp), 1);
    std::string error;
    Font = wkit::load_font("arial.ttf", &error);
    Font_C = wkit::load_font("arialbd.ttf", &error);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  void TearDown() override {
    Font = nullptr;
    Font_C = nullptr;
    set_check_menu_entry_hook(nullptr);
    WindowTest::TearDown();
  }

  // The whole landscape image across the window: no barogram, no side bar.
  static void whole_image_view() {
    MapWid = width, MapHeight = height, selboxtop = height - 20;
    xwMmin = 0.0f, xwMmax = mapx, resol = mapx / width;
    ywMmin = 0.0f, ywMmax = resol * height;
    xwrk1 = 0.0f, xwrk2 = mapx, ywrk1 = 0.0f, ywrk2 = mapy;
  }
  static void frame() {
    glClearColor(clear_colour[0], clear_colour[1], clear_colour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, width, height);
    draw_map();
    glFinish();
  }
  static pixel frame_at(int x, int y) {
    frame();
    unsigned char rgb[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
  }
  static void expect_colour(const pixel& p, float r, float g, float b, const char* what, float tolerance) {
    const float want[3] = {r, g, b};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], want[c] * 255.0f, tolerance) << what << " channel " << c;
  }
  // Each channel of `after` is `before` blended with colour at alpha.
  static void expect_blended(const pixel& before, const pixel& after, const float (&colour)[3], float alpha,
                             const char* what, float tolerance) {
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(after[c], before[c] * (1.0f - alpha) + 255.0f * colour[c] * alpha, tolerance)
          << what << " channel " << c;
  }
  static int px(float x) { return static_cast<int>((x - xwMmin) / resol); }
  static int py(float y) { return static_cast<int>((y - ywMmin) / resol); }

  // One frame of paint() as shown in the window; empty where it could not be read.
  wkit::Image shot_of(void (*paint)()) {
    wkit::Callbacks shows;
    shows.display = [paint](int window) {
      paint();
      wkit::swap_buffers(window);
    };
    wkit::set_callbacks(window_, std::move(shows));
    wkit::Image shot;
    std::string error;
    EXPECT_TRUE(wkit::screen_shot(window_, shot, false, &error)) << error;
    return shot;
  }

  // The frame as a person sees it, saved as `file` in the working folder.
  void save_frame(const char* file) {
    const wkit::Image shot = shot_of(frame);
    ASSERT_FALSE(shot.empty());
    std::string error;
    EXPECT_TRUE(wkit::save_image(file, shot, wkit::ImageFormat::png, &error)) << error;
  }

  temp_world world_{small_world()};
  message_capture messages_;
  int window_ = 0;
};

} // namespace display_gui_test
