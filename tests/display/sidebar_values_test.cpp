/*
 * Unit tests of the side bar's value and layout functions, run without a window. Each test resets
 * the shared display, flight, input, start-up and map globals and lays down a five-turnpoint task.
 * It then sets the globals a block reads and checks the texts, colours and line counts the value
 * functions return. Later steps in a test build on the state left by earlier ones, so their order
 * matters. The layout test hands fake font measures to the layout so its pitches can be checked as
 * plain numbers.
 */
#include "display/level_tables.h"
#include "display/sidebar_layout.h"
#include "display/sidebar_values.h"

#include "settings/define_sidebar.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layout.h"
#include "state/reach_display.h"
#include "state/shared_mod.h"
#include "state/sidebar_inputs.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "terrain/ground_height.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text colour handed to every block; colour checks compare against it to tell a block's own
// ink from a warning colour.
constexpr sb_rgb text{0.0f, 0.25f, 0.5f};

// Channels are compared one by one within 0.001, since colours are floats.
void expect_near(sb_rgb got, sb_rgb want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-3f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-3f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-3f) << what;
}

// Keeps only each status line's text so a whole list can be compared in one expectation.
std::vector<std::string> texts(const std::vector<status_line>& lines) {
  std::vector<std::string> t;
  for (const status_line& l : lines) t.push_back(l.text);
  return t;
}

// A five-turnpoint task (start 1 .. finish 4) along the X axis, 10 km legs.
void five_turnpoint_task() {
  nb_tp = 5;
  for (int i = 0; i < 5; ++i) {
    // The optimised and plain tables get the same positions, 10 km apart along x, so both routes
    // coincide.
    tp_pp_o[0][i] = tp_pp[0][i] = 10000.0f * static_cast<float>(i);
    tp_pp_o[1][i] = tp_pp[1][i] = 0.0f;
    // Each ground height is 300 m plus the index, so a floor taken from the ground shows which
    // point it came from: the finish, index 4, gives "304 m (G)", turnpoint 2 gives
    // "[302(G)-Unl.]".
    tp_pp[2][i] = 300.0f + static_cast<float>(i);
    // A 10 km leg into each of points 2 to 4 and none into the earlier ones.
    tp_dist_o[i] = i >= 2 ? 10000.0f : 0.0f;
    WP_nam[i] = "TP" + std::to_string(i);
    // AltLim 0 and zero floors and ceilings: no limits, so the blocks fall back to the ground and
    // "Unl.".
    AltLim[i] = 0;
    tp_min_alt[0][i] = tp_min_alt[1][i] = 0.0f;
    tp_max_alt[i] = 0.0f;
  }
}

class sidebar_values_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_display_globals();
    reset_flight_display();
    reset_sidebar_inputs();
    reset_startup_state();
    reset_map_layout();
    init_airspace();
    five_turnpoint_task();
    // Optimised floors off and both reach grid values zero, set here because later checks rely on
    // them.
    opt_ddh = 0;
    RchGri = 0;
    RchGriST = 0;
  }
};

