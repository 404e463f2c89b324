// A map frame over the fixture world's map image with a published reach of
// three bands, a landing area with its arrival height and the reach legend,
// checked by pixel and saved as reach_frame.png in the working folder.

#include "display/draw_apt.h"
#include "display/draw_arrival_altitude.h"
#include "display/draw_markers.h"
#include "state/reach_generation.h"
#include "tests/display/gui_window_fixture.h"

#include <gtest/gtest.h>

namespace {

namespace wkit = platform::wkit;

constexpr int reach_cells = 60; // 20 columns of each band

class reach_layers_gui_test : public display_gui_test::map_image_test {
protected:
  void SetUp() override {
    map_image_test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    whole_image_view();
    // A short track, the glider high in the middle, no glider symbol.
    ntrj = 2, xbaro = 0, Computed = 0;
    XPla = 0.5f * mapx, YPla = 0.5f * mapy, ZPla = 3000.0f;
    pptrj[0] = {0, XPla, YPla, ZPla, 0, 0, 0};
    pptrj[1] = {1, XPla, YPla, ZPla, 0, 0, 0};
    set_reach();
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
  static const float* cell(int i, int j) { return &ppp_rch[3 * (j * reach_cells + i)]; }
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
    expect_blended(bare, frame_at(x, y), b.colour, 0.5f, b.what, 3.0f);
  }
  expect_colour(frame_at(width - 115, selboxtop - 55), 0.965f, 0.885f, 0.797f, "legend background", 2.0f);

  // A dark-green field and, elsewhere, a field reached with 450 m.
  store_apt(2, 0, "Dark", 0.75f * mapx, 0.8f * mapy, 500.0f, 1, 1);
  store_apt(2, 1, "Green", 0.25f * mapx, 0.8f * mapy, 500.0f, 0, 1);
  apt_rch[1] = 1000.0f, apt_rch[2] = 450.0f, N_ArrHei = 1, ArrHei = 0;
  expect_colour(frame_at(px(apt_pp[0][0]), py(apt_pp[0][1])), 0.0f, 0.5f, 0.0f, "kind 1 symbol", 2.0f);
  const std::optional<number_label> l = plan_arrival(1);
  ASSERT_TRUE(l.has_value());
  wkit::set_font_size(16);
  const int w = wkit::text_box(Font, l->text).width;
  expect_colour(frame_at(l->px + w, l->py + 22), GreenCol[0], GreenCol[1], GreenCol[2], "arrival box", 2.0f);

  save_frame("reach_frame.png");
}

// A marker set while no run follows (the simulator paused): where its
// arrival box would stand the map shows what it shows without the marker.
TEST_F(reach_layers_gui_test, ANewMarkerHasNoArrivalBoxBeforeARun) {
  reset_landing_display();
  apt_rch.fill(0.0f); // as at start
  const float x = 0.25f * mapx, y = 0.8f * mapy;
  ASSERT_TRUE(append_marker(x, y, 500.0f, "500 m"));
  wkit::set_font_size(16);
  const wkit::TextBox box = wkit::text_box(Font, "0m");
  const int bx = px(x) + 5 + box.width / 2, by = py(y) + 23 + box.height / 2; // inside the box of "0m"
  const pixel with_marker = frame_at(bx, by);
  remove_last_marker();
  const pixel without = frame_at(bx, by);
  EXPECT_EQ(with_marker, without) << "a box of a height no run computed";
  reset_landing_display();
}

} // namespace
