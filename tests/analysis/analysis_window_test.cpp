// The analysis window without a display: the tick that only redraws, the
// menus, the keys, the mouse, the recompute and save commands, and the
// airspace copy of the duplicate review.
#include "airspace/airspace_copy.h"
#include "airspace/airspace_records.h"
#include "analysis/clearance_path_records.h"
#include "analysis/gui/airspace_class_box.h"
#include "analysis/gui/airspace_warning_places.h"
#include "analysis/gui/analysis_commands.h"
#include "analysis/gui/analysis_entry.h"
#include "analysis/gui/analysis_state.h"
#include "analysis/gui/measure_wind.h"
#include "analysis/gui/point_labels.h"
#include "analysis/gui/read_and_compute.h"
#include "analysis/gui/save_commands.h"
#include "display/draw_deg.h"
#include "display/map_projection.h"
#include "navigation/gui/menus.h"
#include "navigation/gui/mouse.h"
#include "navigation/gui/timer_tick.h"
#include "navigation/map_view.h"
#include "navigation/tick_hooks.h"
#include "platform/clock/clock.h"
#include "platform/wkit/menu_model.h"
#include "platform/wkit/window.h"
#include "settings/settings_records.h"
#include "settings/wind.h"
#include "simulator/glider_records.h"
#include "navigation/task_progress_records.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/map_inputs.h"
#include "state/map_layout.h"
#include "state/map_pointer.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "support/elapsed.h"
#include "tests/analysis/clearance_terrain.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace wkit = platform::wkit;

namespace {

std::map<int, int> marks; // menu entry -> last check mark
int redisplays = 0;

class analysis_window_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_startup_state();
    reset_display_globals();
    reset_flight_display();
    reset_reach_worker_state();
    reset_map_view();
    reset_analysis_state();
    marks.clear();
    redisplays = 0;
    set_check_menu_entry_hook([](int id, int on) { marks[id] = on; });
    set_post_redisplay_hook([] { ++redisplays; });
    enter_analysis_window();
    // The reach keys compute at once: flat ground at 0 m and a small reach grid.
    clearance_test::terrain(100, 100, [](int, int) { return 0.0f; });
    reset_reach_display();
    RcDim1 = RcDim2 = 41;
    RchGriMin = RchGriMax = 1, max_pass = 1;
    set_wind(0.0f, 0.0f); // the reach's radius is a calm day's; the w key adopts another wind
  }
  void TearDown() override {
    wnd000 = wind_before_;
    quenth00.qwind = qwind_before_;
    trn001 = trn001_t{};
    altitude::zp.assign(0, 0);
    leave_analysis_window();
    set_check_menu_entry_hook(nullptr);
    set_post_redisplay_hook(nullptr);
    reset_menus();
  }
  static bool key(char32_t c, int mods = 0) {
    wkit::KeyEvent k;
    k.character = c;
    k.state = wkit::key_release;
    k.mods = mods;
    return analysis_keyboard(1, k);
  }
  static bool special(int code, int mods = 0) {
    wkit::KeyEvent k;
    k.special = code;
    k.state = wkit::key_release;
    k.mods = mods;
    return analysis_system_key(1, k);
  }
  // A track of n points, the current point at index i.
  static void track(int n, int i) {
    ntrj = n;
    NPla = i;
    xbaro = 100;
    XPla = 1000.0f, YPla = 2000.0f, ZPla = 1500.0f;
  }
  bool boxed(const std::string& what) const {
    for (const auto& b : messages_.boxes())
      if (b.text.find(what) != std::string::npos) return true;
    return false;
  }
  message_capture messages_;
  const wnd000_t wind_before_ = wnd000;
  const bool qwind_before_ = quenth00.qwind;
};

