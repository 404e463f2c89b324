#include "display/draw_sidebar.h"
#include "display/projection.h"
#include "navigation/gui/parameters_command.h"
#include "navigation/gui/window_view.h"
#include "platform/wkit/image.h"
#include "platform/wkit/window.h"
#include "settings/settings_exchange.h"
#include "state/airspace_store.h"
#include "state/display_fonts.h"
#include "state/other_pilots_display.h"
#include "state/shared_mod.h"
#include "state/sidebar_inputs.h"

#include "navigation/window_layout.h"
#include "platform/wkit/text.h"
#include "settings/settings_records.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/flight_display.h"
#include "tests/navigation/gui_window_fixture.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using wkit_test::WindowTest;
namespace wkit = platform::wkit;

std::array<double, 16> projection() {
  std::array<double, 16> m{};
  glGetDoublev(GL_PROJECTION_MATRIX, m.data());
  return m;
}

class window_view_gui_test : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    nav_gui_test::reset_window_view();
    quenth02 = {};
    DisplayMap = 3;
    TxtFontSize = 14;
    PresetView = view_centred;
    XPla = 50000.0f;
    YPla = 40000.0f;
    std::string error;
    label_ = wkit::load_font("arial.ttf", &error);
    bold_ = wkit::load_font("arialbd.ttf", &error);
    ASSERT_NE(label_, nullptr) << error;
    ASSERT_NE(bold_, nullptr) << error;
    set_layout_fonts(label_, bold_);
  }
  void TearDown() override {
    set_layout_fonts(nullptr, nullptr);
    WindowTest::TearDown();
  }
  wkit::Font* label_ = nullptr;
  wkit::Font* bold_ = nullptr;
};

TEST_F(window_view_gui_test, ReshapeLaysOutAndProjects) {
  const int id = open(900, 700);
  reshape_callback(id, 900, 700);
  EXPECT_EQ(windowInfo.width, 900);
  EXPECT_EQ(quenth02.wsize_x, 900);
  EXPECT_EQ(quenth02.wsize_y, 700);

  // The layout is measured with the faces.
  wkit::set_font_size(TxtFontSize + 4);
  EXPECT_EQ(RColWid, wkit::text_box(bold_, sidebar_width_text).width + 15);
  EXPECT_GT(labelheight, 5);
  EXPECT_LT(labelheight, 20);
  EXPECT_EQ(MapWid, 900 - RColWid);
  EXPECT_EQ(MapHeight, 700 - baroheight);

  // The map's world window and the side bar's pixels.
  set2DMatrix(world_map);
  auto m = projection();
  EXPECT_NEAR(m[0], 2.0 / (xwMmax - xwMmin), 1e-9);
  EXPECT_NEAR(m[12], -(xwMmax + xwMmin) / (xwMmax - xwMmin), 1e-5);
  EXPECT_NEAR(m[5], 2.0 / (ywMmax - ywMmin), 1e-9);
  set2DIdentity(pixels_sidebar);
  m = projection();
  EXPECT_NEAR(m[0], 2.0 / RColWid, 1e-9);
  EXPECT_NEAR(m[5], 2.0 / MapHeight, 1e-9);
  set2DMatrix(7); // only resets
  m = projection();
  EXPECT_EQ(m[0], 1.0);
  EXPECT_EQ(m[12], 0.0);

  // A size of 0 counts as one pixel and everything stays finite.
  reshape_callback(id, 0, 0);
  EXPECT_EQ(windowInfo.width, 1);
  EXPECT_EQ(windowInfo.height, 1);
  for (float v : {xwMmin, xwMmax, resol, resBx, resBy, resDx, resDy}) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(window_view_gui_test, FullScreenSizeIsNotStored) {
  const int id = open(640, 480);
  quenth02.wsize_x = quenth02.wsize_y = -1;
  reshape_callback(id, 1920, 1080);
  EXPECT_EQ(windowInfo.width, 1920);
  EXPECT_EQ(quenth02.wsize_x, -1);
}

TEST_F(window_view_gui_test, WithoutFontsAndWithAHugeTextSize) {
  const int id = open(640, 480);
  set_layout_fonts(nullptr, nullptr);
  reshape_callback(id, 640, 480);
  EXPECT_EQ(labelheight, 10);
  EXPECT_EQ(xbaromin, 95);

  // A side bar measured at the kit's largest size is wider than the window.
  set_layout_fonts(label_, bold_);
  TxtFontSize = 2147483647;
  reshape_callback(id, 640, 480);
  EXPECT_GT(RColWid, 640);
  EXPECT_EQ(MapWid, 1);
  EXPECT_TRUE(std::isfinite(resol));
}

TEST_F(window_view_gui_test, WindowPositionFromTheKit) {
  const int id = open(300, 200);
  reshape_callback(id, 300, 200);
  wkit::WindowInfo info;
  ASSERT_TRUE(wkit::window_info(id, info));
  int x = -5, y = -5;
  get_window_pos(x, y);
  EXPECT_EQ(x, info.x);
  EXPECT_EQ(y, info.y);

  windowInfo.id = 0; // no window: unchanged
  x = y = -5;
  get_window_pos(x, y);
  EXPECT_EQ(x, -5);
  EXPECT_EQ(y, -5);
}

} // namespace

