// The analysis window on a display: the splash until a flight is loaded, the
// flight named beforehand opened on the fourth frame without a dialog, and
// a missing splash reported without harm.
#include "analysis/gui/analysis_entry.h"
#include "analysis/gui/analysis_state.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/frame.h"
#include "platform/wkit/image.h"
#include "platform/wkit/window.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "tests/analysis/analysis_window_support.h"
#include "tests/analysis/opening_test_support.h"
#include "tests/fixtures/window_kit_start.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

namespace wkit = platform::wkit;

namespace {

class analysis_window_gui_test : public opening_test {
protected:
  void SetUp() override {
    START_WINDOW_KIT_OR_SKIP();
    std::string error;
    opening_test::SetUp();
    ASSERT_TRUE(open_analysis_window(800, 400, error)) << error;
    window_callback(ThisWin, 1);
    count = 0;
  }
  void TearDown() override {
    close_analysis_window();
    opening_test::TearDown();
  }
  void enter_from(const std::string& folder) {
    std::snprintf(AppPath, sizeof AppPath, "%s/", folder.c_str());
    testing::internal::CaptureStdout();
    enter_analysis_window();
    testing::internal::GetCapturedStdout();
  }
  using rgb = std::array<int, 3>;
  // One frame drawn (as draw_everything draws it); the RGB of the window's
  // middle and of a pixel near its bottom-left corner, then the frame is shown.
  static std::pair<rgb, rgb> frame() {
    testing::internal::CaptureStdout();
    ++count;
    drawWindowOne();
    testing::internal::GetCapturedStdout();
    glFinish();
    glReadBuffer(GL_BACK);
    auto at = [](int x, int y) {
      unsigned char c[3] = {};
      glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, c);
      return rgb{c[0], c[1], c[2]};
    };
    const std::pair<rgb, rgb> p{at(windowInfo.width / 2, windowInfo.height / 2), at(5, 5)};
    wkit::swap_buffers(ThisWin);
    return p;
  }
};

TEST_F(analysis_window_gui_test, TheNamedFlightOpensOnTheFourthFrameWithoutADialog) {
  enter_from(BRELVIN_BIN_DIR);
  ASSERT_EQ(SplImg.width, 480);
  const std::string flight = file("race.ftr", track_bytes(600.0));
  GotFile = 1;
  quenth00.gotfile = 1.0f;
  loca_c.infile = flight;
  const rgb white{255, 255, 255};
  for (int n = 1; n <= 3; ++n) {
    const auto [middle, corner] = frame(); // the splash in the middle, white beside it
    EXPECT_NE(middle, white) << n;
    EXPECT_EQ(corner, white) << n;
    EXPECT_EQ(Initialized, 0);
    EXPECT_EQ(GotFile, 1);
  }
  frame();
  EXPECT_EQ(GotFile, 0);
  EXPECT_EQ(Computed, 1);
  EXPECT_EQ(Initialized, 1);
  EXPECT_EQ(handed.calls, 1);
  for (const auto& b : messages_.boxes()) EXPECT_NE(b.kind, "open_file") << b.title;
}

TEST_F(analysis_window_gui_test, AMissingSplashIsReportedAndTheWindowStaysBlank) {
  enter_from(messages_.folder().at("empty"));
  EXPECT_TRUE(SplImg.empty());
  EXPECT_TRUE(boxed("Image not loaded"));
  EXPECT_EQ(frame().first, (rgb{255, 255, 255}));
}

} // namespace