TEST_F(analysis_window_test, TheTickOnlyRedrawsForAMinute) {
  std::vector<std::string> calls;
  static std::vector<std::string>* seen;
  seen = &calls;
  tick_steps = {[] { seen->push_back("fpl"); return 1; }, [] { seen->push_back("setup"); },
                [] { seen->push_back("condor"); return 1; }, [] { seen->push_back("serial"); },
                [] { seen->push_back("udp"); }, [] { seen->push_back("nmea"); return 100; },
                [](int& a) { a = 0; seen->push_back("udp read"); return 50; }};
  set_start_reach_worker_hook([](int, float) { seen->push_back("worker"); return true; });
  set_load_airspace_hook([] { seen->push_back("airspace"); });
  std::int64_t mono = 0;
  platform::set_fake_monotonic_ns(&mono);
  restart_elapsed_clocks();
  reset_timer_tick();
  GotFPL = 1, PDA = 1, IsUDP = 1, IsFwdPort = 1, ShoAS = 1;
  for (int t = 0; t < 300; ++t, mono += 200000000) timer_callback();
  platform::set_fake_monotonic_ns(nullptr);
  restart_elapsed_clocks();
  reset_tick_steps();
  reset_tick_hooks();
  EXPECT_TRUE(calls.empty()) << calls.front();
  EXPECT_EQ(redisplays, 300);
  EXPECT_EQ(Initialized, 0);
}

TEST_F(analysis_window_test, TheBarHasNoNavMenuAndItsOwnOrder) {
  const std::vector<int> expected[] = {
      {101, 105, 103, 104, 102},
      {215, 999, 501, 502, 503, 999, 504, 505, 506},
      {305, 999, 306, 999, 314, 308, 318, 999, 302, 301, 303, 999, 311, 999, 312, 999, 309, 310, 999, 307},
      {402, 401}};
  const auto bar = analysis_menu_bar();
  ASSERT_EQ(bar.size(), 4u);
  const int ids[] = {100, 500, 300, 400};
  for (std::size_t m = 0; m < bar.size(); ++m) {
    EXPECT_EQ(bar[m].id, ids[m]);
    EXPECT_EQ(std::vector<int>(bar[m].entries.begin(), bar[m].entries.end()), expected[m]) << ids[m];
  }
  DrawGrid = 1;
  define_menus(); // the live constructor hands over in the analysis mode
  EXPECT_EQ(submenu1, 0);
  EXPECT_TRUE(wkit::menus().is_checked(topmenu0, 318));
  EXPECT_FALSE(wkit::menus().is_checked(topmenu0, 305));
}

TEST_F(analysis_window_test, RecomputeAndSaveBeforeAnyResultOnlySaySo) {
  const int trig_before = AS_Trig[5] = 1;
  menuselect(1, 0, 105);
  EXPECT_TRUE(boxed("No file opened"));
  EXPECT_EQ(AS_Trig[5], trig_before); // nothing ran
  menuselect(1, 0, 103);
  EXPECT_TRUE(boxed("No results yet"));
  EXPECT_EQ(messages_.boxes().size(), 2u);
}

TEST_F(analysis_window_test, SwitchKeysFlipTheirFlagsAndMarks) {
  struct {
    char32_t key;
    int* flag;
    int entry;
  } cases[] = {{U'd', &ShoDeg, 305}, {U'p', &AS_ShoAct, 310}, {U'l', &DrawGrid, 318}};
  for (const auto& c : cases) {
    const int before = *c.flag;
    EXPECT_TRUE(key(c.key));
    EXPECT_EQ(*c.flag, 1 - before);
    EXPECT_EQ(marks[c.entry], *c.flag) << c.entry;
    key(c.key);
    EXPECT_EQ(*c.flag, before);
  }
  EXPECT_EQ(quenth00.qshodeg, ShoDeg != 0);
  EXPECT_EQ(as0003.qshowas_act, AS_ShoAct != 0);
}

