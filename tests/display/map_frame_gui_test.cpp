// A whole map frame over the fixture world's map image, with a task, a
// track of the player's flight and the glider, checked by pixel and saved
// as map_frame.png in the working folder.

#include "display/draw_map.h"
#include "display/draw_sil.h"
#include "display/map_background.h"
#include "state/display_fonts.h"
#include "platform/wkit/text.h"
#include "tests/display/background_test_support.h"
#include "tests/display/map_test_state.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/platform/wkit_gui_support.h"
#include "tools/player/flight.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

namespace wkit = platform::wkit;

constexpr int width = 640, height = 480;
constexpr float clear_colour[3] = {0.1f, 0.2f, 0.3f};

using pixel = std::array<int, 3>;

class map_frame_gui_test : public wkit_test::WindowTest {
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
    set_view();
    set_task();
    set_track(l);
    const auto sil = std::filesystem::path(BRELVIN_SOURCE_DIR) / "data" / "silhouette.txt";
    ASSERT_EQ(read_sil_file(sil.string(), XFU, YFU, XWI, YWI, XTA, YTA, NFU, NWI, NTA, NJO), 1);
  }
  void TearDown() override {
    Font = nullptr;
    Font_C = nullptr;
    set_check_menu_entry_hook(nullptr);
    WindowTest::TearDown();
  }

  // The whole image and a quarter of its width more to the west.
  static void set_view() {
    MapWid = width, MapHeight = height;
    xwMmin = -0.25f * mapx, xwMmax = mapx;
    resol = (xwMmax - xwMmin) / width;
    ywMmin = 0.0f, ywMmax = resol * height;
    PlaneSize = 12.0f * resol;
    xwrk1 = 0.0f, xwrk2 = mapx, ywrk1 = 0.0f, ywrk2 = mapy;
    KmSca = 2000.0f, NMSca = 1079.9f;
  }
  static void set_task() {
    ShoCIR = 1, nb_tp = 3;
    const float xs[3] = {0.2f, 0.45f, 0.7f}, ys[3] = {0.3f, 0.6f, 0.3f};
    for (int i = 0; i < 3; ++i) {
      tp_pp[0][i] = tp_pp_o[0][i] = xs[i] * mapx;
      tp_pp[1][i] = tp_pp_o[1][i] = ys[i] * mapy;
      tp_sec_num[i] = 0;
      tp_max_alt[i] = 10000.0f;
      AltLim[i] = 0;
    }
    WidTsk = 2.0f;
  }
  // Every second of the player's flight, in map metres, up to the first
  // point past the middle of the image: the glider stands there.
  static void set_track(const landscape_options& l) {
    const std::vector<flight_sample> flight = generate_flight(l, wind_option{});
    const float width_m = l.cell * l.columns;
    ntrj = 0;
    for (std::size_t k = 0; k < flight.size() && ntrj < trj_capacity; k += 20) {
      const flight_sample& s = flight[k];
      pptrj[ntrj] = {static_cast<float>(s.t), width_m - static_cast<float>(s.x), static_cast<float>(s.y),
                     static_cast<float>(s.z), 0.0f, static_cast<float>(s.vario), 0.0f};
      ++ntrj;
    }
    ASSERT_GT(ntrj, 2);
    XPla = 0.6f * mapx, YPla = 0.5f * mapy; // a point of its own, away from the task's labels
    HdgPla = 0.0f;
    PlaneScale = 2.0f;
    xbaro = 1;
    Computed = 1;
  }

  static void frame() {
    glClearColor(clear_colour[0], clear_colour[1], clear_colour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, width, height);
    draw_map();
    glFinish();
  }
  pixel frame_at(int x, int y) {
    frame();
    unsigned char rgb[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
  }
  // Each channel of `after` is `before` mixed with white at alpha.
  static void expect_whitened(const pixel& before, const pixel& after, float alpha, const char* what) {
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(after[c], before[c] * (1.0f - alpha) + 255.0f * alpha, 4.0f) << what << " channel " << c;
  }
  static void expect_colour(const pixel& p, float r, float g, float b, const char* what) {
    const float want[3] = {r, g, b};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], want[c] * 255.0f, 1.5f) << what << " channel " << c;
  }
  static int px(float x) { return static_cast<int>((x - xwMmin) / resol); }
  static int py(float y) { return static_cast<int>((y - ywMmin) / resol); }

  temp_world world_{small_world()};
  message_capture messages_;
  int window_ = 0;
};

TEST_F(map_frame_gui_test, LayersShowWhereTheyAreComputed) {
  // West of the image: the clear colour; on it: the map.
  const pixel beyond = frame_at(10, height / 2);
  expect_colour(beyond, clear_colour[0], clear_colour[1], clear_colour[2], "beyond the image");
  EXPECT_NE(frame_at(px(0.5f * mapx), py(0.9f * mapy)), beyond);

  // The start's label: a light green box, rightwards from its anchor.
  const int lx = static_cast<int>((tp_pp[0][1] - xwMmin) / resol + 0.5f);
  const int ly = static_cast<int>((tp_pp[1][1] - ywMmin) / resol + 0.5f);
  expect_colour(frame_at(lx + 1, ly + 1), 0.5f, 1.0f, 0.5f, "label box");

  // The scale bar's box whitens the map at half: a point above the bar,
  // between its ticks, away from its text.
  const int sx = width - 20 - static_cast<int>(KmSca / resol / 2.0f), sy = 32;
  Computed = 0;
  const pixel bare = frame_at(sx, sy);
  Computed = 1;
  expect_whitened(bare, frame_at(sx, sy), 0.5f, "scale box");

  // The silhouette's wing, 20 px east and 6 px north of the glider.
  const int gx = px(XPla) + 20, gy = py(YPla) + 6;
  xbaro = 0;
  const pixel no_glider = frame_at(gx, gy);
  xbaro = 1;
  expect_whitened(no_glider, frame_at(gx, gy), 0.75f, "wing");

  // The frame as a person sees it.
  wkit::Callbacks shows;
  shows.display = [](int window) {
    frame();
    wkit::swap_buffers(window);
  };
  wkit::set_callbacks(window_, std::move(shows));
  wkit::Image shot;
  std::string error;
  ASSERT_TRUE(wkit::screen_shot(window_, shot, false, &error)) << error;
  EXPECT_TRUE(wkit::save_image("map_frame.png", shot, wkit::ImageFormat::png, &error)) << error;
}

} // namespace
