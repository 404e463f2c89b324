// A whole map frame over the fixture world's map image, with a task, a
// track of the player's flight and the glider, checked by pixel and saved
// as map_frame.png in the working folder.

#include "display/draw_scale.h"
#include "display/draw_sil.h"
#include "display/projection.h"
#include "tests/display/gui_window_fixture.h"
#include "tools/mkworld/task_flight.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace wkit = platform::wkit;

class map_frame_gui_test : public display_gui_test::map_image_test {
protected:
  void SetUp() override {
    map_image_test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    set_view();
    set_task();
    set_track(world_.options().landscape);
    const auto sil = std::filesystem::path(BRELVIN_SOURCE_DIR) / "data" / "silhouette.txt";
    ASSERT_EQ(read_sil_file(sil.string(), XFU, YFU, XWI, YWI, XTA, YTA, NFU, NWI, NTA, NJO), 1);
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

  // Each channel of `after` is `before` mixed with white at alpha.
  static void expect_whitened(const pixel& before, const pixel& after, float alpha, const char* what) {
    expect_blended(before, after, {1.0f, 1.0f, 1.0f}, alpha, what, 4.0f);
  }
};

TEST_F(map_frame_gui_test, LayersShowWhereTheyAreComputed) {
  // West of the image: the clear colour; on it: the map.
  const pixel beyond = frame_at(10, height / 2);
  expect_colour(beyond, clear_colour[0], clear_colour[1], clear_colour[2], "beyond the image", 1.5f);
  EXPECT_NE(frame_at(px(0.5f * mapx), py(0.9f * mapy)), beyond);

  // The start's label: a light green box, rightwards from its anchor.
  const int lx = static_cast<int>((tp_pp[0][1] - xwMmin) / resol + 0.5f);
  const int ly = static_cast<int>((tp_pp[1][1] - ywMmin) / resol + 0.5f);
  expect_colour(frame_at(lx + 1, ly + 1), 0.5f, 1.0f, 0.5f, "label box", 1.5f);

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
  save_frame("map_frame.png");
}

// At the finest zoom (about ten pixels to a terrain cell) the bar is a few
// hundred metres and its labels, wider than it, stay inside a map narrower
// than the window.
TEST_F(map_frame_gui_test, AFineMapsScaleAndItsLabelsInsideTheMap) {
  const int map_w = 400;
  MapWid = map_w, MapHeight = height;
  resol = 9.0f;
  xwMmin = 0.0f, xwMmax = resol * map_w, ywMmin = 0.0f, ywMmax = resol * height;
  KmSca = 200.0f, NMSca = 100.0f;
  const wkit::Image shot = shot_of([] {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, MapWid, MapHeight);
    set2DMatrix(world_map);
    draw_scale();
  });
  ASSERT_FALSE(shot.empty());
  int inside = 0, outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = map_w - 150; x < width; ++x) {
      const unsigned char* p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * shot.depth];
      if (p[0] + p[1] + p[2] < 300) ++(x < map_w ? inside : outside);
    }
  EXPECT_GT(inside, 60) << "the bar and \"200 m\", \"0.1 NM\"";
  EXPECT_EQ(outside, 0) << "nothing past the map's right edge";
}

} // namespace
