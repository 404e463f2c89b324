// The landing areas' symbols, the markers and their commands, the pass
// search's pointer move, the arrival heights and the glide ratios needed.

#include "display/draw_apt.h"
#include "display/draw_arrival_altitude.h"
#include "display/draw_GGR.h"
#include "display/draw_markers.h"
#include "state/display_hooks.h"
#include "support/display_hooks.h"
#include "terrain/altitude.h"
#include "terrain/terrain_records.h"
#include "tests/display/map_test_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cstring>
#include <string>

namespace {

// A 20 x 20 terrain window of 90 m cells at 1234.6 m, the map one metre a pixel.
constexpr int cells = 20;
// Counts calls to the post-redisplay hook installed in SetUp. Every add_marker, add_saddle_marker
// and remove_last_marker call adds one, even when it changes nothing: in AddingAndRemovingMarkers,
// three adds give 3, two refused adds give 5, and four removals (the last with no marker left)
// give 9.
int redraws = 0;
// Holds the first line of the latest screen message. Empty means no message has been shown since
// the last clear().
std::string last_message;

class landing_layers : public ::testing::Test {
protected:
  // The terrain window spans 0..1800 m both ways at one height, so every marker name reads 1235 m.
  // xwrk1 is 1800 and xwrk2 is 0, so cell centres are counted from the right edge: the pointer at
  // x = 1300 lies in zero-based cell 5, whose centre is 1800 - 5.5 * 90 = 1305.
  void SetUp() override {
    map_test::reset_map_state();
    trn001 = trn001_t{};
    trn001.ni_00 = trn001.nj_00 = cells;
    trn001.x_scn_mx = trn001.xmax_r = trn001.y_scn_mx = trn001.ymax_r = 90.0f * cells;
    altitude::zp.assign(cells, cells, 1234.6f);
    xwrk1 = 90.0f * cells, xwrk2 = 0.0f, ywrk1 = 0.0f, ywrk2 = 90.0f * cells;
    FCvAlt = 1.0f, std::strcpy(CUnitAlt, "m");
    redraws = 0, last_message.clear();
    // Both hooks capture file-level globals, so TearDown must remove them before other suites run.
    set_post_redisplay_hook([] { ++redraws; });
    set_screen_message_hook([](int, int, const char* l1, const char*, const char*) { last_message = l1; });
  }
  void TearDown() override {
    set_post_redisplay_hook(nullptr);
    set_screen_message_hook(nullptr);
    altitude::zp.clear();
    trn001 = trn001_t{};
  }
  // Each call rebuilds the table with n entries: entry i at x = 100 + i, y = 200, kind i % 5. The
  // arrival tests place the glider 1000 m away and 1200 m above these entries.
  static void landing_areas(int n) {
    for (int i = 0; i < n; ++i) store_apt(n, i, "Field", 100.0f + i, 200.0f, 300.0f, i % 5, 1);
  }
};

TEST_F(landing_layers, SymbolsByKindSelectionAndHighlight) {
  landing_areas(3);
  // Entry 1 becomes kind 1 and is the picked one. Entry 2 is turned into an unselected kind 0,
  // which gives the grey fill checked below.
  apt_di[1] = 1, apt_sel[2] = 0, apt_di[2] = 0;
  SelApt = 1;
  const float resol = 1.2f; // s = 10 m a symbol unit
  const map_shapes kind0 = plan_apt(0, resol);
  ASSERT_EQ(kind0.size(), 3u) << "fill, outline, pictogram";
  EXPECT_EQ(kind0[0].points[0].x, 100.0f - 10.0f);
  EXPECT_EQ(kind0[0].points[0].colour, (rgba{0.5f, 1, 0.5f, 1}));
  // An unpicked outline is 1.5 wide and black. The picked entry 1 gets 3.5 and magenta, which is
  // the pen checked by pixel in the GUI test.
  EXPECT_EQ(kind0[1].width, 1.5f);
  EXPECT_EQ(kind0[1].points[0].colour, (rgba{0, 0, 0, 1}));
  EXPECT_EQ(kind0[2].points.size(), 20u);
  const map_shapes kind1 = plan_apt(1, resol);
  ASSERT_EQ(kind1.size(), 2u);
  EXPECT_EQ(kind1[0].points[0].x, 101.0f - 7.5f) << "0.75 s for the other kinds";
  EXPECT_EQ(kind1[0].points[0].colour, (rgba{0, 0.5f, 0, 1}));
  EXPECT_EQ(kind1[1].width, 3.5f);
  EXPECT_EQ(kind1[1].points[0].colour, (rgba{1, 0, 1, 1}));
  const map_shapes grey = plan_apt(2, resol);
  ASSERT_EQ(grey.size(), 3u) << "an unselected airport keeps its pictogram";
  EXPECT_EQ(grey[0].points[0].colour, (rgba{0.4f, 0.4f, 0.4f, 1}));
  struct {
    int kind;
    rgba fill;
    std::size_t outline_points;
  } kinds[] = {{2, {1, 0.5f, 0, 1}, 3}, {3, {1, 0, 0, 1}, 3}, {4, {0, 0, 0, 1}, 4}, {5, {1, 1, 0.5f, 0.5f}, 4}, {7, {0.5f, 1, 0.5f, 1}, 4}};
  for (const auto& k : kinds) {
    apt_di[0] = k.kind;
    const map_shapes s = plan_apt(0, resol);
    EXPECT_EQ(s[0].points[0].colour, k.fill) << k.kind;
    EXPECT_EQ(s[1].points.size(), k.outline_points) << k.kind;
    EXPECT_EQ(s[0].blend, k.kind == 5) << k.kind;
  }
  // The loop leaves apt_di[0] at 7, so this checks that kind 7's outline is a closed loop.
  EXPECT_EQ(plan_apt(0, resol)[1].kind, shape_kind::line_loop);
  apt_di[0] = 5;
  EXPECT_EQ(plan_apt(0, resol)[1].kind, shape_kind::lines) << "a marker's outline is its diagonals";
}

TEST_F(landing_layers, MarkerNames) {
  // Names round to the nearest unit: 1234.6 gives 1235, and in feet 1234.6 * 3.28084 = 4050.5
  // gives 4051.
  EXPECT_EQ(marker_name(1234.6f, false), "1235 m");
  EXPECT_EQ(marker_name(1234.6f, true), "P=1235 m");
  FCvAlt = 3.28084f, std::strcpy(CUnitAlt, "ft");
  EXPECT_EQ(marker_name(1234.6f, false), "4051 ft");
}

TEST_F(landing_layers, AddingAndRemovingMarkers) {
  landing_areas(4);
  XW_Cur = 90.0f * cells - 500.0f, YW_Cur = 700.0f; // cell (6, 8)
  // add_marker appends after the four areas at index 4 and records that index in mkr_num. It keeps
  // the pointer's exact position, while add_saddle_marker snaps to the cell centre.
  add_marker();
  ASSERT_EQ(nb_apt, 5);
  EXPECT_EQ(nb_mkr, 1);
  EXPECT_EQ(mkr_num[0], 4);
  EXPECT_STREQ(apt_nam[4], "1235 m");
  EXPECT_EQ(apt_pp[4][0], XW_Cur);
  EXPECT_EQ(apt_di[4], apt_marker_kind);
  EXPECT_EQ(apt_sel[4], 1);
  IsSaddle = 1;
  add_saddle_marker(0);
  EXPECT_STREQ(apt_nam[5], "P=1235 m");
  EXPECT_EQ(apt_pp[5][0], 90.0f * cells - 5.5f * 90.0f) << "the centre of the cell";
  EXPECT_EQ(apt_pp[5][1], 7.5f * 90.0f);
  IsSaddle = 0;
  add_saddle_marker(0);
  EXPECT_STREQ(apt_nam[6], "1235 m");
  EXPECT_EQ(redraws, 3);

  // Outside the loaded terrain: nothing added, but a redraw.
  XW_Cur = -500.0f;
  // x = -500 lies outside the 0..1800 window: neither command appends, yet each still requests a
  // redraw (3 to 5).
  add_marker();
  add_saddle_marker(0);
  EXPECT_EQ(nb_apt, 7);
  EXPECT_EQ(redraws, 5);

  // The labels: below each marker, in pale yellow.
  const std::vector<map_label> labels = plan_markers();
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[1].text, "P=1235 m");
  EXPECT_EQ(labels[0].style, -3);
  // The marker sits at y = 700; its label is placed at that y plus 0.5, less 8.
  EXPECT_FLOAT_EQ(labels[0].y, 700.5f - 8.0f);

