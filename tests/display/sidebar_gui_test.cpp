// The side bar drawn in a window and probed by pixel at the rows its layout
// computed.

#include "display/draw_sidebar.h"
#include "display/sidebar_layout.h"
#include "display/sidebar_values.h"

#include "navigation/task_progress_records.h"
#include "platform/wkit/text.h"
#include "settings/define_sidebar.h"
#include "settings/settings_records.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layout.h"
#include "state/shared_mod.h"
#include "state/sidebar_inputs.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "tests/display/gui_window_fixture.h"
#include "tests/display/sidebar_test_state.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

// Named: the display test files compile in batches, each with its own window size.
namespace sidebar_gui_file {
namespace {

namespace wkit = platform::wkit;

constexpr int width = 200, height = 400;

class sidebar_gui_test : public display_gui_test::shot_window_test {
protected:
  sidebar_gui_test() : shot_window_test(width, height, 3) {}
  void SetUp() override {
    shot_window_test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sidebar_test::reset_sidebar_state();
    RColWid = width, MapHeight = height;
    TPOK[1] = 1; // no start lines
  }

  // Draws the side bar of `list` in `scheme` and keeps the pixels.
  void draw(const std::string& list, int scheme) {
    quenth01.sidebar_list = list;
    quenth00.sidebarcol = scheme;
    define_sidebar();
    shoot([] {
      glClearColor(1, 0, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      draw_sidebar();
    });
  }
  // The separator at y: black on that row or the one under it.
  bool black_row(int y) const {
    auto dark = [&](int row) {
      const pixel p = at(width / 2, row);
      return p.r < 40 && p.g < 40 && p.b < 40;
    };
    return dark(y) || dark(y - 1);
  }
  // Bottom of an ordinary block of slot i whose band starts at top.
  static int bottom_of(int i, int top) {
    const auto k = static_cast<std::size_t>(i);
    return top - SideBarLayout.dypos[k] - SideBarLayout.dybot[k];
  }
  // Pixels of the band [bottom, top) whose colour lies near `c` (text ink,
  // smoothed at its edges), counted in columns x0..x1.
  int ink_count(sb_rgb c, int x0, int x1, int bottom, int top) {
    int n = 0;
    for (int y = std::max(bottom, 0); y < top; ++y)
      for (int x = x0; x < x1; ++x) {
        const auto p = at(x, y);
        if (std::abs(p.r - c.r * 255) < 50 && std::abs(p.g - c.g * 255) < 50 && std::abs(p.b - c.b * 255) < 50) ++n;
      }
    return n;
  }
};

TEST_F(sidebar_gui_test, BandsProgressBarAndSeparatorsAtTheirRows) {
  dist_tot = 30.0f, dist_flown = 15.0f;
  ChatActive = 1;
  draw("ALT,BLNK,SPD,HDG,PRGB", 1);
  const int alt_bottom = bottom_of(0, height);
  const int blank_bottom = alt_bottom - 8;
  const int spd_bottom = bottom_of(2, blank_bottom);
  const int hdg_bottom = bottom_of(3, spd_bottom);
  const int free_x = width - 2; // right of every value
  expect_pixel(free_x, (alt_bottom + height) / 2, {255, 255, 255}, "first band white");
  expect_pixel(free_x, (spd_bottom + blank_bottom) / 2, {204, 204, 204}, "second non-blank band grey 0.8");
  expect_pixel(free_x, (hdg_bottom + spd_bottom) / 2, {255, 255, 255}, "third band white");
  EXPECT_TRUE(black_row(alt_bottom)) << "separator under the first band";
  EXPECT_TRUE(black_row(spd_bottom)) << "separator under SPD";

  // The bar: flown half green, the rest light grey.
  const int bar_y = hdg_bottom - 6;
  expect_pixel(width / 4, bar_y, {0, 191, 0}, "flown part");
  expect_pixel(3 * width / 4, bar_y, {230, 230, 230}, "part to fly");

  // "ACTIVE" and its 12 px margin span the width.
  wkit::set_font_size(SideBarLayout.WrnFntSiz);
  const int active = wkit::text_box(Font_C, "ACTIVE").width + 12;
  EXPECT_LE(active, width);
  EXPECT_GE(active, width * 9 / 10);
}

TEST_F(sidebar_gui_test, SchemeThreeColoursAndPitchesAfterAFontChange) {
  draw("SPD[B=#FFFF00;T=red],HDG", 3);
  const int spd_bottom = bottom_of(0, height);
  expect_pixel(width - 2, (spd_bottom + height) / 2, {255, 255, 0}, "yellow band");
  expect_pixel(width - 2, (bottom_of(1, spd_bottom) + spd_bottom) / 2, {255, 255, 255}, "white band");

  // A new base size and list: the pitches follow the fonts as measured.
  quenth00.txtfontsize = TxtFontSize = 24;
  RColWid = 150;
  draw("HDG,NXTP", 0);
  wkit::set_font_size(24);
  EXPECT_EQ(SideBarLayout.dypos[0], wkit::text_box(Font_C, "ABCgj0123").height + 2);
  wkit::set_font_size(28);
  EXPECT_EQ(SideBarLayout.dypos[1], wkit::text_box(Font_C, "ABCgj0123").height + 2);
  wkit::set_font_size(SideBarLayout.WrnFntSiz);
  EXPECT_LE(wkit::text_box(Font_C, "ACTIVE").width + 12, 150) << "the chat warning follows the width";
}

TEST_F(sidebar_gui_test, ChatWarningLeavesTheReachLineReadable) {
  // Reach-line ink (0, 0.25, 0.5) and warning ink (black) in the bottom rows.
  const auto count = [&](auto is_ink) {
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < width; ++x) n += is_ink(at(x, y)) ? 1 : 0;
    return n;
  };
  const auto reach_ink = [](pixel p) { return p.r < 30 && p.g > 40 && p.g < 90 && p.b > 100; };
  const auto warning_ink = [](pixel p) { return p.r < 40 && p.g < 40 && p.b < 40; };
  CurrentTime = 2; // black
  ChatActive = 0;
  draw("ALT", 0);
  const int reach_alone = count(reach_ink);
  ASSERT_GT(reach_alone, 20) << "the reach line is drawn";
  ChatActive = 1;
  draw("ALT", 0);
  EXPECT_EQ(count(reach_ink), reach_alone) << "the warning does not cover the reach line";
  EXPECT_GT(count(warning_ink), 20) << "the warning's lower word is drawn just above it";
}

// The Parameters command's "Text size" changes the base size without reading
// the list again: the target block, drawn at the base size + 4, must keep
// its lines apart.
TEST_F(sidebar_gui_test, TargetBlockLinesStayApartAfterATextSizeChange) {
  Tgt_WP = Next_WP = 2;
  nb_tp = 5;
  WP_nam[2] = "Ridge";
  AltLim[2] = 0;
  dd_TgtWP = 12000.0f;
  Next_TP_Reachable = 1;
  quenth00.txtfontsize = TxtFontSize = 14;
  draw("NXTP", 0);
  TxtFontSize = 20;
  shoot([] {
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_sidebar();
  });
  const std::size_t lines = nxtp_lines({0, 0, 0}).size();
  ASSERT_GE(lines, 3u);
  // Runs of rows with ink in the labels' column, from the top down; the
  // band's edges are dark right up to the last column, which text never reaches.
  const auto dark = [&](int x, int y) {
    const pixel p = at(x, y);
    return p.r + p.g + p.b < 300;
  };
  const auto inked = [&](int y) {
    if (dark(width - 2, y)) return false;
    for (int x = 4; x < width / 2; ++x)
      if (dark(x, y)) return true;
    return false;
  };
  std::size_t runs = 0;
  bool in_run = false;
  for (int y = height - 1; y > height - 1 - static_cast<int>(lines + 1) * SideBarLayout.dyp4; --y) {
    const bool ink = inked(y);
    if (ink && !in_run) ++runs;
    in_run = ink;
  }
  EXPECT_EQ(runs, lines) << "each line its own rows";
}

// The bearing block: its band in the slot's colour, the turn on the left and
// the bearing on the right, both on the block's one row.
TEST_F(sidebar_gui_test, BearingBlockBandAndBothTextsOnItsRow) {
  Tgt_WP = Next_WP = 2;
  nb_tp = 5;
  XPla = YPla = 0.0f;
  XTrg = 0.0f, YTrg = 5000.0f; // straight up the map: bearing 0
  HdgPla = 90.0f;              // the target lies 90 degrees to one side
  DXPla = -1.0f;               // the track of that heading: west
  draw("TPHD[B=#FFFF00],ALT", 3);
  const int row = height - SideBarLayout.dypos[0];
  const int bottom = bottom_of(0, height);
  expect_pixel(width - 2, (bottom + height) / 2, {255, 255, 0}, "yellow band");
  expect_pixel(width - 2, (bottom_of(1, bottom) + bottom) / 2, {255, 255, 255}, "the next block below it");
  EXPECT_TRUE(black_row(bottom)) << "separator under the block";
  const tphd_texts t = tphd_lines();
  EXPECT_EQ(t.bearing.substr(0, 3), "  0");
  // Text hangs round its baseline: ink within the band on either side.
  EXPECT_GT(ink_count(slot_text_colour(0), 2, width / 2, bottom + 1, height - 1), 15) << "turn text " << t.turn;
  EXPECT_GT(ink_count(slot_text_colour(0), width / 2, width - 3, bottom + 1, height - 1), 15) << "bearing " << t.bearing;
  EXPECT_GT(ink_count(slot_text_colour(0), 2, width - 3, row - 2, row + 3), 0) << "ink on the baseline row";

  // Once the finish counted, the texts turn green.
  TPOK[4] = 1;
  draw("TPHD[B=#FFFF00],ALT", 3);
  EXPECT_GT(ink_count(green_colour(), 2, width - 3, bottom + 1, height - 1), 15) << "green once finished";
  EXPECT_EQ(ink_count(slot_text_colour(0), 2, width - 3, bottom + 2, height - 2), 0) << "the slot colour gone";
}

// The time block: one or two lines, its band as high as they need, the
// time to the turnpoint coloured by whether it beats the gate.
TEST_F(sidebar_gui_test, TimeBlockLinesBandAndColours) {
  struct row_case {
    const char* what;
    int start_counted;
    float gate, dist_to_tp; // dist_to_tp 0: no time to the turnpoint
    std::size_t lines;
    sb_rgb last_ink; // of the second line
  };
  const row_case cases[] = {
      {"gate only", 0, 600.0f, 0.0f, 1, {}},
      {"turnpoint after the gate", 0, 600.0f, 40000.0f, 2, green_colour()},
      {"turnpoint before the gate", 0, 600.0f, 10000.0f, 2, red_colour()},
      {"started, turnpoint time", 1, 600.0f, 10000.0f, 1, {}},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.what);
    Tgt_WP = Next_WP = 2;
    nb_tp = 5;
    TPOK[1] = c.start_counted;
    t_Gate = c.gate;
    TPla = 0.0f;
    XPla = YPla = 0.0f;
    DXPla = 0.0f, DYPla = 1.0f;
    tp_pp_o[0][2] = 0.0f, tp_pp_o[1][2] = 10000.0f;
    VPla_mps = c.dist_to_tp > 0.0f ? 50.0f : 0.0f;
    dd_TgtWP = c.dist_to_tp;
    Next_TP_Reachable = 1;
    draw("TPTI[B=#FFFF00],ALT", 3);
    ASSERT_EQ(tpti_lines(slot_text_colour(0)).lines.size(), c.lines);
    int pitch = SideBarLayout.dypos[0];
    if (!c.start_counted) {
      wkit::set_font_size(kit_size(SideBarFntSiz[0] + 2));
      pitch = wkit::text_box(Font_C, "ABCgj0123").height + 2;
    }
    const int bottom = height - (c.lines > 1 ? 2 * pitch : pitch + 3);
    expect_pixel(width - 2, (bottom + height) / 2, {255, 255, 0}, "yellow band");
    expect_pixel(width - 2, bottom - 3, {255, 255, 255}, "the next block right under it");
    EXPECT_TRUE(black_row(bottom)) << "separator at the band's height";
    EXPECT_GT(ink_count(slot_text_colour(0), 2, width - 3, height - pitch, height - 1), 15) << "first line";
    if (c.lines > 1) {
      EXPECT_GT(ink_count(c.last_ink, 2, width - 3, bottom + 1, height - pitch), 15) << "second line";
    }
  }
  tp_pp_o = {};

  // No time to show: no band, the next block starts at the top.
  TPOK[1] = 1;
  VPla_mps = 0.0f;
  draw("TPTI[B=#FFFF00],ALT", 3);
  expect_pixel(width - 2, height - 3, {255, 255, 255}, "the next block at the top");
}

} // namespace
} // namespace sidebar_gui_file