TEST_F(sidebar_values_test, PlainValueRules) {
  // The text is the negated heading wrapped into 0..360: 90 gives 270 and -90 gives 90, while
  // -359.6 rounds to "360" rather than wrapping to "  0".
  const std::pair<float, std::string> headings[] = {{0.0f, "  0"}, {90.0f, "270"}, {-90.0f, " 90"}, {-359.6f, "360"}};
  for (const auto& [h, want] : headings) EXPECT_EQ(heading_text(h), want) << h;
  EXPECT_EQ(glide_ratio_text(0.0f), "***");
  EXPECT_EQ(glide_ratio_text(-999.0f), "***");
  EXPECT_EQ(glide_ratio_text(32.44f), "32.4");
  // An index past the known maps, such as 7, falls back to "Condor".
  const std::pair<int, std::string> maps[] = {{0, "Condor"}, {1, "Relief"}, {2, "Wind"}, {3, "Sun"}, {7, "Condor"}};
  for (const auto& [k, want] : maps) EXPECT_EQ(map_name(k), want) << k;

  // Climbs of 3 and above are red, 0 is grey, -3 a light blue and anything below -3 pure blue, so
  // -3 is the edge of the band.
  const std::pair<float, sb_rgb> vario[] = {
      {3.0f, {1, 0, 0}}, {5.0f, {1, 0, 0}}, {0.0f, {0.5f, 0.5f, 0.5f}}, {-3.0f, {0.1f, 0.1f, 1.0f}}, {-3.1f, {0, 0, 1}}};
  for (const auto& [v, want] : vario) expect_near(vario_colour(v), want, "vario " + std::to_string(v));

  // Below SftyG is red and below SftyH is orange; the height SftyH itself already counts as clear.
  SftyG = 100;
  SftyH = 300;
  expect_near(height_colour(99.0f, text), red_colour(), "below the ground clearance");
  expect_near(height_colour(299.0f, text), orange_colour(), "below the safety height");
  expect_near(height_colour(300.0f, text), text, "clear");

  // Above the 150 limit is red; from the limit down to just over 145 is orange; 145 and below is
  // green.
  start_max_speed = 150;
  const std::pair<float, sb_rgb> speeds[] = {
      {150.1f, red_colour()}, {150.0f, orange_colour()}, {145.1f, orange_colour()}, {145.0f, green_colour()}};
  for (const auto& [v, want] : speeds) expect_near(start_speed_colour(v, text), want, "speed " + std::to_string(v));
  // 160 is above the limit, so before the start the V Gnd label is bold red; once TPOK[1] counts
  // the start, the speed colours no longer apply.
  VPla = 160.0f;
  sidebar_line vg = block_lines(sb_vgnd, text).at(0);
  EXPECT_TRUE(vg.label_bold);
  expect_near(vg.label_colour, red_colour(), "V Gnd label before the start");
  TPOK[1] = 1;
  vg = block_lines(sb_vgnd, text).at(0);
  EXPECT_FALSE(vg.label_bold);
  expect_near(vg.value_colour, text, "after the start");

  // AGL is 1000 - 950 = 50 m, under the 100 m SftyG, so the value turns red while its label keeps
  // the text colour.
  ZPla = 1000.0f, GPla = 950.0f;
  const std::vector<sidebar_line> alt = block_lines(sb_alt, text);
  ASSERT_EQ(alt.size(), 3u);
  EXPECT_EQ(alt[2].value, "   50 m");
  expect_near(alt[2].value_colour, red_colour(), "AGL value");
  expect_near(alt[2].label_colour, text, "AGL label keeps the text colour");
  // Outside the terrain the ground is a code, not a height: no value (before,
  // "Gnd -999999 m" and "AGL 1000999 m").
  for (const float outside : {z_outside_window, alt_outside_window}) {
    // Either outside code blanks the ground and AGL values, while the altitude itself still shows.
    GPla = outside;
    const std::vector<sidebar_line> off = block_lines(sb_alt, text);
    EXPECT_EQ(off.at(0).value, " 1000 m");
    EXPECT_EQ(off.at(1).value, "") << outside;
    EXPECT_EQ(off.at(2).value, "") << outside;
    expect_near(off.at(2).value_colour, text, "no height, no warning colour");
    EXPECT_EQ(block_lines(sb_gnd, text).at(0).value, "") << outside;
    EXPECT_EQ(block_lines(sb_agl, text).at(0).value, "") << outside;
  }
  // A zero ground is a real height, so only the outside codes blank it.
  GPla = 0.0f; // a lake
  EXPECT_EQ(block_lines(sb_gnd, text).at(0).value, "    0 m");
  // The heading of a glider that has no track yet (a first fix, a still
  // glider) is none, not north.
  HdgPla = 0.0f;
  EXPECT_EQ(block_lines(sb_hdg, text).at(0).value, "");
  // A track of (0, 1) gives the heading something to show, so 0 now appears as "  0".
  DYPla = 1.0f;
  EXPECT_EQ(block_lines(sb_hdg, text).at(0).value, "  0");

  // Outside the terrain window both limits are -999.99 m: one red value.
  const sidebar_line zlim = block_lines(sb_zlim, text).at(0);
  EXPECT_EQ(zlim.value, "-999m");
  expect_near(zlim.label_colour, red_colour(), "ZLIM label");
  expect_near(zlim.value_colour, red_colour(), "ZLIM value");

  // With no limit, the finish floor is its ground, 300 + 4 m, marked (G); with AltLim 1 the set
  // 500 m shows without the mark.
  EXPECT_EQ(block_lines(sb_fmia, text).at(0).value, "304 m (G)");
  AltLim[4] = 1;
  tp_min_alt[0][4] = 500.0f;
  EXPECT_EQ(block_lines(sb_fmia, text).at(0).value, "500 m");

  // A width of 5 shows "?", as does -1; strength 0 is the lowest level.
  ThermalsStrength = 4, ThermalsWidth = 5;
  const std::vector<sidebar_line> th = block_lines(sb_thrm, text);
  EXPECT_EQ(th.at(0).value, "Very strong");
  EXPECT_EQ(th.at(1).value, "?");
  EXPECT_EQ(level_text(ThWid, -1.0f), "?");
  EXPECT_EQ(level_text(ThStr, 0.0f), "Very weak");
  // Block codes step by 10. Every ordinary block must return exactly the line count the layout
  // reserves for it. The five skipped codes are left out; four of them have their own line
  // functions tested below.
  for (int code = sb_wclk; code <= sb_ddhf; code += 10) {
    if (code == sb_nxtp || code == sb_tpti || code == sb_prgb || code == sb_blnk || code == sb_tphd) continue;
    EXPECT_EQ(static_cast<int>(block_lines(code, text).size()), block_line_count(code)) << code;
  }
}