TEST_F(analysis_window_test, StepKeysNeverReachTheFirstOrTheLastPoint) {
  std::vector<int> updated;
  static std::vector<int>* u;
  u = &updated;
  set_update_baro_data_hook([](int n) { u->push_back(n); });
  struct {
    int from, code, mods, to;
  } cases[] = {
      {5, wkit::special_left, 0, 4},  {1, wkit::special_left, 0, 1},   {5, wkit::special_left, wkit::mod_shift, 1},
      {5, wkit::special_right, 0, 6}, {8, wkit::special_right, 0, 8},  {3, wkit::special_right, wkit::mod_shift, 8},
      {9, wkit::special_right, 0, 9}, // already on the last point: nothing moves
  };
  for (const auto& c : cases) {
    track(10, c.from);
    special(c.code, c.mods);
    EXPECT_EQ(NPla, c.to) << c.from << " " << c.code << " " << c.mods;
  }
  reset_tick_hooks();
}

TEST_F(analysis_window_test, ReachKeysShowThenHideAndCtrlBringsBackTheSavedOrigin) {
  track(10, 4);
  key(U'r');
  EXPECT_EQ(ShoRch, 1);
  EXPECT_EQ(RchDbg, 2);
  EXPECT_FLOAT_EQ(XRch, 1000.0f);
  key(U'r');
  EXPECT_EQ(ShoRch, 0);
  XPla = 3000.0f;
  key(U'u', wkit::mod_ctrl);
  EXPECT_EQ(ShoRch, 1);
  EXPECT_EQ(RchDbg, -1);
  EXPECT_FLOAT_EQ(XRch, 1000.0f); // the saved origin, not the current point
}

TEST_F(analysis_window_test, TheReachKeyComputesTheReachAroundTheChosenPoint) {
  // 200 m over the flat ground with 150 m of clearance and glide ratio 20: 1 km around.
  track(10, 4);
  XPla = 4455.0f, YPla = 3555.0f, ZPla = 200.0f;
  const float radius = (ZPla - loca00.sfty_g) * loca00.fcalc;
  key(U'r');
  ASSERT_EQ(ReachDone, 1);
  int reached = 0;
  for (std::size_t k = 0; k < n_rch.size(); ++k) {
    if (n_rch[k] <= 0) continue;
    ++reached;
    ASSERT_LE(std::hypot(ppp_rch[3 * k] - XPla, ppp_rch[3 * k + 1] - YPla), radius + 90.0f) << k;
  }
  const float disc = 3.14159f * radius * radius / (90.0f * 90.0f);
  EXPECT_GT(reached, 0.8f * disc);
  EXPECT_LT(reached, 1.2f * disc);
  key(U'r'); // hidden again; the current point moves and the next reach follows it
  XPla += 900.0f;
  const float before = ppp_rch_lim[0];
  key(U'r');
  EXPECT_FLOAT_EQ(ppp_rch_lim[0], before + 900.0f);
}

TEST_F(analysis_window_test, ManualPointsNeedACurrentPointAndStopAtTwoHundred) {
  NPla = -1;
  key(U'm');
  EXPECT_EQ(ManDeg, 0);
  track(10, 4);
  key(U'm');
  EXPECT_EQ(ManDeg, 1);
  EXPECT_EQ(nman, 2);
  while (nman < manual_point_capacity) key(U'm');
  key(U'm');
  EXPECT_EQ(nman, manual_point_capacity); // the 201st point is refused
}

