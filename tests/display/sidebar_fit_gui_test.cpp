// The side bar at the window's right edge with the default list and long
// status lines: each line fits the column and the bottom strip (the reach
// line, the chat warning) stays clear of them, whatever the text size and
// however short the column is beside the barogram.

#include "display/draw_sidebar.h"
#include "display/sidebar_layout.h"
#include "display/sidebar_values.h"

#include "navigation/task_progress_records.h"
#include "platform/wkit/text.h"
#include "settings/define_sidebar.h"
#include "settings/settings_records.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layout.h"
#include "state/reach_worker_state.h"
#include "state/shared_mod.h"
#include "state/sidebar_inputs.h"
#include "state/startup_state.h"
#include "tests/display/gui_window_fixture.h"
#include "tests/display/sidebar_test_state.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named: the display test files compile in batches, each with its own window size.
namespace sidebar_fit_gui_file {
namespace {

namespace wkit = platform::wkit;

constexpr int width = 320, height = 740; // a 1024 x 768 window's client area, its right part
constexpr int barogram_height = 164;     // beside the barogram (Display_map=3): its label and 150 px
const std::string short_zone = "DEMO TMA:1981m-2896m";
const std::string long_zone = "DEMO LONGER ZONE:1981m-2896m"; // the longest name part a zone gets
const std::string limits = ":1981m-2896m";

class sidebar_fit_gui_test : public display_gui_test::shot_window_test {
protected:
  sidebar_fit_gui_test() : shot_window_test(width, height, 3) {}
  void SetUp() override {
    shot_window_test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sidebar_test::reset_sidebar_state();
    Next_TP_Reachable = 1; // the target block's distance not in red: red is the warnings' own
  }
  void TearDown() override {
    AS_IN = 0;
    AS_Nbzon = 0;
    AS_Trig[0] = AS_Trig[1] = 0;
    AS_ShortNam[0].clear();
    AS_ShortNam[1].clear();
    shot_window_test::TearDown();
  }