TEST_F(sidebar_values_test, TelemetryBlocksAreGreyUntilUdpData) {

  // Three slots share one colour; without UDP data the speed and glide-ratio slots turn telemetry
  // grey while altitude keeps its colour.
  SideBarBlocks[0] = sb_spd, SideBarBlocks[1] = sb_alt, SideBarBlocks[2] = sb_gr;
  for (int i = 0; i < 3; ++i) SideBarTxtCol[i][0] = 0.1f, SideBarTxtCol[i][1] = 0.2f, SideBarTxtCol[i][2] = 0.3f;
  GotUDP = 0;
  expect_near(slot_text_colour(0), sb_telemetry_grey, "SPD");
  expect_near(slot_text_colour(1), {0.1f, 0.2f, 0.3f}, "ALT never grey");
  expect_near(slot_text_colour(2), sb_telemetry_grey, "GR");
  GotUDP = 1;
  expect_near(slot_text_colour(0), {0.1f, 0.2f, 0.3f}, "SPD with UDP");
}

TEST_F(sidebar_values_test, TargetTurnpointBlock) {
  struct title_case {
    int t, n;
    std::string title;
  };
  // Start is S, finish F and other points their index less one. A target that differs from the
  // next turnpoint is prefixed by the offset Tgt_WP - Next_WP, so target 3 with next 1 gives "+2:"
  // then "2-TP3".
  const title_case titles[] = {{1, 1, "S-TP1"}, {4, 4, "F-TP4"}, {2, 2, "1-TP2"},
                               {3, 1, "+2:2-TP3"}, {1, 3, "-2:S-TP1"}, {4, 2, "+2:F-TP4"}};
  for (const title_case& c : titles) {
    Tgt_WP = c.t, Next_WP = c.n;
    EXPECT_EQ(nxtp_lines(text).at(0).label, c.title) << c.t << " " << c.n;
  }

  Tgt_WP = Next_WP = 2;
  EXPECT_EQ(nxtp_lines(text).at(1).label, "[302(G)-Unl.]");
  // AltLim 3 sets floor and ceiling; opt_ddh then adds an "(Opt)" line with the optimised floor
  // 900, making five lines.
  AltLim[2] = 3;
  tp_min_alt[0][2] = 800.0f, tp_min_alt[1][2] = 900.0f, tp_max_alt[2] = 2500.0f;
  EXPECT_EQ(nxtp_lines(text).at(1).label, "[800-2500]");
  opt_ddh = 1;
  std::vector<sidebar_line> l = nxtp_lines(text);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[2].label, "(Opt)[900-2500]");
  opt_ddh = 0;

  // Colours of the first lines: next turnpoint, another one, the finish counted.
  expect_near(nxtp_lines(text).at(0).label_colour, text, "next");
  // A next turnpoint other than the target greys the title; a counted finish turns it green even
  // though Next_WP is still 1.
  Next_WP = 1;
  expect_near(nxtp_lines(text).at(0).label_colour, sb_other_tp_grey, "another");
  TPOK[4] = 1;
  expect_near(nxtp_lines(text).at(0).label_colour, green_colour(), "finished");
  TPOK[4] = 0;

  // At the start the difference is measured against the start ceiling.
  Tgt_WP = Next_WP = 1;
  // At the start the margin is zBf_Tgt less the 1500 m ceiling: 1510 is 10 m over, red; 1490 is
  // under, green, and the loop leaves "-10 m".
  tp_max_alt[1] = 1500.0f;
  Next_TP_Reachable = 1;
  const std::pair<float, sb_rgb> at_start[] = {{1510.0f, red_colour()}, {1490.0f, green_colour()}};
  for (const auto& [z, want] : at_start) {
    zBf_Tgt = z;
    const sidebar_line ddh = nxtp_lines(text).back();
    EXPECT_EQ(ddh.label, "DDH");
    expect_near(ddh.value_colour, want, "start " + std::to_string(z));
  }
  EXPECT_EQ(nxtp_lines(text).back().value, "-10 m");
  // Out of reach, the margin is bracketed and the distance label turns red.
  Next_TP_Reachable = 0;
  EXPECT_EQ(nxtp_lines(text).back().value, "(-10 m)");
  expect_near(nxtp_lines(text).at(2).label_colour, red_colour(), "Dist when not reachable");

  // Away from the start: below -50 red, from -50 to under 50 orange, 50 and over green.
  const std::pair<float, sb_rgb> elsewhere[] = {{-51.0f, red_colour()}, {-50.0f, orange_colour()}, {49.0f, orange_colour()},
                                                {50.0f, green_colour()}};
  for (const auto& [d, want] : elsewhere) expect_near(ddh_colour(3, d), want, "ddh " + std::to_string(d));

  // The straight line shows when the route is longer by more than 1 %.
  XPla = 10000.0f, YPla = 5000.0f; // 5 km beside the start
  // The glider is 5 km from the start in a straight line; a 5 km route is not 1 % longer, so four
  // lines. At 6 km "S.Line" appears, and TEZ adds "DDH(TE)" before the plain DDH, making six.
  dd_TgtWP = 5000.0f;
  l = nxtp_lines(text);
  EXPECT_EQ(l.size(), 4u);
  dd_TgtWP = 6000.0f;
  TEZ = 1;
  l = nxtp_lines(text);
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[3].label, "S.Line");
  EXPECT_EQ(l[3].value, "5.0 km");
  EXPECT_EQ(l[4].label, "DDH(TE)");
  EXPECT_EQ(l[5].label, "DDH");

  // An index past the tables yields no lines rather than reading outside them.
  Tgt_WP = 40;
  EXPECT_TRUE(nxtp_lines(text).empty()) << "a target outside the tables";
}

