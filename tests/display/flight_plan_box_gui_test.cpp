// The flight-plan box and the key-help box drawn over the map in a window:
// their translucent backgrounds where the layout puts them and ink on their rows.

#include "display/flight_plan_box.h"

#include "platform/wkit/text.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "tests/display/gui_window_fixture.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstring>

// Named: the display test files compile in batches, each with its own window size.
namespace flight_plan_box_gui_file {
namespace {

namespace wkit = platform::wkit;

// The map fills the left 600 columns and the box is 200 wide, so over the map it starts at 400 and
// on the status screen at 600.
constexpr int width = 800, height = 800, map_right = 600, box_width = 200;

class flight_plan_box_gui_test : public display_gui_test::shot_window_test {
protected:
  flight_plan_box_gui_test() : shot_window_test(width, height, 4) {}
  void SetUp() override {
    shot_window_test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The display and layout globals are reset before each test, then set to this window so the
    // layout functions see known sizes.
    reset_display_globals();
    reset_map_layout();
    windowInfo.width = width;
    windowInfo.height = height;
    MapLeft = MapBot = 0;
    MapRight = MapWid = map_right;
    MapHeight = MapTop = height;
    RColWid_2 = box_width;
    // The zone name and unit strings the box prints; the title check looks for the blue zone name.
    std::strcpy(WX_nam, "Valley");
    std::strcpy(CUnitAlt, "m");
    std::strcpy(CUnitV, "km/h");
    std::strcpy(CUnitDis, "km");
  }

  // One frame of drawer() over a magenta map, blended as the map's layers are.
  void draw(void (*drawer)()) {
    // The blend function is set before the drawer so the translucent backgrounds mix with the
    // magenta as the expected colours assume.
    shoot([drawer] {
      glClearColor(1, 0, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      drawer();
    });
  }
  // Pixels near colour (r, g, b) in columns x0..x1-1, rows y0..y1-1.
  int count(pixel want, int x0, int x1, int y0, int y1) const {
    int n = 0;
    // Ranges are clamped to the window, so callers may pass rows such as y - 2 that reach past an
    // edge.
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
        const pixel p = at(x, y);
        if (std::abs(p.r - want.r) < 60 && std::abs(p.g - want.g) < 60 && std::abs(p.b - want.b) < 60) ++n;
      }
    return n;
  }
  static int text_height() {
    wkit::set_font_size(TxtFontSize);
    // Capitals, descenders and digits make the measured height cover a full text row.
    return wkit::text_box(Font, "ABCgj0123").height;
  }
};

TEST_F(flight_plan_box_gui_test, FlightPlanBoxAtTheMapsOrTheWindowsRightEdge) {
  const struct {
    const char* what;
    int rpos, left;
  } cases[] = {{"over the map", 0, map_right - box_width}, {"on the status screen", 1, width - box_width}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(flight_plan_left(c.rpos), c.left);
    // Two separate lambdas because draw takes a plain function pointer, and a lambda capturing
    // c.rpos would not convert to one.
    if (c.rpos == 0) {
      draw([] { print_FPL(0); });
    } else {
      draw([] { print_FPL(1); });
    }
    const int h = text_height();
    const fpl_layout b = flight_plan_layout(height, h);
    ASSERT_GT(b.bottom, 0) << "the box fits the window";
    // 3/4 of near white over magenta, at the box's right edge where no text goes.
    const pixel box{255, 189, 250};
    // Sampled two pixels in from the right edge, where no text goes, both halfway up the box and
    // just above its bottom.
    expect_pixel(c.left + box_width - 2, (b.bottom + height) / 2, box, "box background");
    expect_pixel(c.left + box_width - 2, b.bottom + 2, box, "box background at its bottom");
    // Pixels three left of and four below the box must stay pure magenta, which fixes the box's
    // left and bottom edges.
    expect_pixel(c.left - 3, (b.bottom + height) / 2, {255, 0, 255}, "map left of the box");
    expect_pixel(c.left + box_width / 2, b.bottom - 4, {255, 0, 255}, "map under the box");

    EXPECT_GT(count({0, 0, 255}, c.left, c.left + box_width, b.title_y - h / 2, b.title_y + h), 10)
        << "blue zone name on the title row";
    // Every line has black ink round its baseline: labels left, values right.
    for (const fpl_line& l : b.lines) {
      // Labels are looked for in the left half and values in the right half, each in a row band
      // round the line's y.
      EXPECT_GT(count({0, 0, 0}, c.left + 2, c.left + box_width / 2, l.y - 2, l.y + h - 2), 5) << l.label;
      if (!l.value.empty()) {
        EXPECT_GT(count({0, 0, 0}, c.left + box_width / 2, c.left + box_width - 2, l.y - 2, l.y + h - 2), 5)
            << l.label << " value " << l.value;
      }
    }
  }
}

TEST_F(flight_plan_box_gui_test, HelpBoxShowsEachKeyAndCommandOnItsRow) {
  char* names[] = {KeyZoomIn_Name,     KeyZoomOut_Name,   KeyPanU_Name,      KeyPanD_Name,     KeyPanL_Name,
                   KeyPanR_Name,       KeyPresetView_Name, KeyThrCnt_Name,   KeyMap_Name,      KeyNextTP_Name,
                   KeyPrevTP_Name,     KeyGoToNxTP_Name,  KeyRstTsk_Name,    KeyShoPrf_Name,   KeyShoGGR_Name,
                   KeyShoRch_Name,     KeyCunimb_Name,    KeyFCoeff_P_Name,  KeyFCoeff_M_Name, KeyTogTE_Name,
                   KeyFPLView_Name,    KeyHelp_Name};
  // Every key name becomes one "W" and MaxNameWid 1, so the key column is one character wide and
  // the label column x2 follows from that.
  for (char* n : names) std::strcpy(n, "W");
  MaxNameWid = 1;
  draw(print_help);
  const int h = text_height();
  const int dy = h + 6;
  wkit::set_font_size(TxtFontSize);
  const int x2 = help_label_column(wkit::text_box(Font, "A").width, MaxNameWid);
  // The expected background spans 24 row pitches and 6 px more down from the window top.
  const int bottom = height - 24 * dy - 6;
  ASSERT_GT(bottom, 0);
  const pixel box{255, 191, 255};
  // The help box is two box widths wide, from the left edge of the window.
  expect_pixel(2 * box_width - 2, height - dy / 2, box, "box background at its top right");
  expect_pixel(2 * box_width - 2, bottom + 2, box, "box background at its bottom");
  expect_pixel(2 * box_width + 3, height / 2, {255, 0, 255}, "map right of the box");
  expect_pixel(box_width, bottom - 4, {255, 0, 255}, "map under the box");
  // The first row sits one pitch below the top and each later row one pitch lower.
  int y = height;
  for (const help_row& r : help_rows()) {
    y -= dy;
    EXPECT_GT(count({0, 0, 0}, 2, x2 - 2, y - 2, y + h - 2), 3) << "key of " << r.label;
    EXPECT_GT(count({0, 0, 0}, x2, 2 * box_width, y - 2, y + h - 2), 10) << r.label;
  }
  // From the box's bottom up to just under the last row no black may appear.
  EXPECT_EQ(count({0, 0, 0}, 0, 2 * box_width, bottom + 1, y - h / 2), 0) << "nothing under the last row";
}

} // namespace
} // namespace flight_plan_box_gui_file
