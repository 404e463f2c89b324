// The panels drawn in a window and probed by pixel: the message boxes, the
// barogram's ground, the profile's terrain in its placement and the
// computing overlay's bar.

#include "display/draw_baro.h"
#include "display/draw_deg.h"
#include "display/projection.h"
#include "display/screen_messages.h"
#include "display/write_computing.h"

#include "platform/wkit/beep.h"
#include "platform/wkit/text.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "tests/display/gui_window_fixture.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

// Named: the display test files compile in batches, each with its own window size.
namespace panels_gui_file {
namespace {

namespace wkit = platform::wkit;

// SetUp copies this size into the window info and into the map and barogram extents, so every
// pixel probe below uses the frame the drawers lay out.
constexpr int width = 800, height = 600;

class panels_gui_test : public display_gui_test::shot_window_test {
protected:
  panels_gui_test() : shot_window_test(width, height, 4) {}
  void SetUp() override {
    shot_window_test::SetUp();
    // A skipped or failed fixture setup leaves nothing to draw into, so the global resets and the
    // beeper hook below are left out.
    if (IsSkipped() || HasFatalFailure()) return;
    reset_display_globals();
    reset_flight_display();
    reset_map_layout();
    reset_map_view();
    reset_startup_state();
    reset_screen_messages();
    reset_computing_texts();
    // The map spans the whole window, so its right and top edges equal the window's width and
    // height; the barogram also gets the full height.
    windowInfo.width = MapWid = MapRight = width;
    windowInfo.height = MapHeight = MapTop = WinTop = baroheight = height;
    // Fixed unit strings give the drawers that format altitudes and distances known texts.
    std::strcpy(CUnitAlt, "m");
    std::strcpy(CUnitDis, "km");
    // The recording beeper counts the tones that messages request in beeper_.tones; TearDown
    // removes it before the fixture closes.
    wkit::set_beeper(&beeper_);
  }
  void TearDown() override {
    wkit::set_beeper(nullptr);
    // These point counts are shared globals that the tests fill in; zeroing them keeps one test's
    // profile, ground or track from being drawn by the next.
    np_deg = np_gnd = ntrj = 0;
    shot_window_test::TearDown();
  }

