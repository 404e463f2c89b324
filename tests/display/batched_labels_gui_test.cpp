// Labels and landing symbols drawn in batches give the picture of drawing
// them one by one, also where they overlap: screenshots compared pixel by
// pixel under the window kit.

#include "display/draw_apt.h"
#include "display/draw_label.h"
#include "display/label_batch.h"
#include "display/number_labels.h"
#include "display/projection.h"
#include "platform/wkit/text.h"
#include "state/display_fonts.h"
#include "tests/display/map_test_state.h"
#include "tests/platform/wkit_gui_support.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

// Named: the display test files compile in batches, each with its own window size.
namespace batched_labels_gui_file {
namespace {

namespace wkit = platform::wkit;

// The window size; the map extent below is set equal to it.
constexpr int width = 400, height = 300;

// Opens the window before the map state is reset, then makes map units equal to pixels (resol 1)
// and loads the two label fonts. The fixture fails when either font is missing.
class batched_labels_gui_test : public wkit_test::WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    // When the base fixture has skipped the test, no window is opened and no state is set.
    if (IsSkipped()) return;
    window_ = open(width, height);
    map_test::reset_map_state();
    MapWid = width, MapHeight = height;
    xwMmin = 0.0f, xwMmax = width, ywMmin = 0.0f, ywMmax = height, resol = 1.0f;
    std::string error;
    Font = wkit::load_font("arial.ttf", &error);
    Font_C = wkit::load_font("arialbd.ttf", &error);
    ASSERT_TRUE(Font && Font_C) << error;
  }
  // Clears both font pointers before the base teardown runs.
  void TearDown() override {
    Font = nullptr;
    Font_C = nullptr;
    WindowTest::TearDown();
  }

  // The display callback must be installed before the screenshot is taken. It clears to a
  // grey-green, sets the viewport and alpha blending, draws, and swaps buffers.
  wkit::Image frame(const std::function<void()>& draw) {
    wkit::Callbacks cb;
    cb.display = [&](int w) {
      glClearColor(0.3f, 0.5f, 0.3f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glViewport(0, 0, width, height);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      draw();
      wkit::swap_buffers(w);
    };
    wkit::set_callbacks(window_, cb);
    wkit::Image shot;
    std::string error;
    EXPECT_TRUE(wkit::screen_shot(window_, shot, false, &error)) << error;
    return shot;
  }

  // Compares the images pixel by pixel as RGB triples. It also counts the pixels with green 128,
  // which is the clear colour's green, and requires fewer than all of them so that an empty
  // picture cannot pass.
  static void expect_same(const wkit::Image& a, const wkit::Image& b) {
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    size_t differ = 0, background = 0;
    for (size_t i = 0; i + 2 < a.pixels.size(); i += 3) {
      differ += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2];
      background += a.pixels[i + 1] == 128;
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_LT(background, a.pixels.size() / 3) << "the things drawn cover part of the frame";
  }

  int window_ = 0;
};

// A crowd of labels, each next one a few pixels up and right of the last,
// of every kind of box, some past the map's right edge.
void draw_crowd() {
  // 24 number labels, each 9 px right and 5 px up from the last. Their boxes cycle through three
  // colours and their sides alternate, so neighbours overlap.
  set2DIdentity(pixels_map);
  wkit::set_font_size(16);
  for (int i = 0; i < 24; ++i) {
    number_label l;
    l.text = "GR=" + std::to_string(10 + i) + "(" + std::to_string(12 + i) + ")";
    l.box = {i % 3 == 0 ? 1.0f : 0.0f, i % 3 == 1 ? 1.0f : 0.5f, 0.0f, 1.0f};
    l.px = 20 + 9 * i, l.py = 10 + 5 * i;
    l.side = i % 2 == 0 ? label_side::right : label_side::left;
    draw_number_label(l);
  }
  // Each style draws its label 17 px right and 11 px up from the previous one, reaching x = 354 by
  // the thirteenth.
  const int styles[] = {0, 1, 3, -3, 4, 10, 11, 12, 13, 101, 102, -9, 2};
  int k = 0;
  for (int style : styles) {
    LabX = 150.0f + 17.0f * k, LabY = 60.0f + 11.0f * k;
    LabCol[0] = 0.2f, LabCol[1] = 0.4f, LabCol[2] = 0.9f;
    draw_label(style, ("Label " + std::to_string(style)).c_str());
    ++k;
  }
}

// The same crowd drawn directly and between begin_label_batch and end_label_batch must give
// identical pixels.
TEST_F(batched_labels_gui_test, a_batch_of_overlapping_labels_looks_as_labels_drawn_one_by_one) {
  const wkit::Image one_by_one = frame(draw_crowd);
  const wkit::Image batched = frame([] {
    begin_label_batch();
    draw_crowd();
    end_label_batch();
  });
  expect_same(one_by_one, batched);
}

// 120 areas step 2.7 px right, and their y is shifted by 30 * (i % 4), so their symbols overlap.
// Their style cycles over six values and every fifth has the flag false.
TEST_F(batched_labels_gui_test, landing_symbols_drawn_together_look_as_drawn_one_by_one) {
  constexpr int areas = 120;
  for (int i = 0; i < areas; ++i)
    store_apt(areas, i, "Field", 30.0f + 2.7f * i, 40.0f + 1.9f * i + 30.0f * (i % 4), 300.0f, i % 6, i % 5 != 0);
  nb_apt = areas, SelApt = 7;
  const auto symbols = [] {
    set2DMatrix(world_map);
    draw_apt();
  };
  // Draws the plan of each area in turn, for comparison with draw_apt drawing them all.
  const auto one_by_one = [] {
    set2DMatrix(world_map);
    for (int i = 0; i < nb_apt; ++i) draw_shapes(plan_apt(i, resol));
  };
  expect_same(frame(one_by_one), frame(symbols));
}

} // namespace
} // namespace batched_labels_gui_file
