// A map frame over the fixture world's map image with a published reach of
// three bands, a landing area with its arrival height and the reach legend,
// checked by pixel and saved as reach_frame.png in the working folder.

#include "display/draw_apt.h"
#include "display/draw_arrival_altitude.h"
#include "display/draw_map.h"
#include "display/map_background.h"
#include "state/display_fonts.h"
#include "state/reach_generation.h"
#include "platform/wkit/image.h"
#include "platform/wkit/text.h"
#include "tests/display/background_test_support.h"
#include "tests/display/map_test_state.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/platform/wkit_gui_support.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>

namespace {

namespace wkit = platform::wkit;

constexpr int width = 640, height = 480;
constexpr int reach_cells = 60; // 20 columns of each band
using pixel = std::array<int, 3>;

class reach_layers_gui_test : public wkit_test::WindowTest {
protected:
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
    MapWid = width, MapHeight = height, selboxtop = height - 20;
    xwMmin = 0.0f, xwMmax = mapx, resol = mapx / width;
    ywMmin = 0.0f, ywMmax = resol * height;
    xwrk1 = 0.0f, xwrk2 = mapx, ywrk1 = 0.0f, ywrk2 = mapy;
    // A short track, the glider high in the middle, no glider symbol.
    ntrj = 2, xbaro = 0, Computed = 0;
    XPla = 0.5f * mapx, YPla = 0.5f * mapy, ZPla = 3000.0f;
    pptrj[0] = {0, XPla, YPla, ZPla, 0, 0, 0};
    pptrj[1] = {1, XPla, YPla, ZPla, 0, 0, 0};
    set_reach();
  }
  void TearDown() override {
    Font = nullptr;
    Font_C = nullptr;
    set_check_menu_entry_hook(nullptr);
    WindowTest::TearDown();
  }

  // 60 x 60 cells over a third of the image west of the glider: map X falls
  // with the first index; green, yellow and orange columns from east to west.
  static void set_reach() {
    RcDim1 = RcDim2 = reach_cells, RchGri = 1, ReachDone = 1, ShoRch = 1, DispReach = 6, SftyH = 300, SftyG = 100;
    ppp_rch.assign(3 * reach_cells * reach_cells, 0.0f);
    n_rch.assign(reach_cells * reach_cells, 1);
    for (int j = 0; j < reach_cells; ++j)
      for (int i = 0; i < reach_cells; ++i) {
        float* c = &ppp_rch[3 * (j * reach_cells + i)];
        const float step = mapx / 180.0f;
        c[0] = 0.45f * mapx - step * i, c[1] = 0.2f * mapy + step * j;
        c[2] = i < 20 ? 500.0f : i < 40 ? 350.0f : 100.0f;
      }
    ++reach_generation;
  }
  static int px(float x) { return static_cast<int>((x - xwMmin) / resol); }
  static int py(float y) { return static_cast<int>((y - ywMmin) / resol); }
  static const float* cell(int i, int j) { return &ppp_rch[3 * (j * reach_cells + i)]; }

  static void frame() {
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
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
  static void expect_colour(const pixel& p, float r, float g, float b, const char* what) {
    const float want[3] = {r, g, b};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], want[c] * 255.0f, 2.0f) << what << " channel " << c;
  }
  // `after` is `before` blended with colour at alpha.
  static void expect_blended(const pixel& before, const pixel& after, const float (&colour)[3], float alpha,
                             const char* what) {
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(after[c], before[c] * (1.0f - alpha) + 255.0f * colour[c] * alpha, 3.0f) << what << " channel " << c;
  }

  temp_world world_{small_world()};
  message_capture messages_;
  int window_ = 0;
};

TEST_F(reach_layers_gui_test, BandsLegendLandingAreaAndArrivalBox) {
  struct {
    int i;
    float colour[3];
    const char* what;
  } bands[] = {{10, {0, 1, 0}, "green cell"}, {30, {1, 1, 0}, "yellow cell"}, {50, {1, 0.5f, 0}, "orange cell"}};
  for (const auto& b : bands) {
    const int x = px(cell(b.i, 30)[0]), y = py(cell(b.i, 30)[1]);
    ShoRch = 0;
    const pixel bare = frame_at(x, y);
    ShoRch = 1;
    expect_blended(bare, frame_at(x, y), b.colour, 0.5f, b.what);
  }
  expect_colour(frame_at(width - 115, selboxtop - 55), 0.965f, 0.885f, 0.797f, "legend background");

  // A dark-green field and, elsewhere, a field reached with 450 m.
  store_apt(2, 0, "Dark", 0.75f * mapx, 0.8f * mapy, 500.0f, 1, 1);
  store_apt(2, 1, "Green", 0.25f * mapx, 0.8f * mapy, 500.0f, 0, 1);
  apt_rch[1] = 1000.0f, apt_rch[2] = 450.0f, N_ArrHei = 1, ArrHei = 0;
  expect_colour(frame_at(px(apt_pp[0][0]), py(apt_pp[0][1])), 0.0f, 0.5f, 0.0f, "kind 1 symbol");
  const std::optional<number_label> l = plan_arrival(1);
  ASSERT_TRUE(l.has_value());
  wkit::set_font_size(16);
  const int w = wkit::text_box(Font, l->text).width;
  expect_colour(frame_at(l->px + w, l->py + 22), GreenCol[0], GreenCol[1], GreenCol[2], "arrival box");


  wkit::Callbacks shows;
  shows.display = [](int window) {
    frame();
    wkit::swap_buffers(window);
  };
  wkit::set_callbacks(window_, std::move(shows));
  wkit::Image shot;
  std::string error;
  ASSERT_TRUE(wkit::screen_shot(window_, shot, false, &error)) << error;
  EXPECT_TRUE(wkit::save_image("reach_frame.png", shot, wkit::ImageFormat::png, &error)) << error;
}

} // namespace