  // One frame of drawer() on white, blended as the map's layers are.
  void draw(std::function<void()> drawer) {
    shoot([drawer = std::move(drawer)] {
      glClearColor(1, 1, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      drawer();
    });
  }

  wkit::RecordingBeeper beeper_;
};

TEST_F(panels_gui_test, ErrorBoxAtTheCentreAndWaitBoxTopRight) {
  // The error and the wait status are posted first and then drawn in one frame, so each box is
  // checked with the other also on screen.
  post_screen_message(1, 1, "Terrain file missing", "", "");
  post_message(wait_status, "Loading terrain");
  draw([] {
    print_screen_message();
    print_wait_message();
  });
  // The text is measured at the size the probes assume for the error text, so text_x repeats the
  // centring: a text 400 px wide gives (800 - 400) / 2 = 200.
  wkit::set_font_size(36);
  const int text_width = wkit::text_box(Font, "Terrain file missing").width;
  const int text_x = (width - text_width) / 2;
  // At 10 px left of the text the probe is still inside the red box, and at 40 px it is outside,
  // so these two probes bracket the box's margin.
  expect_pixel(text_x - 10, height / 2, {255, 64, 64}, "error fill left of the text");
  expect_pixel(text_x - 40, height / 2, {255, 255, 255}, "outside the box");
  // y grows upward here, so (width - 4, height - 4) lies near the top-right corner, where the wait
  // box is.
  expect_pixel(width - 4, height - 4, {255, 255, 128}, "wait box");
  // The two posts together give exactly one tone.
  EXPECT_EQ(beeper_.tones.size(), 1u);
}

TEST_F(panels_gui_test, BarogramGroundUnderAPoint) {
  // The world window is wider than the flight's span. resBx = 5000 / 800 = 6.25 s a pixel and
  // resBy = 4000 / 600 ≈ 6.67 m a pixel.
  tmin = 36000, tmax = 39600, zmin = -1000, zmax = 2000;
  xwBmin = 35000, xwBmax = 40000, ywBmin = -1500, ywBmax = 2500;
  resBx = (xwBmax - xwBmin) / width, resBy = (ywBmax - ywBmin) / height;
  tgrad_0 = 36000, tgrad_s = 1800, tgrad_n = 2;
  ntrj = 100;
  for (int i = 0; i < ntrj; ++i) {
    // The 100 samples are 36 s apart, from 36000 to 39564 s. The probes read 500 as the ground and
    // 1500 as the trace.
    pptrj[static_cast<std::size_t>(i)] = {36000.0f + 36.0f * i, 0, 0, 1500, 500, 0.5f, trj_live_mark};
  }
  std::strcpy(summary, "Test flight");
  draw([] { draw_baro(); });
  // At 37800 s, x = 2800 / 6.25 = 448. At 250 m, y = 1750 / 6.67 ≈ 262, which is under the 500 m
  // ground.
  const int x = static_cast<int>((37800 - xwBmin) / resBx);
  const int y = static_cast<int>((250 - ywBmin) / resBy);
  expect_pixel(x, y, {128, 51, 0}, "ground fill");
  // 1000 m gives 2500 / 6.67 = 375; the extra 5 px keep the probe clear of any line there, between
  // the ground at 500 m and the trace at 1500 m.
  const int above = static_cast<int>((1000 - ywBmin) / resBy) + 5;
  expect_pixel(x, above, {255, 255, 255}, "air between ground and trace");
}

TEST_F(panels_gui_test, ProfileTerrainInItsPlacement) {
  PrfPos = 3; // bottom right of the map
  DegOpa = 1;
  ddmin = 0, ddmax = 20000, zdmin = 0, zdmax = 2500;
  xwDmin = -2000, xwDmax = 22000, ywDmin = -300, ywDmax = 3000;
  // The scale comes from the panel's own size, deg_width by deg_height, not from the window's
  // size.
  resDx = (xwDmax - xwDmin) / deg_width, resDy = (ywDmax - ywDmin) / deg_height;
  np_deg = 2;
  p2deg[0][0] = 0, p2deg[0][1] = 2000, p2deg[1][0] = 20000, p2deg[1][1] = 1000;
  np_gnd = 0;
  // This writes 101 flat ground samples at 500 m, one every 200 m. The -999.99 values fill the
  // other four slots.
  for (float d = 0; d <= 20000; d += 200) {
    float* s = p2gnd[np_gnd++];
    s[0] = d, s[1] = 500, s[2] = s[3] = s[4] = s[5] = -999.99f;
  }
  draw([] { draw_deg(); });
  // In placement 3 the panel's right edge is the window's right edge, so its left pixel is width -
  // deg_width. x is then the 10000 m point inside the panel.
  const int left = width - deg_width;
  const int x = left + static_cast<int>((10000 - xwDmin) / resDx);
  const int y = static_cast<int>((250 - ywDmin) / resDy);
  expect_pixel(x, y, {128, 51, 0}, "terrain");
  expect_pixel(left - 20, y, {255, 255, 255}, "left of the panel");
}

TEST_F(panels_gui_test, OverlayBarJustRightOfAQuarter) {
  Progress = 50;
  draw([] { write_computing(); }); // probed above the text line
  // Probes 3 px either side of width / 4 bracket the bar's left end. The probe at
  // computing_bar_right(width, 50) + 3 checks its right end for a Progress of 50.
  expect_pixel(width / 4 + 3, 52, {204, 204, 204}, "grey bar");
  expect_pixel(width / 4 - 3, 52, {255, 255, 255}, "left of the bar");
  expect_pixel(computing_bar_right(width, 50) + 3, 52, {255, 255, 255}, "right of the bar");
}

// A panel or a view not laid out yet (an empty extent) keeps the identity
// projection and leaves no GL error for a later check to report.
TEST_F(panels_gui_test, EmptyExtentsKeepTheIdentityWithoutAGlError) {
  GLenum after_barogram = GL_NO_ERROR, after_pilots = GL_NO_ERROR;
  GLfloat scale = 0.0f;
  draw([&] {
    // Clearing errors left by earlier GL calls makes each glGetError below report only the
    // projection call just before it.
    while (glGetError() != GL_NO_ERROR) {
    }
    // A zero-width extent: any scale derived from it would divide by zero.
    xwBmin = xwBmax = 0.0f, ywBmin = 0.0f, ywBmax = 100.0f; // no barogram yet
    set2DMatrix(world_barogram);
    after_barogram = glGetError();
    // A zero column width gives the pilots panel no width.
    RColWid_3 = 0; // no other-pilots list
    set2DIdentity(pixels_pilots);
    after_pilots = glGetError();
    GLfloat m[16] = {};
    // m[0] is the projection's x scale; a value of 1 means the identity was kept.
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    scale = m[0];
  });
  EXPECT_EQ(after_barogram, static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(after_pilots, static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(scale, 1.0f) << "the identity stays";
}

} // namespace
} // namespace panels_gui_file