TEST_F(sidebar_values_test, TimesToTheGateAndTheTarget) {
  Tgt_WP = Next_WP = 2;
  XPla = 10000.0f, YPla = 3000.0f;
  DXPla = 1.0f, DYPla = 0.0f; // flying along X, the target 10 km ahead
  VPla_mps = 50.0f;
  // The speed counts only along the target's direction: the cosine is 10000 / hypot(10000, 3000) ≈
  // 0.958, so dt ≈ 10000 / 0.958 / 50 ≈ 208.8 s.
  dd_TgtWP = 10000.0f;
  TPOK[1] = 1;
  int show = 0;
  float dt = 0.0f;
  getTPTIME(show, dt);
  EXPECT_EQ(show, 1);
  EXPECT_NEAR(dt, 10000.0f / (10000.0f / std::hypot(10000.0f, 3000.0f)) / 50.0f, 0.01f);
  tpti_block b = tpti_lines(text);
  ASSERT_EQ(b.lines.size(), 1u);
  EXPECT_FALSE(b.start_mode);
  EXPECT_EQ(b.lines[0].label, "->TP");

  // Flying away makes the time negative, shown "--:--"; 3725 s is 1 h 2 min 5 s.
  DXPla = -1.0f; // flying away: a negative time
  b = tpti_lines(text);
  ASSERT_EQ(b.lines.size(), 1u);
  EXPECT_EQ(b.lines[0].value, "--:--");
  EXPECT_EQ(time_to_text(0.0f), "--:--");
  EXPECT_EQ(time_to_text(3725.0f), "01:02:05");

  // With the start counted and no speed, the block asks for no room at all.
  VPla_mps = 0.0f; // start counted, no time: no room at all
  EXPECT_TRUE(tpti_lines(text).lines.empty());

  TPOK[1] = 0;
  // Before the start the gate counts instead: 36000 - 35000 = 1000 s, shown as 16:40.
  t_Gate = 36000.0f, TPla = 35000.0f;
  b = tpti_lines(text);
  EXPECT_TRUE(b.start_mode);
  ASSERT_EQ(b.lines.size(), 1u);
  EXPECT_EQ(b.lines[0].label, "->Start");
  EXPECT_EQ(b.lines[0].value, "16:40");

  // The start line: centre (0, 0), stored end (0, 1000); the profile ahead
  // runs from the glider across it or away from it.
  Tgt_WP = Next_WP = 1;
  AheadProfile = 1;
  tp_sec_pp[0][0][1] = 0.0f, tp_sec_pp[1][0][1] = 0.0f;
  tp_sec_pp[0][1][1] = 0.0f, tp_sec_pp[1][1][1] = 1000.0f;
  // The profile crosses the start line at x 0, 2000 m ahead; at 40 m/s that is 50 s. That is
  // before the gate opens, so the second line is red.
  XPla = 2000.0f, YPla = 0.0f, VPla_mps = 40.0f;
  DXPla = -1.0f, DYPla = 0.0f;
  nman = 2;
  ppman[0] = {2000.0f, 0.0f, 0.0f};
  ppman[1] = {-3000.0f, 0.0f, 0.0f};
  getTPTIME(show, dt);
  EXPECT_EQ(show, 1);
  EXPECT_FLOAT_EQ(dt, 50.0f);
  b = tpti_lines(text);
  ASSERT_EQ(b.lines.size(), 2u);
  expect_near(b.lines[1].value_colour, red_colour(), "arriving before the gate opens");

  // A crossing behind the glider, a profile that never reaches x 0, and a single-point profile
  // each give show 0.
  DXPla = 1.0f; // the crossing lies behind the glider
  getTPTIME(show, dt);
  EXPECT_EQ(show, 0);
  ppman[1] = {5000.0f, 0.0f, 0.0f};
  getTPTIME(show, dt);
  EXPECT_EQ(show, 0) << "no crossing";
  nman = 1;
  getTPTIME(show, dt);
  EXPECT_EQ(show, 0) << "no profile";
}