  // Removing markers shrinks nb_apt back and clears the entry's name, but leaves mkr_num[0] as it
  // was.
  for (int k = 0; k < 3; ++k) remove_last_marker();
  EXPECT_EQ(nb_mkr, 0);
  EXPECT_EQ(nb_apt, 4);
  EXPECT_EQ(mkr_num[0], 4) << "markers only then labels no landing area";
  EXPECT_EQ(apt_nam[4][0], '\0');
  remove_last_marker(); // none left: nothing changes
  EXPECT_EQ(nb_apt, 4);
  EXPECT_EQ(mkr_num[0], 4);
  EXPECT_EQ(redraws, 9);
}

// No run follows a new marker while the simulator is paused: the marker
// shows no arrival height until one computes it, neither the table's start
// value nor the height of a marker removed from its place.
TEST_F(landing_layers, ANewMarkerShowsNoArrivalHeightNoRunComputed) {
  landing_areas(4);
  XPla = 100.0f, YPla = 1200.0f, ZPla = 1500.0f;
  SftyH = 300, SftyG = 100, WGR = 40.0f, N_ArrHei = 2, ArrHei = 0;
  apt_rch.fill(0.0f); // as at start
  XW_Cur = 90.0f * cells - 500.0f, YW_Cur = 700.0f;
  add_marker();
  ASSERT_EQ(nb_apt, 5);
  // apt_rch is indexed one past the table index: entry 4 reads apt_rch[5].
  EXPECT_FALSE(plan_arrival(4).has_value()) << "the first marker: " << plan_arrival(4)->text;

  apt_rch[5] = 350.0f; // a run computed it
  ASSERT_TRUE(plan_arrival(4).has_value());
  EXPECT_EQ(plan_arrival(4)->text, "350m");
  remove_last_marker();
  XW_Cur = 90.0f * cells - 1200.0f, YW_Cur = 300.0f;
  IsSaddle = 0;
  // apt_rch[5] still holds 350 from before, so the add itself must reset the slot for no label to
  // show.
  add_saddle_marker(0);
  ASSERT_EQ(nb_apt, 5);
  EXPECT_FALSE(plan_arrival(4).has_value()) << "the removed marker's height: " << plan_arrival(4)->text;
}