// The pilot's own profile: m starts it at the glider, the pointer carries the
// point being placed, a left click sets it down or picks a point up again,
// Insert adds a point halfway back along the leg, Delete (once confirmed)
// takes the picked point out. Each change redraws the profile's distances.
TEST_F(analysis_window_test, ManualPointsFollowThePointerAndInsertAndDeleteRecomputeTheProfile) {
  MapLeft = 0;
  windowInfo.width = windowInfo.height = 500;
  track(10, 4);
  set_ortho(); // the view each recompute redraws with
  auto mx = [](int x) { return xwMmin + static_cast<float>(x - MapLeft) * resol; };
  auto my = [](int y) { return ywMmin + static_cast<float>(windowInfo.height - y) * resol; };
  XPla = mx(100), YPla = my(300); // the glider under pixel (100, 300)
  auto move = [](int x, int y) { return analysis_mouse_move(1, x, y); };
  auto click = [](int x, int y) { return analysis_mouse_click(1, wkit::mouse_release, wkit::button_left, x, y); };
  // The points under these pixels, and the profile's distance and glide down them.
  auto expect_profile = [&](std::vector<std::array<int, 2>> pixels) {
    ASSERT_EQ(nman, static_cast<int>(pixels.size()));
    ASSERT_EQ(np_deg, nman);
    float dist = 0.0f;
    for (int k = 0; k < nman; ++k) {
      const auto& p = ppman[static_cast<std::size_t>(k)];
      EXPECT_FLOAT_EQ(p[0], mx(pixels[static_cast<std::size_t>(k)][0])) << "point " << k;
      EXPECT_FLOAT_EQ(p[1], my(pixels[static_cast<std::size_t>(k)][1])) << "point " << k;
      if (k > 0) {
        const auto& q = ppman[static_cast<std::size_t>(k - 1)];
        dist += std::hypot(p[0] - q[0], p[1] - q[1]);
        EXPECT_LT(p2deg[k][1], p2deg[k - 1][1]) << "the glide loses height along leg " << k;
      }
      EXPECT_NEAR(p2deg[k][0], dist, dist * 1e-5f) << "distance at point " << k;
    }
    EXPECT_FLOAT_EQ(p2deg[0][1], ppman[0][2]); // the profile starts at the glider's height
  };

  key(U'm');
  ASSERT_EQ(curman, 1);
  EXPECT_TRUE(move(300, 300)); // the second point follows the pointer
  expect_profile({{{100, 300}, {300, 300}}});
  EXPECT_TRUE(click(300, 300)); // set down: the pointer no longer carries it
  EXPECT_FALSE(move(100, 100));
  expect_profile({{{100, 300}, {300, 300}}});
  key(U'm'); // a third point
  EXPECT_TRUE(move(300, 100));
  expect_profile({{{100, 300}, {300, 300}, {300, 100}}});
  click(300, 100);

  // Picked again within ten pixels, then a point inserted before it, halfway
  // back along the leg; the pointer now carries the new point.
  EXPECT_TRUE(click(305, 296));
  ASSERT_EQ(curman, 1);
  special(wkit::special_insert);
  expect_profile({{{100, 300}, {200, 300}, {300, 300}, {300, 100}}});
  EXPECT_TRUE(move(200, 200));
  expect_profile({{{100, 300}, {200, 200}, {300, 300}, {300, 100}}});

  // Delete asks first: a No keeps the point, a Yes takes it out.
  std::ofstream(messages_.folder().at("dialogs.txt")) << "no\nyes\n";
  special(wkit::special_delete);
  EXPECT_TRUE(boxed("delete that point"));
  expect_profile({{{100, 300}, {200, 200}, {300, 300}, {300, 100}}});
  special(wkit::special_delete);
  expect_profile({{{100, 300}, {300, 300}, {300, 100}}});
  EXPECT_EQ(curman, -1);
  EXPECT_FALSE(move(100, 100)); // nothing carried any more
  const std::size_t asked = messages_.boxes().size();
  special(wkit::special_delete); // no point picked: nothing is asked
  EXPECT_EQ(messages_.boxes().size(), asked);
  expect_profile({{{100, 300}, {300, 300}, {300, 100}}});
}

TEST_F(analysis_window_test, TheMeasuredWindIsShownAndAdopted) {
  key(U'w'); // no measure: nothing
  EXPECT_EQ(PrmChng, 0);
  track(10, 4);
  TPla = 3600.0f;
  xwMmin = ywMmin = 0.0f, resol = 10.0f; // a view to anchor the labels in
  key(U'z');
  ASSERT_EQ(Measure, 1);
  // 100 s later the glider has drifted 1000 m east: a west wind of 36 km/h.
  TPla += 100.0f, XPla += 1000.0f, NPla = 6;
  update_measure_wind();
  auto texts = [] {
    std::vector<std::string> t;
    for (const map_label& l : plan_point_labels()) t.push_back(l.text);
    return t;
  };
  const std::vector<std::string> shown = texts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "Wind 36 km/h from 270\xB0 [W]");
  key(U'w');
  EXPECT_FLOAT_EQ(WindSpeed, 36.0f);
  EXPECT_FLOAT_EQ(WindDir, 270.0f);
  EXPECT_EQ(PrmChng, 1);
  // Netto labels only while the key is held, above the measure's.
  key(U'z');
  ASSERT_EQ(Measure, 0);
  EXPECT_TRUE(texts().empty());
  wkit::KeyEvent n;
  n.character = U'n';
  n.state = wkit::key_press;
  analysis_keyboard(1, n);
  ASSERT_EQ(Netto, 1);
  EXPECT_FALSE(texts().empty());
  key(U'n');
  EXPECT_TRUE(texts().empty());
}

