// Start-up faults on a display: an unusable port after the flight set-up
// keeps the status screen with its advice, and a stored window size the
// window kit refuses gives the default window instead of ending the start.
#include "navigation/gui/display_start.h"
#include "navigation/gui/frame.h"
#include "navigation/gui/window_view.h"
#include "navigation/telemetry_hooks.h"
#include "navigation/window_placement.h"
#include "platform/wkit/beep.h"
#include "platform/wkit/image.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "state/startup_state.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/window_kit_start.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace wkit = platform::wkit;

namespace {

// Counts calls of the map drawer hooked in the first test; it is reset in SetUp so each test
// starts from zero.
int map_draws = 0;

class startup_error_gui_test : public ::testing::Test {
protected:
  void SetUp() override {
    START_WINDOW_KIT_OR_SKIP();
    reset_startup_state();
    reset_display_globals();
    reset_frame_drawers();
    map_draws = 0;
  }
  // The window kit is shut down and ThisWin cleared so the next test does not start with the
  // handle of a window that no longer exists.
  void TearDown() override {
    reset_frame_drawers();
    wkit::shutdown();
    ThisWin = 0;
  }
  message_capture messages_;
};

TEST_F(startup_error_gui_test, AnErrorAfterTheSetUpKeepsTheStatusScreenWithItsAdvice) {
  std::string error;
  ThisWin = wkit::create_window("Brelvin", 0, 0, 1000, 300, wkit::WindowStyle{}, &error);
  ASSERT_NE(ThisWin, 0) << error;
  windowInfo = {ThisWin, 0, 0, 1000, 300};
  Font = wkit::load_font("arial.ttf", &error);
  ASSERT_NE(Font, nullptr) << error;
  Initialized = Computed = 1;
  DisplayMap = 3;
  wnd_dim();
  frame_drawers.draw_map = [] { ++map_draws; };
  window_callback(ThisWin, 1);
  // The recording beeper is installed only around set_error and removed before it goes out of
  // scope at the end of the test, so no pointer to it is left behind.
  wkit::RecordingBeeper beeper;
  wkit::set_beeper(&beeper);
  set_error(nmea_error);
  wkit::set_beeper(nullptr);

  wkit::Callbacks cb;
  // The display callback is set before the screenshot, so the captured frame is what
  // draw_everything draws with the error set.
  cb.display = draw_everything;
  wkit::set_callbacks(ThisWin, cb);
  wkit::Image shot;
  ASSERT_TRUE(wkit::screen_shot(ThisWin, shot, false, &error)) << error;
  EXPECT_EQ(map_draws, 0) << "no map while the error holds";
  // Three dark red lines: the error, "Please check COM port", "then restart Brelvin".
  int rows_with_red = 0;
  // A row counts once if any of its pixels is dark red (red above 150, green and blue below 40);
  // the inner loop stops at the first such pixel.
  for (int y = 0; y < shot.height; ++y) {
    bool red = false;
    for (int x = 0; x < shot.width && !red; ++x) {
      const unsigned char* p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * shot.depth];
      red = p[0] > 150 && p[1] < 40 && p[2] < 40;
    }
    rows_with_red += red;
  }
  // The font size is set before text_box so one line's height is measured at 72; if that line is
  // 60 pixels tall, more than 40 red rows are needed.
  wkit::set_font_size(72);
  EXPECT_GT(rows_with_red, 2 * wkit::text_box(Font, "then restart Brelvin").height / 3)
      << "more than the first line alone";
  int below_middle = 0; // the advice lines lie under the window's middle
  // This counts every dark red pixel, not rows, over the rows from 0 up to height / 2.
  for (int y = 0; y < shot.height / 2; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const unsigned char* p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * shot.depth];
      below_middle += p[0] > 150 && p[1] < 40 && p[2] < 40;
    }
  EXPECT_GT(below_middle, 200) << "the advice lines";
}

TEST_F(startup_error_gui_test, ARefusedWindowSizeGivesTheDefaultWindowWithALogLine) {
  // The 100000 width and height are sizes the window kit refuses; left and top are one below
  // stored_position_floor.
  opt_array c_opt{};
  c_opt[opt_window_width] = 100000;
  c_opt[opt_window_height] = 100000;
  c_opt[opt_window_left] = stored_position_floor - 1;
  c_opt[opt_window_top] = stored_position_floor - 1;
  open_window(c_opt);
  ASSERT_NE(ThisWin, 0);
  // The expected size comes from place_window itself with the same position, so the test follows
  // whatever default it gives for this screen.
  const window_request d = place_window(0, 0, stored_position_floor - 1, 0, ScreenWidth, ScreenHeight);
  EXPECT_EQ(windowInfo.width, d.width);
  EXPECT_EQ(windowInfo.height, d.height);
  // At least one: the refusal may be logged more than once.
  EXPECT_GE(messages_.logged("Window Size 100000x100000 refused"), 1);
}

} // namespace