TEST_F(landing_layers, TableAndMarkerLimits) {
  landing_areas(apt_marker_room); // 1998 entries take one more
  // A full table refuses without a message, unlike the marker limit below.
  EXPECT_TRUE(append_marker(1, 2, 3, "a"));
  EXPECT_EQ(mkr_num[0], apt_marker_room);
  EXPECT_FALSE(append_marker(1, 2, 3, "b")) << "1999 entries take none";
  EXPECT_EQ(nb_apt, apt_marker_room + 1);
  EXPECT_TRUE(last_message.empty());

  landing_areas(10);
  EXPECT_EQ(nb_mkr, 0) << "a rebuilt table holds no markers";
  for (int k = 0; k < marker_capacity; ++k) ASSERT_TRUE(append_marker(1, 2, 3, "m"));
  // The 51st, from either command, is refused with a message.
  XW_Cur = 500.0f, YW_Cur = 500.0f;
  for (int french : {0, 1}) {
    LangFR = french;
    last_message.clear();
    add_marker();
    // Each refused attempt leaves both counts unchanged, so after four refusals nb_apt is still 10
    // + marker_capacity.
    EXPECT_EQ(last_message, french ? markers_full_fr : markers_full_en);
    last_message.clear();
    add_saddle_marker(0);
    EXPECT_FALSE(last_message.empty());
  }
  LangFR = 0;
  EXPECT_EQ(nb_mkr, marker_capacity);
  EXPECT_EQ(nb_apt, 10 + marker_capacity);
}

int found_i = 0, found_j = 0;
// A pass finder that always reports a pass at cell (found_i, found_j), 1500 m high.
int pass_at_found(int& i, int& j, float& z) {
  i = found_i, j = found_j, z = 1500.0f;
  return 1;
}