// The netto label says why it shows no values: too few fixes, or no polar
// for the flight's glider (which more fixes would not mend).
TEST_F(analysis_window_test, TheNettoLabelSaysWhyItHasNoValues) {
  fix_history& pp = quenthaler_mod::ppsec;
  ASSERT_TRUE(pp.allocate(10));
  for (int j = 1; j <= 10; ++j) pp(0, j) = 3600.0f + static_cast<float>(j - 1);
  track(10, 5);
  xwMmin = ywMmin = 0.0f, resol = 10.0f;
  Netto = 1;
  cmndta000.app_path = messages_.folder().path() + "/"; // no polar file there
  const struct {
    float t;
    const char* glider;
    const char* shown;
  } cases[] = {{3600.0f, "No Such Glider", "Netto: not enough fixes"},
               {3605.0f, "", "Netto: glider unknown, no polar"},
               {3605.0f, "No Such Glider", "Netto: no polar for No Such Glider"}};
  for (const auto& c : cases) {
    TPla = c.t;
    ggg001.glider = c.glider;
    gggmas.rmass = 0.0f;
    const std::vector<map_label> labels = plan_point_labels();
    ASSERT_EQ(labels.size(), 1u) << c.shown;
    EXPECT_EQ(labels[0].text, c.shown);
  }
  Netto = 0;
  ggg001.glider.clear();
  pp.release();
}

// Text 7 px a character and 20 px high, boxed from its anchor rightwards.
label_box fake_box(const map_label& l) {
  const int x = static_cast<int>(l.x), y = static_cast<int>(l.y);
  return {x, y, x + 7 * static_cast<int>(l.text.size()) + 6, y + 20};
}