namespace {

// Pixels of one frame of the side bar, drawn where the frame puts it.
wkit::Image shot_of_sidebar(int id) {
  wkit::Callbacks cb;
  cb.display = [](int w) {
    glViewport(0, 0, windowInfo.width, windowInfo.height);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(MapRight, MapBot, RColWid, MapHeight);
    draw_sidebar();
    wkit::swap_buffers(w);
  };
  wkit::set_callbacks(id, cb);
  wkit::Image shot;
  std::string error;
  EXPECT_TRUE(wkit::screen_shot(id, shot, false, &error)) << error;
  return shot;
}

// "Text size" 14 -> 20 through Parameters: the side bar is measured again,
// as after a resize, so its widest lines keep their room.
TEST_F(window_view_gui_test, ATextSizeChangeLaysTheSideBarOutAgain) {
  const int id = open(900, 700);
  reshape_callback(id, 900, 700);
  const int narrow = RColWid;
  Font = label_, Font_C = bold_;
  reset_sidebar_inputs();
  NbSideBarBlocks = 0;
  TPOK[1] = 0;           // before the start: the start's speed limit
  start_max_speed = 170;
  std::snprintf(CUnitV, sizeof CUnitV, "km/h");
  FCvV = 1.0f;
  Cunimb = 1, CnbError = 1; // "No cunimb data"
  AS_IN = 0;
  AS_hdist = AS_vdist = as_distance_none;

  set_set_prm_hook([] {
    quenth00.txtfontsize = TxtFontSize = 20;
    return setup_bit_changed;
  });
  do_params(id);
  set_set_prm_hook(nullptr);
  std::snprintf(CUnitV, sizeof CUnitV, "km/h");
  FCvV = 1.0f;
  EXPECT_GT(RColWid, narrow) << "measured at the new size";
  EXPECT_EQ(MapWid, 900 - RColWid);

  const wkit::Image shot = shot_of_sidebar(id);
  ASSERT_EQ(shot.width, 900);
  const auto ink = [&](int x, int y) {
    const unsigned char* p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * shot.depth];
    return p[0] + p[1] + p[2] < 600; // black and red texts on white
  };
  // Nothing cut: no text reaches the window's right edge.
  int cut_rows = 0;
  for (int y = 0; y < shot.height; ++y) cut_rows += ink(shot.width - 1, y) ? 1 : 0;
  EXPECT_EQ(cut_rows, 0) << "rows of text cut at the edge";
  // Nothing overprinted: between the limit's label and its value an empty
  // column on every row the line takes.
  // The limit's line: bold at the base size + 3, the value right-aligned 3 px
  // from the edge, the label 4 px from the left.
  wkit::set_font_size(TxtFontSize + 3);
  const int label_right = MapRight + 4 + wkit::text_box(Font_C, "StMxSpd").width;
  const int value_left = MapRight + RColWid - 3 - wkit::text_box(Font_C, " 170km/h").width;
  EXPECT_LT(label_right, value_left) << "label and value overlap";
  int top = -1;
  for (int y = shot.height - 1; y >= 0 && top < 0; --y)
    for (int x = MapRight; x < shot.width; ++x)
      if (ink(x, y)) top = y;
  ASSERT_GE(top, 0) << "no text drawn";
  bool gap = false;
  for (int x = label_right; x < value_left && !gap; ++x) {
    bool clear = true;
    for (int y = top; y > top - 12 && y >= 0; --y) clear = clear && !ink(x, y);
    gap = clear;
  }
  EXPECT_TRUE(gap) << "no empty column between \"StMxSpd\" and its value";
}

} // namespace