TEST_F(sidebar_values_test, BearingToTheTarget) {
  XPla = YPla = 0.0f;
  struct bearing_case {
    float xt, yt, hdg;
    std::string turn, bearing;
  };
  // HdgPla 0 flies north; a target due north has b = 0.
  const bearing_case cases[] = {
      {0.0f, 1000.0f, 0.0f, "\xAB\xBB", "  0\xB0"},
      {-1000.0f, 0.0f, 0.0f, "\xAB" "90\xB0", "270\xB0"},  // west of a northward track: turn left
      {1000.0f, 0.0f, 0.0f, " 90\xB0\xBB", " 90\xB0"},
      {0.0f, -1000.0f, 90.0f, "\xAB" "90\xB0", "180\xB0"}, // flying west, the target south
      {1000.0f, 1000.0f, 0.0f, " 45\xB0\xBB", " 45\xB0"},
  };
  for (const bearing_case& c : cases) {
    XTrg = c.xt, YTrg = c.yt, HdgPla = c.hdg;
    const float a = c.hdg * 3.14159265f / 180.0f;
    // A heading's track is (-sin, cos): 0 points up y, 90 points to -x.
    DXPla = -std::sin(a), DYPla = std::cos(a); // the track of that heading
    const tphd_texts t = tphd_lines();
    EXPECT_EQ(t.turn, c.turn) << c.xt << " " << c.yt;
    EXPECT_EQ(t.bearing, c.bearing) << c.xt << " " << c.yt;
  }
  // A still glider: the bearing, and no turn from a track it has not flown.
  DXPla = DYPla = 0.0f;
  // With no track there is no turn, but the bearing still comes from the two positions.
  HdgPla = 0.0f;
  XTrg = -1000.0f, YTrg = 0.0f;
  EXPECT_EQ(tphd_lines().turn, "");
  EXPECT_EQ(tphd_lines().bearing, "270\xB0");
}