TEST_F(landing_layers, PassSearchMovesThePointerOnlyToAPass) {
  MapLeft = 10, windowInfo.height = 2000;
  XW_Cur = 1000.0f, YW_Cur = 1000.0f;
  find_real_pass(); // the stand-in walk finds nothing
  EXPECT_EQ(XW_Cur, 1000.0f);
  EXPECT_EQ(YW_Cur, 1000.0f);
  found_i = 5, found_j = 7;
  set_pass_finder(pass_at_found);
  find_real_pass();
  // The finder's cells count from 1: i = 5 gives a centre 4.5 cells from the right edge, 1800 -
  // 405 = 1395, and j = 7 gives 6.5 * 90 = 585.
  EXPECT_EQ(XW_Cur, 90.0f * cells - 4.5f * 90.0f);
  EXPECT_EQ(YW_Cur, 6.5f * 90.0f);
  const window_pixel p = pointer_pixel(XW_Cur, YW_Cur);
  // One metre a pixel: x is MapLeft + 1 + 1395. Rows count down from the window's top, so y is
  // 2000 - 1 - 585. Both searches requested a redraw, the failed one too.
  EXPECT_EQ(p.x, 10 + 1 + 1395);
  EXPECT_EQ(p.y, 2000 - 1 - 585);
  EXPECT_EQ(redraws, 2);
}

float calm(float, float) { return 1.0f; }
float head_wind(float, float) { return 1.5f; }
float mc_two(float, float, float) { return 2.0f; }
float no_mc(float, float, float) { return -1.0f; }

TEST_F(landing_layers, ArrivalHeights) {
  landing_areas(2);
  set_glide_helpers({calm, mc_two});
  XPla = 100.0f, YPla = 1200.0f, ZPla = 1500.0f; // 1000 m from the entries, 1200 m above them
  SftyH = 300, SftyG = 100, WGR = 40.0f, N_ArrHei = 2, ArrHei = 0;
  const rgba grey{0.66f, 0.66f, 0.66f, 1}, red{0.8f, 0, 0, 1}, orange{0.8f, 0.4f, 0, 1}, yellow{1, 1, 0, 1},
      green{0, 0.8f, 0, 1};
  struct {
    float v;
    int kind, arr_hei, units;
    const char* text; // nullptr: no label
    rgba box;
  } cases[] = {
      {-100350.0f, 0, 0, 0, "* 350m *", grey},
      {-100350.0f, 0, 0, 1, "* 1148ft *", grey},
      {450.0f, 0, 500, 0, "450m", green},
      {350.0f, 0, 500, 0, "350m", yellow},
      {650.0f, 0, 500, 0, nullptr, {}},
      {250.0f, 0, -1, 0, nullptr, {}},
      {250.0f, 0, 0, 0, "250m", orange},
      {-0.7f, 0, 0, 0, "0m", red},
      {-600000.0f, 5, 0, 0, nullptr, {}},
      {-100350.0f, 5, 0, 0, "* 350m * | MC=2.0", grey},
      // Outside the reach window: 1200 - 100 - 1000 / 40 = 1075 above the clearance.
      {-200000.0f, 5, 0, 0, "1075m | MC=2.0", red},
      {-200000.0f, 5, 0, 2, "1075m | MC=7.2kt", red},
      {650.0f, 5, 500, 0, "650m", green},
      // No number, or one beyond int: nothing, or the number held.
      {std::nanf(""), 0, 0, 0, nullptr, {}},
      {std::numeric_limits<float>::infinity(), 0, 0, 0, nullptr, {}},
      {std::nanf(""), 5, 0, 0, nullptr, {}},
      {3.0e9f, 0, 0, 0, "999999m", green},
  };
  // Values below -100000 carry a height offset by -100000 and show in a grey starred box. In feet,
  // 350 m becomes 1148. Marker labels (kind 5) add the MacCready value.
  for (const auto& c : cases) {
    apt_rch[1] = c.v, apt_di[0] = c.kind, ArrHei = c.arr_hei;
    NUnitAlt = c.units & 1, FCvAlt = NUnitAlt ? 3.28084f : 1.0f;
    NUnitV = c.units >> 1, FCvV = 1.0f;
    const std::optional<number_label> l = plan_arrival(0);
    if (!c.text) {
      EXPECT_FALSE(l.has_value()) << c.v << " kind " << c.kind;
      continue;
    }
    ASSERT_TRUE(l.has_value()) << c.v << " kind " << c.kind;
    EXPECT_EQ(l->text, c.text) << c.v;
    EXPECT_EQ(l->box, c.box) << c.v;
  }
  // No MacCready when the glider is not above the marker's clearance.
  apt_rch[1] = -200000.0f, apt_di[0] = 5, ZPla = 350.0f, NUnitAlt = NUnitV = 0, FCvAlt = 1.0f;
  // 350 - 300 (the entries' height) - 100 (SftyG) - 1000 / 40 = -75.
  EXPECT_EQ(plan_arrival(0)->text, "-74m") << "-75 + 0.5 cut toward zero";
  // Only the selected ones with N_ArrHei 1.
  apt_di[0] = 0, apt_rch[1] = 800.0f, N_ArrHei = 1, ArrHei = 0, apt_sel[0] = 0;
  EXPECT_FALSE(plan_arrival(0).has_value());
  apt_sel[0] = 1;
  EXPECT_TRUE(plan_arrival(0).has_value());
  const std::optional<number_label> l = plan_arrival(0);
  // The label sits at entry 0's position, (100, 200), one metre a pixel.
  EXPECT_EQ(l->px, 100);
  EXPECT_EQ(l->py, 200);
  // Puts back a helper that reports no MacCready, as GlideRatiosNeeded expects.
  set_glide_helpers({calm, no_mc});
}

