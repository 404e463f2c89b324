// The pass help as a user calls it: the pointer over the fixture landscape,
// the pass-help key typed into the map window, and the map drawn with the
// terrain picture around the cell, its contour lines over the place and the
// green frame of a pass; the key again takes the picture away.

#include "display/draw_loc_alt.h"
#include "display/draw_map.h"
#include "navigation/gui/window_keys.h"
#include "state/pass_arrays.h"
#include "state/shared_mod.h"
#include "terrain/ground_height.h"
#include "tests/fixtures/gl_read_back.h"
#include "tests/display/map_test_state.h"
#include "tests/fixtures/landscape_window.h"
#include "tests/navigation/gui_window_fixture.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

// Named: the test files compile in batches.
namespace pass_help_gui_file {
namespace {

namespace wkit = platform::wkit;

using rgb = std::array<int, 3>;
constexpr float clear_colour[3] = {0.1f, 0.2f, 0.3f};

class pass_help_gui_test : public nav_gui_test::keys_window_test {
protected:
  void SetUp() override {
    keys_window_test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    map_test::reset_map_state();
    NavAid = 1;
    DisplayMap = 3;
    KeyPassHelp = U'h';
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  void TearDown() override {
    SaddleHelp = 0;
    keys_window_test::TearDown();
  }

  // The window of 64 x 64 cells around a place, the pointer on its cell,
  // the view centred there at 9 m a pixel, the pointer's label in a corner.
  void point_at(landscape_place place) {
    landscape_window_test::load_window_around(landscape_, place);
    get_border(xwrk1, xwrk2, ywrk1, ywrk2);
    const int c = landscape_window_test::place_cell;
    XW_Cur = xwrk1 - (static_cast<float>(c) - 0.5f) * 90.0f;
    YW_Cur = ywrk1 + (static_cast<float>(c) - 0.5f) * 90.0f;
    resol = 9.0f;
    MapWid = width, MapHeight = height;
    xwMmin = XW_Cur - resol * width / 2, xwMmax = xwMmin + resol * width;
    ywMmin = YW_Cur - resol * height / 2, ywMmax = ywMmin + resol * height;
    xcur = 2.0f, ycur = 2.0f;
  }
  void type(char32_t c) {
    wkit::KeyEvent e;
    e.character = c;
    e.state = wkit::key_release;
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    keyboard_callback(window_, e);
    testing::internal::GetCapturedStdout();
  }
  static std::vector<rgb> frame() {
    glClearColor(clear_colour[0], clear_colour[1], clear_colour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, width, height);
    draw_map();
    return read_back_buffer<rgb>(width, height);
  }
  static const rgb& at(const std::vector<rgb>& f, int x, int y) {
    return f[static_cast<std::size_t>(std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1))];
  }
  static bool near(const rgb& p, const rgba& c, int tolerance) {
    const float want[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k)
      if (std::abs(p[static_cast<std::size_t>(k)] - static_cast<int>(std::lround(255.0f * want[k]))) > tolerance)
        return false;
    return true;
  }
  static int pixel_x(float X) { return static_cast<int>(std::floor((X - xwMmin) / resol)); }
  static int pixel_y(float Y) { return static_cast<int>(std::floor((Y - ywMmin) / resol)); }

  landscape_options landscape_;
};

TEST_F(pass_help_gui_test, ContoursAndFrameOverTheSaddleAndTheKeyAgainTakesThemAway) {
  const landscape_places places = landscape_places_of(landscape_);
  const rgba green{GreenCol[0], GreenCol[1], GreenCol[2], 1.0f};
  struct {
    const char* name;
    landscape_place where;
    int pass;
  } cases[] = {{"first saddle", places.saddle_low, 1}, {"second saddle", places.saddle_high, 1}, {"valley", places.valley, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    point_at(c.where);
    const std::vector<rgb> before = frame();
    type(U'h');
    ASSERT_EQ(SaddleHelp, 1);
    EXPECT_EQ(IsSaddle, c.pass);
    const std::vector<rgb> shown = frame();

    // The picture covers the pointer's cell.
    const int cx = pixel_x(XW_Cur), cy = pixel_y(YW_Cur);
    EXPECT_NE(at(shown, cx, cy), at(before, cx, cy)) << "terrain picture under the pointer";

    // Every contour line in its level's colour, all within the 19 x 19
    // cells around the pointer.
    ASSERT_GT(nb_cntr, 0);
    int segments = 0, matched = 0;
    for (int k = 0; k < nb_cntr; ++k) {
      const auto [n, first, level] = nbpt_cntr[static_cast<std::size_t>(k)];
      const rgba colour = contour_colour(level);
      int line_matched = 0;
      float length_px = 0.0f;
      for (int p = first; p + 1 < first + n; ++p) {
        const auto& a = cntr_pp[static_cast<std::size_t>(p)];
        const auto& b = cntr_pp[static_cast<std::size_t>(p + 1)];
        EXPECT_LE(std::abs(a[0] - XW_Cur), 10 * 90.0f) << "line " << k;
        EXPECT_LE(std::abs(a[1] - YW_Cur), 10 * 90.0f) << "line " << k;
        const int x = pixel_x(0.5f * (a[0] + b[0])), y = pixel_y(0.5f * (a[1] + b[1]));
        length_px += std::hypot(b[0] - a[0], b[1] - a[1]) / resol;
        ++segments;
        if (near(at(shown, x, y), colour, 3)) ++matched, ++line_matched;
      }
      // A line shorter than a pixel or two may leave no fragment at all.
      if (length_px >= 2.0f) {
        EXPECT_GT(line_matched, 0) << "line " << k << " of level " << level;
      }
    }
    EXPECT_GE(matched, segments * 9 / 10) << matched << " of " << segments << " segments";

    // The green frame through the lattice's corners on a pass only.
    int frame_green = 0, samples = 0;
    const int h = pass_lattice_half;
    const std::pair<int, int> corners[] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}, {-h, -h}};
    for (int e = 0; e < 4; ++e) {
      const auto [a0, b0] = corners[e];
      const auto [a1, b1] = corners[e + 1];
      for (int s = 1; s < 20; ++s) {
        const float f = s / 20.0f;
        const float X = saddle_pp(0, a0, b0) + f * (saddle_pp(0, a1, b1) - saddle_pp(0, a0, b0));
        const float Y = saddle_pp(1, a0, b0) + f * (saddle_pp(1, a1, b1) - saddle_pp(1, a0, b0));
        ++samples;
        frame_green += near(at(shown, pixel_x(X), pixel_y(Y)), green, 3);
      }
    }
    if (c.pass == 1) EXPECT_GE(frame_green, samples * 3 / 4) << "frame";
    else EXPECT_EQ(frame_green, 0) << "no frame";

    type(U'h');
    EXPECT_EQ(SaddleHelp, 0);
    const std::vector<rgb> after = frame();
    int changed = 0;
    for (int y = cy - 110; y <= cy + 110; ++y)
      for (int x = cx - 110; x <= cx + 110; ++x) changed += at(after, x, y) != at(before, x, y);
    EXPECT_EQ(changed, 0) << "the key again takes the picture away";
  }
}

} // namespace
} // namespace pass_help_gui_file