TEST_F(sidebar_values_test, ProgressBar) {
  dist_tot = 30.0f, dist_flown = 15.0f;
  // 15 of 30 km over 200 px puts the mark at 100; the two ticks fall at a third and two thirds of
  // the width, expected as 67 and 134.
  progress_bar p = progress_geometry(200);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.ticks, (std::vector<int>{67, 134}));
  // 45 km of a 30 km task is held at the full 200 px.
  dist_flown = 45.0f;
  EXPECT_EQ(progress_geometry(200).x, 200) << "held within the width";
  // A NaN flown distance gives 0; a near-zero total pushes every tick to the end.
  dist_tot = 1.0e-30f, dist_flown = std::nanf("");
  p = progress_geometry(200);
  EXPECT_EQ(p.x, 0) << "no flown distance to show";
  EXPECT_EQ(p.ticks, (std::vector<int>{200, 200})) << "a tiny task puts every tick at the end";
  // A zero total and a three-point task both leave no ticks.
  dist_tot = 0.0f;
  p = progress_geometry(200);
  EXPECT_EQ(p.x, 0);
  EXPECT_TRUE(p.ticks.empty());
  dist_tot = 20.0f;
  nb_tp = 3;
  EXPECT_TRUE(progress_geometry(200).ticks.empty());
}

TEST_F(sidebar_values_test, StatusLines) {
  TPOK[1] = 1;
  AS_hdist = AS_vdist = -4.0e7f;
  // Started, and both airspace distances at the far value: no status lines.
  EXPECT_TRUE(status_lines().empty());

  AS_Nbzon = 4;
  AS_ShortNam[0] = "IN";
  AS_ShortNam[1] = "NEARMARKED";
  AS_ShortNam[2] = "FAR";
  AS_ShortNam[3] = "NEAR";
  // Zone 0 is listed as inside. The near state picks zones 1 and 3, triggers 99 and -1, and leaves
  // out 98.
  AS_Trig[0] = 101, AS_Trig[1] = 99, AS_Trig[2] = 98, AS_Trig[3] = -1;
  AS_IN = 1;
  EXPECT_EQ(texts(status_lines()), (std::vector<std::string>{"INSIDE AIRSPACE", "IN"}));
  EXPECT_EQ(zones_in_state(as_trig_near), (std::vector<int>{1, 3}));

  AS_IN = 0, AS_NEAR = 1;
  AS_hor_near = 2000.0f, AS_ver_near = 300.0f;
  // 1500 m is shown as "1.500 km"; at 400 m the vertical distance exceeds the 300 m near limit and
  // its line drops out, and with AS_NEAR cleared the header turns black.
  AS_hdist = 1500.0f, AS_vdist = 120.0f;
  std::vector<status_line> s = status_lines();
  EXPECT_EQ(texts(s), (std::vector<std::string>{"CLOSE TO AIRSPACE", "AS H dist", "AS V dist", "NEARMARKED", "NEAR"}));
  expect_near(s[0].text_colour, orange_colour(), "near header");
  EXPECT_EQ(s[1].value, "1.500 km");
  EXPECT_EQ(s[2].value, "120 m");
  expect_near(s[1].value_colour, sb_black, "distance values");
  AS_NEAR = 0, AS_vdist = 400.0f;
  s = status_lines();
  EXPECT_EQ(texts(s), (std::vector<std::string>{"CLOSE TO AIRSPACE", "AS H dist", "NEARMARKED", "NEAR"}));
  expect_near(s[0].text_colour, sb_black, "not flagged near");

  AS_hdist = -4.0e7f;
  // A cunimb error shows as the only line.
  Cunimb = 1, CnbError = 1;
  EXPECT_EQ(texts(status_lines()), (std::vector<std::string>{"No cunimb data"}));

  // Before the start: the speed limit, and the arming that blinks near the start.
  Cunimb = 0;
  TPOK[1] = 0;
  start_max_speed = 170;
  ArmStart = 1;
  // Near the start the arming text blinks red on odd seconds and black on even ones; once armed it
  // turns orange and its text changes.
  CurrentTime = 101.0f;
  s = status_lines();
  ASSERT_EQ(texts(s), (std::vector<std::string>{"StMxSpd", "Start NOT Armed"}));
  EXPECT_EQ(s[0].value, " 170km/h");
  expect_near(s[1].text_colour, sb_black, "far from the start");
  CloseToStart = 1;
  expect_near(status_lines()[1].text_colour, red_colour(), "near, odd second");
  CurrentTime = 102.0f;
  expect_near(status_lines()[1].text_colour, sb_black, "near, even second");
  StartArmed = 1;
  expect_near(status_lines()[1].text_colour, orange_colour(), "armed");
  EXPECT_EQ(status_lines()[1].text, "Start Armed");
}