TEST_F(landing_layers, GlideRatiosNeeded) {
  XPla = 0.0f, YPla = 0.0f, ZPla = 1000.0f, WGR = 40.0f;
  struct {
    float d, z, wind;
    int french;
    const char* text;
    rgba box;
  } cases[] = {
      {10000, 1000, 0, 0, nullptr, {}},      // level with the glider
      {100000, 0, 0, 0, nullptr, {}},        // GR 100
      {99000, 0, 0, 0, "GR=99", {1, 0, 0, 1}},
      {30000, 0, 0, 0, "GR=30", {0, 1, 0, 1}},
      {30000, 0, 10, 0, "GR=45(30)", {1, 0, 0, 1}}, // coloured by the corrected ratio
      {27000, 0, 10, 1, "F=40(27)", {1, 0.5f, 0, 1}},
  };
  set_glide_helpers({head_wind, no_mc});
  // Colours follow the ratio against WGR 40: 99 red, 30 green. With wind, 27 * 1.5 = 40.5 shows as
  // 40 in orange, and 45 is red. The ratio without wind goes in the parentheses.
  for (const auto& c : cases) {
    WindSpeed = c.wind, LangFR = c.french;
    const std::optional<number_label> l = plan_GGR(c.d, 0.0f, c.z);
    if (!c.text) {
      EXPECT_FALSE(l.has_value()) << c.d;
      continue;
    }
    ASSERT_TRUE(l.has_value()) << c.d;
    EXPECT_EQ(l->text, c.text);
    EXPECT_EQ(l->box, c.box) << c.text;
    EXPECT_EQ(l->side, label_side::left);
  }
  LangFR = 0, WindSpeed = 0;
  // Boxes: the arrival up and right, the glide ratio up and left.
  number_label l;
  l.px = 100, l.py = 50;
  const number_label_shapes right = plan_number_label(l, 40, 12);
  // For a 40-wide text, the right box runs from px + 4 to px + 46. The left box runs from px - 45
  // to px - 3, and the text starts one pixel inside the box's left edge.
  EXPECT_EQ(right.shapes[1].points[0].x, 104.0f);
  EXPECT_EQ(right.shapes[1].points[2].x, 146.0f);
  EXPECT_EQ(right.shapes[1].points[2].y, 86.0f);
  EXPECT_EQ(right.text_x, 105);
  l.side = label_side::left;
  const number_label_shapes left = plan_number_label(l, 40, 12);
  EXPECT_EQ(left.shapes[1].points[0].x, 55.0f);
  EXPECT_EQ(left.shapes[1].points[2].x, 97.0f);
  EXPECT_EQ(left.text_x, 56);
  EXPECT_EQ(left.text_y, 73);
}

} // namespace