// The netto and measure boxes move off the labels drawn before them (the
// pointer's height label on the picked point, the task's labels), whole
// and inside the map; with nowhere clear they stay right below the glider.
TEST_F(analysis_window_test, ThePointLabelsKeepClearOfTheOtherLabels) {
  track(10, 5); // the glider at (1000, 2000) m: pixel (100, 200)
  xwMmin = ywMmin = 0.0f, resol = 10.0f;
  Netto = 1, Measure = 1;
  const std::vector<map_label> plain = plan_point_labels();
  ASSERT_EQ(plain.size(), 2u);
  const label_box height_label{100, 200, 160, 220}; // the pointer's label on the point
  const label_box task_left{0, 150, 99, 260};        // a turnpoint's label left of it
  const label_box task_above{100, 221, 400, 400};
  const struct {
    const char* what;
    std::vector<label_box> keep_clear;
    bool moves;
  } cases[] = {{"nothing near", {}, false},
               {"the height label", {height_label}, true},
               {"height and task labels", {height_label, task_left, task_above}, true},
               {"nowhere clear", {{0, 0, 600, 600}}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<map_label> placed = plan_point_labels(fake_box, c.keep_clear, 600, 600);
    ASSERT_EQ(placed.size(), plain.size());
    for (std::size_t k = 0; k < placed.size(); ++k) {
      EXPECT_EQ(placed[k].text, plain[k].text);
      EXPECT_EQ(placed[k].x, placed[0].x) << "the lines stay one stack";
      EXPECT_FLOAT_EQ(placed[0].y - placed[k].y, point_label_step * static_cast<float>(k));
    }
    EXPECT_EQ(placed[0].x != plain[0].x || placed[0].y != plain[0].y, c.moves);
    if (!c.moves) continue;
    for (const map_label& l : placed) {
      const label_box b = fake_box(l);
      for (const label_box& o : c.keep_clear)
        EXPECT_FALSE(b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1)
            << l.text << " covers a label at " << o.x0 << "," << o.y0;
      EXPECT_GE(b.x0, 0);
      EXPECT_LE(b.x1, 600);
    }
  }
  Netto = Measure = 0;
}

// Each airspace warning leaves its zone's point for the first place near it
// that covers none of the labels drawn before it, the glider or an earlier
// warning, inside the map; with nowhere clear it stays.
TEST(AirspaceWarningPlaces, EachWarningKeepsClearOfWhatIsDrawnBefore) {
  auto warning = [](const char* name, float x, float y) {
    map_label l;
    l.style = 102;
    l.x = x, l.y = y;
    l.text = name;
    return l;
  };
  const label_box glider{92, 192, 108, 208};         // around the point at (100, 200)
  const label_box height_label{100, 200, 160, 220}; // the pointer's label on the point
  const label_box task_label{80, 170, 200, 199};
  const struct {
    const char* what;
    std::vector<map_label> warnings;
    std::vector<label_box> keep_clear;
    std::vector<bool> moves;
    bool clear = true;
  } cases[] = {
      {"nothing near", {warning("CTR", 300, 400)}, {glider, height_label}, {false}},
      {"on the glider", {warning("CTR", 100, 200)}, {glider}, {true}},
      {"on the height and task labels", {warning("TMA", 110, 190)}, {glider, height_label, task_label}, {true}},
      {"two at one point", {warning("CTR", 300, 400), warning("R12", 300, 400)}, {}, {false, true}},
      {"at the map's corner", {warning("TMA", 590, 590)}, {}, {true}},
      {"nowhere clear", {warning("CTR", 100, 200)}, {{0, 0, 600, 600}}, {false}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<map_label> placed = place_airspace_warnings(c.warnings, fake_box, c.keep_clear, 600, 600);
    ASSERT_EQ(placed.size(), c.warnings.size());
    for (std::size_t k = 0; k < placed.size(); ++k) {
      EXPECT_EQ(placed[k].text, c.warnings[k].text);
      EXPECT_EQ(placed[k].style, c.warnings[k].style);
      EXPECT_EQ(placed[k].x != c.warnings[k].x || placed[k].y != c.warnings[k].y, c.moves[k]) << k;
      const label_box b = fake_box(placed[k]);
      EXPECT_LE(std::hypot(placed[k].x - c.warnings[k].x, placed[k].y - c.warnings[k].y),
                1.5f * warning_shift_step * warning_farthest_shift)
          << "it stays near its zone";
      if (!c.clear) continue;
      for (const label_box& o : c.keep_clear)
        EXPECT_FALSE(boxes_meet(b, o)) << placed[k].text << " covers a box at " << o.x0 << "," << o.y0;
      for (std::size_t e = 0; e < k; ++e) EXPECT_FALSE(boxes_meet(b, fake_box(placed[e]))) << "an earlier warning";
      EXPECT_GE(b.x0, 0);
      EXPECT_LE(b.x1, 600);
      EXPECT_LE(b.y1, 600);
    }
  }
}

// The glider's box holds the symbol whatever its heading: its size on the
// map in pixels around the current point.
TEST(AirspaceWarningPlaces, TheGlidersBoxHoldsTheSymbol) {
  xwMmin = ywMmin = 0.0f, resol = 10.0f;
  XPla = 1000.0f, YPla = 2000.0f;
  PlaneScale = 1.0f, PlaneSize = 12.0f * resol;
  const label_box b = glider_box();
  const pixel_anchor a = map_to_label_anchor(XPla, YPla);
  EXPECT_LE(b.x0, a.x - 12.0f);
  EXPECT_GE(b.x1, a.x + 12.0f);
  EXPECT_LE(b.y0, a.y - 12.0f);
  EXPECT_GE(b.y1, a.y + 12.0f);
  EXPECT_LT(b.x1 - b.x0, 200) << "not the whole map";
}

TEST_F(analysis_window_test, ARightClickPicksThePathWithinThreePixels) {
  ShoDeg = 1;
  xwMmin = 0.0f, ywMmin = 0.0f, resol = 10.0f;
  MapLeft = 0;
  windowInfo.height = 500;
  // Path 7 (a low one): a start row, then two points along y = 1000 m.
  ppdeg[0].fill(-1002.0f);
  ppdeg[1] = {0, 0, 1000, 500, 0, 10701};
  ppdeg[2] = {10, 4000, 1000, 400, 0, 10702};
  ndeg = 3;
  allocate_deg_records(7);
  quenthaler_mod::deg_len(7) = 2;
  quenthaler_mod::deg_typ(7) = deg_kind_low;
  quenthaler_mod::deg_pos(7)[0] = {45.0f, 6.0f, 900.0f};
  quenthaler_mod::deg_pos(7)[1] = {45.01f, 6.0f, 850.0f};
  quenthaler_mod::deg_nam(7) = "Farm Strip                ";
  ty_deg = 1;
  // Pixel row 500 - 100 = 400 is y = 1000 m; 4 px away misses, 2 px away picks.
  EXPECT_FALSE(analysis_mouse_click(1, wkit::mouse_release, wkit::button_right, 200, 396));
  EXPECT_EQ(ndeg_sel, -1);
  EXPECT_TRUE(analysis_mouse_click(1, wkit::mouse_release, wkit::button_right, 200, 398));
  EXPECT_EQ(ndeg_sel, 7);
  EXPECT_EQ(np_deg, 2); // the picked path's profile fills the panel
  EXPECT_FLOAT_EQ(p2deg[1][1], 850.0f);
  EXPECT_EQ(ty_deg, 2);
  EXPECT_EQ(na_deg, -1); // its landing zone is not in the table
  np_gnd = 1; // no terrain here: one ground sample under the end
  p2gnd[0][0] = 4000.0f, p2gnd[0][1] = 100.0f;
  EXPECT_TRUE(profile_title().ends_with("=> Farm Strip")) << profile_title(); // not the live task's target
  EXPECT_TRUE(analysis_mouse_click(1, wkit::mouse_release, wkit::button_right, 200, 398));
  EXPECT_EQ(ndeg_sel, -1); // a second click clears the pick
  allocate_deg_records(0);
}

TEST_F(analysis_window_test, MovesPickTheNearestTrackPointUnlessCtrlIsHeld) {
  // Points along y = 1000 m at X 0, 100, 200, 300, then a sparse leg to 1300;
  // 10 m a pixel, so DBoxSize is 100 m. Pixel row 400 is y = 1000 m.
  const float xs[] = {0, 100, 200, 300, 1300};
  ntrj = 5;
  for (int i = 0; i < ntrj; ++i) pptrj[static_cast<std::size_t>(i)] = {static_cast<float>(i), xs[i], 1000, 500, 0, 0, 0};
  Initialized = 1, DisplayMap = 3, baroheight = 50;
  xwMmin = 0.0f, ywMmin = 0.0f, resol = 10.0f;
  MapLeft = 0;
  windowInfo.height = 500;
  NPla = -1;
  xbaro = 100;
  auto ctrl = [](int state) {
    wkit::KeyEvent k;
    k.special = wkit::special_ctrl;
    k.state = state;
    analysis_system_key(1, k);
  };
  struct {
    int x, y, shown, npla;
  } cases[] = {
      {21, 400, 0, 2},  // 10 m from point 2
      {60, 400, 0, 3},  // 300 m from point 3, within half its sparse leg
      {85, 400, 0, 3},  // 450 m from the last point: neither picked nor dropped
      {20, 300, 0, -1}, // 1000 m away: no current point
      {20, 360, 0, -1}, // 400 m: still none
      {21, 40, 0, -1},  // over the barogram strip: the map pick stays out of it
      {21, 400, 1, -1}, // the reach shown: no pick
      {21, 400, 0, 2},
  };
  for (const auto& c : cases) {
    ShoRch = c.shown;
    mousemove_callback(1, c.x, c.y);
    EXPECT_EQ(NPla, c.npla) << c.x << " " << c.y;
    // A pick stands on the barogram too; a drop clears the column with the point.
    if (c.npla < 0) EXPECT_EQ(xbaro, 0) << c.x << " " << c.y;
    else EXPECT_GT(xbaro, 0) << c.x << " " << c.y;
  }
  EXPECT_TRUE(analysis_airspace_popup_held());
  ctrl(wkit::key_press);
  EXPECT_FALSE(analysis_airspace_popup_held()); // Ctrl opens the airspace pop-up
  mousemove_callback(1, 60, 400);
  EXPECT_EQ(NPla, 2); // and leaves the current point alone
  ctrl(wkit::key_release);
  EXPECT_TRUE(analysis_airspace_popup_held());
  mousemove_callback(1, 60, 400);
  EXPECT_EQ(NPla, 3);
  reset_mouse_memory();
}

TEST_F(analysis_window_test, AClickInTheMiddleOfEachClassEntryFlipsIt) {
  ShoAS = 1, AS_Loaded = 1;
  selboxtop = 700;
  windowInfo.height = 720;
  AS_NbTyp = 14;
  AS_HTyp = 27; // taller than 19 px: the band follows the drawn entries
  for (int i = 0; i < AS_NbTyp; ++i) {
    const int before = AS_Sel[i];
    const int bottom = selboxtop - (i + 1) * AS_HTyp - 131, top = bottom + AS_HTyp - 3;
    const int y = windowInfo.height - (bottom + top) / 2;
    EXPECT_TRUE(analysis_mouse_click(1, wkit::mouse_release, wkit::button_left, 15, y)) << i;
    EXPECT_EQ(AS_Sel[i], 1 - before) << i;
    EXPECT_EQ(as0001.qseltyp[static_cast<std::size_t>(i)], AS_Sel[i] != 0) << i;
  }
  EXPECT_EQ(class_entry_at(0, selboxtop - AS_HTyp - 120), -1); // left of the box
}

TEST_F(analysis_window_test, TheAirspaceCopyHoldsEveryZoneAndAnEmptyDuplicatesList) {
  const std::string text = "* header\r\nAC D\r\nAN ZONE ONE\r\nDP 45:00:00 N 009:00:00 E\r\n*\r\nAC R\r\nAN TWO\r\n";
  const std::string asp = messages_.folder().write("France.txt", text);
  as000c.new_aspfile = messages_.folder().at("France_NEW.air");
  as000c.asp_d_file = messages_.folder().at("France_DUP.txt");
  as0003.qdeldup = true; // no duplicate is found: nothing is left out
  ASSERT_TRUE(write_airspace_copy(asp));
  EXPECT_EQ(testkit::ScratchFolder::read(as000c.new_aspfile),
            "AC D\r\nAN ZONE ONE\r\nDP 45:00:00 N 009:00:00 E\r\n*\r\nAC R\r\nAN TWO\r\n");
  EXPECT_TRUE(std::filesystem::exists(as000c.asp_d_file));
  EXPECT_EQ(testkit::ScratchFolder::read(as000c.asp_d_file), "");
  EXPECT_FALSE(std::filesystem::exists(messages_.folder().at("CroppedAirspace.txt")));
  as0003 = as0003_t{};
  as000c = as000c_t{};
}

TEST_F(analysis_window_test, CancellingTheAirspaceRewriteWritesNothing) {
  as000c.aspfile = messages_.folder().write("zones/France.txt", "AC D\r\nAN ONE\r\n");
  std::ofstream(messages_.folder().at("dialogs.txt")) << "cancel\n";
  write_airspace();
  ASSERT_FALSE(messages_.boxes().empty());
  EXPECT_NE(messages_.boxes()[0].initial.find("France_NEW.air"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(messages_.folder().at("zones/France_NEW.air")));
  EXPECT_FALSE(as0003.qwriteas);
  as000c = as000c_t{};
}

} // namespace