TEST_F(sidebar_values_test, ReachLine) {
  // Grid text from both grid values; with RchGri 8 it shows a range, and the time takes three
  // decimals.
  RchGriST = 2, RchGri = 2, RchTim = 0.25f;
  EXPECT_EQ(reach_line().grid, "180m");
  EXPECT_EQ(reach_line().time, "0.250 s");
  RchGri = 8;
  EXPECT_EQ(reach_line().grid, "180-720m");
}

// Fake faces: a bold height equal to the size, "ACTIVE" four pixels wide per point.
int fake_height(int size) { return size; }
int fake_active_width(int size) { return 4 * size; }

TEST_F(sidebar_values_test, PitchesFollowTheListAndTheBaseSize) {
  RColWid = 200;
  TxtFontSize = 14;

  // The fake height is the size, so each pitch is size + 2: 14, 18 and 12 give 16, 20 and 14, and
  // the base 14 gives dy 16. The three-line ALT block adds two more pitches below its first line
  // plus 3.
  NbSideBarBlocks = 3;
  SideBarBlocks[0] = sb_alt, SideBarFntSiz[0] = 14;
  SideBarBlocks[1] = sb_nxtp, SideBarFntSiz[1] = 18;
  SideBarBlocks[2] = sb_hdg, SideBarFntSiz[2] = 12;
  // Bumping the list version is what marks an existing layout stale.
  ++SideBarListVersion;
  sidebar_layout l;
  EXPECT_TRUE(layout_stale(l));
  lay_out_sidebar(l, fake_height, fake_active_width);
  EXPECT_FALSE(layout_stale(l));
  EXPECT_EQ(l.dy, 16);
  EXPECT_EQ(l.dypos[0], 16);
  EXPECT_EQ(l.dybot[0], 3 + 2 * 16);
  EXPECT_EQ(l.dypos[1], 20);
  EXPECT_EQ(l.dypos[2], 14);

  // Another list in the same slots: the pitches and heights follow it.
  SideBarBlocks[0] = sb_hdg, SideBarFntSiz[0] = 18;
  ++SideBarListVersion;
  EXPECT_TRUE(layout_stale(l));
  lay_out_sidebar(l, fake_height, fake_active_width);
  EXPECT_EQ(l.dypos[0], 20);
  // A one-line block in slot 0 leaves only the 3 px margin below.
  EXPECT_EQ(l.dybot[0], 3);

  // A new base size that none of the slots has: no zero pitch.
  TxtFontSize = 30;
  EXPECT_TRUE(layout_stale(l));
  lay_out_sidebar(l, fake_height, fake_active_width);
  for (int i = 0; i < 3; ++i) EXPECT_GT(l.dypos[static_cast<std::size_t>(i)], 0) << i;
  EXPECT_EQ(l.dy, 32);

  // The chat warning fills the width again after a resize.
  for (int width : {200, 400}) {
    RColWid = width;
    if (width != 200) {
      EXPECT_TRUE(layout_stale(l));
    }
    lay_out_sidebar(l, fake_height, fake_active_width);
    // The warning size is picked so that 4 × size + 12 fits the width yet fills at least 95 % of
    // it.
    const int filled = fake_active_width(l.WrnFntSiz) + 12;
    EXPECT_LE(filled, width);
    EXPECT_GE(filled, width * 95 / 100) << width;
  }
  // Narrow or zero widths and faces that measure nothing stay in range.
  EXPECT_EQ(chat_font_size(5, fake_active_width), 1);
  EXPECT_GE(chat_font_size(200, [](int) { return 0; }), 1);
}

} // namespace