  // The column as the layout sizes it at text size `size`.
  static int column_width(int size) {
    wkit::set_font_size(size + 4);
    return wkit::text_box(Font_C, "SL Dist 9999.9 km").width + 15;
  }
  // Status lines on or off: the start's speed limit, two zones the glider
  // is inside, the other pilots' failure.
  static void status(bool on) {
    TPOK[1] = on ? 0 : 1;
    AS_IN = on ? 1 : 0;
    AS_Nbzon = 2;
    AS_Trig[0] = AS_Trig[1] = on ? 1 : 0;
    AS_ShortNam[0] = short_zone;
    AS_ShortNam[1] = long_zone;
    Cunimb = on ? 1 : 0;
    CnbError = on ? 1 : 0;
  }
  // The side bar of the default list against the window's right edge.
  void draw(int size, int column_height) {
    quenth00.txtfontsize = TxtFontSize = size;
    define_sidebar();
    RColWid = column_width(size);
    MapHeight = column_height;
    shoot([] {
      glClearColor(1, 1, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glViewport(width - RColWid, 0, RColWid, MapHeight);
      draw_sidebar();
    });
  }
  // The column's pixels in rows y0 .. y1 - 1, as r, g, b.
  std::vector<int> rows(int y0, int y1) const {
    std::vector<int> out;
    for (int y = y0; y < y1; ++y)
      for (int x = width - RColWid; x < width; ++x) {
        const pixel p = at(x, y);
        out.insert(out.end(), {p.r, p.g, p.b});
      }
    return out;
  }
  static bool white(pixel p) { return p.r > 250 && p.g > 250 && p.b > 250; }
  // A band's edge: dark across the whole column.
  bool separator_row(int y) const {
    int dark = 0;
    for (int x = width - RColWid; x < width; ++x) dark += at(x, y).r + at(x, y).g + at(x, y).b < 200 ? 1 : 0;
    return dark > RColWid * 9 / 10;
  }
  // Top of the bottom strip's ink: the reach line, and the chat warning above it.
  static int strip_top() {
    wkit::set_font_size(TxtFontSize);
    const wkit::TextBox reach = wkit::text_box(Font, "ABCgj0123");
    int top = 6 + reach.y_offset + reach.height;
    if (ChatActive) {
      wkit::set_font_size(SideBarLayout.WrnFntSiz);
      const wkit::TextBox active = wkit::text_box(Font_C, "ACTIVE"), chat = wkit::text_box(Font_C, "CHAT");
      top = 6 + reach.height + 6 + active.height + 12 + chat.y_offset + chat.height;
    }
    return top;
  }
};

TEST_F(sidebar_fit_gui_test, StatusLinesFitTheColumnAndKeepAboveTheBottomStrip) {
  struct layout_case {
    const char* what;
    int size, column_height, chat;
  };
  const layout_case cases[] = {
      {"size 14, map alone", 14, height, 0},
      {"size 20, map alone", 20, height, 0},
      {"size 14, beside the barogram", 14, height - barogram_height, 0},
      {"size 20, beside the barogram", 20, height - barogram_height, 0},
      {"size 20, beside the barogram, chat warning", 20, height - barogram_height, 1},
  };
  for (const layout_case& c : cases) {
    SCOPED_TRACE(c.what);
    ChatActive = c.chat;
    CurrentTime = 2; // the warning in black
    status(false);
    draw(c.size, c.column_height);
    const std::vector<int> strip_alone = rows(0, strip_top() + 1);
    status(true);
    draw(c.size, c.column_height);

    // Nothing drawn over the reach line or the warning.
    EXPECT_TRUE(rows(0, strip_top() + 1) == strip_alone) << "strip below row " << strip_top() << " changed";

    // The warnings themselves stay in sight, above the strip.
    int red_ink = 0;
    for (int y = strip_top() + 1; y < MapHeight; ++y)
      for (int x = width - RColWid; x < width; ++x) {
        const pixel p = at(x, y);
        red_ink += p.r > 150 && p.g < 100 && p.b < 100 ? 1 : 0;
      }
    EXPECT_GT(red_ink, 300) << "inside airspace, the zones, no other pilots' data";

    // No text in the window's last column: only the bands' edges reach it.
    for (int y = 0; y < MapHeight; ++y)
      if (!separator_row(y)) {
        EXPECT_TRUE(white(at(width - 1, y))) << "ink at row " << y;
      }

    // Each zone line whole up to its limits, the long name shortened.
    wkit::set_font_size(TxtFontSize);
    const int room = RColWid - 4 - 3;
    const auto measure = [](const std::string& t) { return wkit::text_box(Font, t).width; };
    for (const std::string& zone : {short_zone, long_zone}) {
      const std::string shown = fit_to_column(zone, room, true, measure);
      EXPECT_EQ(shown.substr(shown.size() - limits.size()), limits) << shown;
      EXPECT_LE(measure(shown), room) << shown;
      if (measure(zone) > room) {
        EXPECT_NE(shown.find(ellipsis), std::string::npos) << shown;
      }
    }
    const std::string long_shown = fit_to_column(long_zone, room, true, measure);
    EXPECT_NE(long_shown, long_zone) << "the longer name is shortened";
    // What is drawn is that fitted text: a zone named so draws the same
    // (below the wall clock's block, which may have moved on a second).
    const int below_clock = MapHeight - SideBarLayout.dypos[0] - SideBarLayout.dybot[0] - 1;
    const std::vector<int> drawn = rows(0, below_clock);
    AS_ShortNam[1] = long_shown;
    draw(c.size, c.column_height);
    EXPECT_TRUE(rows(0, below_clock) == drawn) << "drawn as " << long_shown;
  }
  ChatActive = 0;
}

} // namespace
} // namespace sidebar_fit_gui_file
