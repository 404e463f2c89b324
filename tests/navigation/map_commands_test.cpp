// The display toggles, the toolbar's states, hit test and commands, the
// window keys and the Parameters command with its recomputation.

#include "command_test_env.h"

#include "airspace/airspace_records.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/toolbar_commands.h"
#include "navigation/gui/window_keys.h"
#include "navigation/map_view.h"
#include "platform/wkit/window.h"
#include "reach/reach_driver.h"
#include "settings/define_commands.h"
#include "settings/settings_exchange.h"
#include "state/shared_mod.h"
#include "terrain/altitude.h"
#include "terrain/reach_guard.h"
#include "terrain/terrain_records.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/terrain/terrain_window.h"

#include <atomic>
#include <thread>

namespace {

namespace wkit = platform::wkit;

using map_commands_test = command_test;

// Turning the profile off always sets PrfPos to 0, and turning it back on sets 1 rather than the
// earlier 6. The check mark at index 317 follows ShoPRF.
TEST_F(map_commands_test, ProfileAndGlideRatioTogglesWithTheirCheckMarks) {
  PrfPos = 6;
  ShoPRF = 1;
  toggle_ShoPRF();
  EXPECT_EQ(PrfPos, 0);
  EXPECT_EQ(ShoPRF, 0);
  EXPECT_EQ(commands.checks[317], 0);
  toggle_ShoPRF();
  EXPECT_EQ(PrfPos, 1);
  EXPECT_EQ(commands.checks[317], 1);

  ShoGGR = 2;
  // An argument of 0 clears any glide-ratio mode. An argument of 1 steps the mode 0, 1, 2, 0. The
  // check mark at index 312 is on for any nonzero mode, so mode 2 still shows it.
  toggle_ShoGGR(0);
  EXPECT_EQ(ShoGGR, 0);
  std::vector<int> cycle;
  for (int k = 0; k < 3; ++k) {
    toggle_ShoGGR(1);
    cycle.push_back(ShoGGR);
    EXPECT_EQ(commands.checks[312], ShoGGR != 0 ? 1 : 0);
  }
  EXPECT_EQ(cycle, (std::vector<int>{1, 2, 0}));

  ShoCIR = 1;
  toggle_ShoCIR();
  EXPECT_EQ(commands.checks[311], 0);
}

// View 4 is only entered once a screen position has been saved. With FixScrPos 0 the cycle goes
// from 3 straight to 5, and from 6 it wraps to 1. Every step also resets the zoom to 1 and locks
// the view.
TEST_F(map_commands_test, ViewsCycleAndSkipTheFixedPositionUntilSaved) {
  struct view_case {
    int from, fixed, want;
  };
  for (const view_case& c : {view_case{3, 0, 5}, view_case{3, 1, 4}, view_case{6, 0, 1}, view_case{1, 0, 2}}) {
    PresetView = c.from;
    FixScrPos = c.fixed;
    zoomf = 2.0f;
    LockView = 0;
    toggle_view();
    EXPECT_EQ(PresetView, c.want) << c.from << " " << c.fixed;
    EXPECT_EQ(zoomf, 1.0f);
    EXPECT_EQ(LockView, 1);
  }
}

// Without wind, background 2 is skipped (0, 1, 3, 0). With wind the order is 0, 2, 1, 3, 0. Each
// toggle counts one map change, so the two rounds of four give 8.
TEST_F(map_commands_test, MapBackgroundsCycle) {
  for (float wind : {0.0f, 10.0f}) {
    WindSpeed = wind;
    ReliefShading = 0;
    std::vector<int> kinds;
    for (int k = 0; k < 4; ++k) {
      toggle_map();
      kinds.push_back(ReliefShading);
    }
    if (wind == 0.0f) EXPECT_EQ(kinds, (std::vector<int>{1, 3, 0, 1}));
    else EXPECT_EQ(kinds, (std::vector<int>{2, 1, 3, 0}));
  }
  EXPECT_EQ(commands.map_changes, 8);
}

TEST_F(map_commands_test, AirspaceTogglesLoadOnlyWhenNeeded) {
  // With no airspace file, checking stays off and a message box appears on every attempt, while
  // PrmChng is left alone.
  as000c.aspfile.clear();
  for (int k = 0; k < 2; ++k) {
    toogle_AS();
    EXPECT_EQ(AS_Chk, 0);
  }
  EXPECT_EQ(capture.boxes().size(), 2u) << "the message each time";
  EXPECT_EQ(PrmChng, 0);

  // Before the flight is set up (Computed 0), showing airspace only sets the flag and its check
  // mark. The load happens on the first show after Computed is set, which is why the second toggle
  // turns it off first.
  Computed = 0;
  toggle_ShoAS();
  EXPECT_EQ(ShoAS, 1);
  EXPECT_EQ(commands.airspace_loads, 0) << "nothing before the flight's set-up";
  EXPECT_EQ(commands.checks[309], 1);
  toggle_ShoAS();
  Computed = 1;
  toggle_ShoAS();
  EXPECT_EQ(commands.airspace_loads, 1);
}

TEST_F(map_commands_test, AirspaceCheckingRecomputesOnlyWithAutoCalc) {
  as000c.aspfile = "zones.txt";
  Computed = 1;
  AS_Trig[7] = 1;
  na_deg = 3;
  AutoCalc = 0;
  // Without AutoCalc, enabling the check only marks the parameters as changed. Triggers, profile
  // state and the cursor stay untouched.
  toogle_AS();
  EXPECT_EQ(AS_Chk, 1);
  EXPECT_EQ(PrmChng, 1);
  EXPECT_EQ(AS_Trig[7], 1);
  EXPECT_EQ(na_deg, 3);
  EXPECT_TRUE(commands.cursors.empty());

  // With AutoCalc the zones are loaded and the trigger table cleared. na_deg, nman and Progress go
  // back to -1, and the work is wrapped in a wait cursor followed by the arrow.
  AutoCalc = 1;
  AS_Chk = 0;
  toogle_AS();
  EXPECT_EQ(commands.airspace_loads, 1);
  EXPECT_EQ(AS_Trig[7], 0);
  EXPECT_EQ(na_deg, -1);
  EXPECT_EQ(nman, -1);
  EXPECT_EQ(Progress, -1);
  EXPECT_EQ(Computing, 0);
  EXPECT_EQ(commands.cursors, (std::vector<int>{wkit::cursor_wait, wkit::cursor_arrow}));
  // Globals outlive the test, so the file name is cleared for whatever runs next.
  as000c.aspfile.clear();
}

TEST_F(map_commands_test, ButtonStatesFollowTheFlags) {
  // The toolbar holds these four commands in this order, and do_command below takes the button
  // index in this list.
  quenth01.toolbar_list = "SHORGR,SHOTSK,EXIT,SHORCH";
  define_commands();
  ShoGGR = 2;
  ShoCIR = 0;
  ShoRch = 1;
  init_tlbr();
  // The glide-ratio button reports the mode itself (2), not just on or off. The exit button has no
  // state, so it reads -1.
  EXPECT_EQ(std::vector<int>(ButState, ButState + 4), (std::vector<int>{2, 0, -1, 1}));
  do_command(1); // SHOTSK
  EXPECT_EQ(ButState[1], 1);
  do_command(3); // SHORCH
  EXPECT_EQ(ShoRch, 0);
  EXPECT_EQ(ButState[3], 0);
}

TEST_F(map_commands_test, HitTestWithTwoRows) {
  ToolBar = ToolBarAct = 1;
  NbBut = 5;
  ButWidth = 300;
  ButHeight = 40;
  // Five 300 px buttons with default metrics fit two to a line, giving three lines of 40 px.
  wnd_dim(layout_metrics{}); // 2 buttons a line, 3 lines, 120 px
  ASSERT_EQ(NbButPerLine, 2);
  ASSERT_EQ(ToolBarHeight, 120);
  struct hit {
    int x, y, want;
  };
  // The button index is row times 2 plus column. Past the second column, or at the empty sixth
  // slot, the result is toolbar_no_button. Below the 120 px bar the result is toolbar_missed.
  for (const hit& h : {hit{10, 10, 0}, hit{310, 10, 1}, hit{650, 10, toolbar_no_button}, hit{10, 50, 2},
                       hit{10, 90, 4}, hit{310, 90, toolbar_no_button}, hit{10, 130, toolbar_missed}})
    EXPECT_EQ(toolbar_button_at(h.x, h.y), h.want) << h.x << " " << h.y;
}

TEST_F(map_commands_test, FloatingToolbarHidesAfterAClickAndUnknownCodesOnlyTrace) {
  quenth01.toolbar_list = "what";
  define_commands();
  ToolBar = 2;
  ToolBarFloat = ToolBarAct = 1;
  wnd_dim(layout_metrics{});
  testkit::begin_stdout_capture();
  // The one unknown name defines command 0. Clicking it only prints the trace, yet the click still
  // counts as taken and hides the floating bar.
  EXPECT_TRUE(toolbar_click(5, 5));
  const std::string out = testkit::end_stdout_capture();
  EXPECT_NE(out.find("*** 0 = UNRECOGNIZED COMMAND ***\n"), std::string::npos);
  EXPECT_EQ(ToolBarAct, 0);
  EXPECT_FALSE(toolbar_click(5, 5)) << "a hidden toolbar takes no click";
}

// Builds a release event, the state these tests hand to both key callbacks.
wkit::KeyEvent key(char32_t c, int mods = 0, int special = wkit::special_none) {
  wkit::KeyEvent e;
  e.character = c;
  e.special = special;
  e.mods = mods;
  e.state = wkit::key_release;
  return e;
}

TEST_F(map_commands_test, WindowKeysInBothLanguages) {
  // 'f' and 'g' swap between the languages: in French 'f' toggles the glide ratio, in English 'g'
  // does.
  for (int fr : {0, 1}) {
    LangFR = fr;
    ShoGGR = 0;
    keyboard_callback(1, key(U'f'));
    EXPECT_EQ(ShoGGR, fr) << "f";
    ShoGGR = 0;
    keyboard_callback(1, key(U'g'));
    EXPECT_EQ(ShoGGR, 1 - fr) << "g";
  }
  // LangFR is 1 here, and 'c' does nothing while it is not the pass-help key.
  keyboard_callback(1, key(U'c'));
  EXPECT_EQ(ShoCIR, 0);
  KeyPassHelp = U'c';
  keyboard_callback(1, key(U'c'));
  EXPECT_EQ(ShoCIR, 1);
  EXPECT_EQ(SaddleHelp, 1) << "the pass help on the same key";
  KeyPassHelp = U'h';

  // Saving with 'p' works only in view 3. The offset is stored in pixels at the current scale,
  // 1000 m / 10 m per px = 100.
  PresetView = 2;
  keyboard_callback(1, key(U'p'));
  EXPECT_EQ(FixScrPos, 0);
  PresetView = 3;
  xoffset = 1000.0f;
  resol = 10.0f;
  keyboard_callback(1, key(U'p'));
  EXPECT_EQ(FixScrPos, 1);
  EXPECT_EQ(xoffset_Px, 100);
  EXPECT_EQ(commands.messages.back(), "Screen position saved");
}

TEST_F(map_commands_test, CtrlComesWithEachKeyAndNeverSticks) {
  // A 40 km landscape: zoom 2 lies well inside the readable map.
  PresetView = view_data_box;
  xmin = ymin = 0.0f;
  xmax = ymax = 40000.0f;
  zoomf = 2.0f;
  // The modifier carried by the event itself makes Ctrl+0 reset the zoom.
  keyboard_callback(1, key(U'0', wkit::mod_ctrl));
  EXPECT_EQ(zoomf, 1.0f);
  // Ctrl went down in the window, then its release was dropped by a
  // progress drain or happened elsewhere: the next key tells the truth.
  zoomf = 2.0f;
  wkit::KeyEvent ctrl = key(0, wkit::mod_ctrl, wkit::special_ctrl);
  ctrl.state = wkit::key_press;
  syskeyboard_callback(1, ctrl);
  EXPECT_EQ(ControlKeyDown, 1);
  testkit::begin_stdout_capture();
  // A remembered ControlKeyDown alone does not turn plain 'z' or '0' into Ctrl commands: there is
  // no CTRL-Z trace and the zoom is unchanged.
  keyboard_callback(1, key(U'z'));
  keyboard_callback(1, key(U'0'));
  EXPECT_EQ(testkit::end_stdout_capture().find("CTRL-Z"), std::string::npos);
  EXPECT_EQ(zoomf, 2.0f);
  syskeyboard_callback(1, ctrl);
  // Losing focus clears the remembered Ctrl state.
  window_keys_focus_lost();
  EXPECT_EQ(ControlKeyDown, 0);

  // Ctrl with keypad plus multiplies the zoom by zoom_in_factor and unlocks the view. Ctrl+Home
  // resets both the zoom and the offset.
  syskeyboard_callback(1, key(0, wkit::mod_ctrl, wkit::special_keypad_add));
  EXPECT_NEAR(zoomf, 2.0f * zoom_in_factor, 1e-5f);
  EXPECT_EQ(LockView, 0);
  xoffset = 50.0f;
  syskeyboard_callback(1, key(0, wkit::mod_ctrl, wkit::special_home));
  EXPECT_EQ(zoomf, 1.0f);
  EXPECT_EQ(xoffset, 0.0f);
}

// Counts calls of the set_prm hook installed in the next test.
int exchanges = 0;

TEST_F(map_commands_test, BarogramOnlyLayoutIgnoresTheSpecialKeys) {
  exchanges = 0;
  set_set_prm_hook([] { return ++exchanges, 0; });
  DisplayMap = 1;
  zoomf = 2.0f;
  // With DisplayMap 1 the Ctrl zoom key and the key after F1 are both ignored. With DisplayMap 3
  // that key calls the hook once.
  syskeyboard_callback(1, key(0, wkit::mod_ctrl, wkit::special_keypad_multiply));
  syskeyboard_callback(1, key(0, 0, wkit::special_f1 + 1));
  EXPECT_EQ(zoomf, 2.0f);
  EXPECT_EQ(exchanges, 0);
  DisplayMap = 3;
  syskeyboard_callback(1, key(0, 0, wkit::special_f1 + 1));
  EXPECT_EQ(exchanges, 1);
}

// Returned by the hook that the parameters fixture installs, as the result of the settings
// exchange.
int exit_code = 0;

class parameters_test : public command_test {
protected:
  void SetUp() override {
    command_test::SetUp();
    reset_reach_display();
    set_set_prm_hook([] { return exit_code; });
    PresetViewRadius = 10000.0f;
    RcDim1 = RcDim2 = 21;
    RchGriMin = 1, RchGriMax = 2, max_pass = 1;
    alloc_Rch();
    // A flat window 60 cells wide, with the glider at cell 30 of it and 400 m up, gives the reach
    // recomputation ground to work on.
    terrain_test::flat_window(60, 60, 0.0f); // for the reach recomputation
    XRch = YRch = 30 * 90.0f;
    ZPla = 400.0f;
  }
};

TEST_F(parameters_test, ExitCodesDecideWhatFollows) {
  struct code_case {
    int code, shown;
    int prm_chng, computed; // PrmChng and ReachDone after
  };
  // Code 0 changes nothing. Code 3 only marks parameters changed. Code 5 recomputes the reach only
  // while it is shown. Codes 7 and -1 do both.
  for (const code_case& c : {code_case{0, 1, 0, 0}, code_case{3, 1, 1, 0}, code_case{5, 0, 0, 0},
                             code_case{5, 1, 0, 1}, code_case{7, 1, 1, 1}, code_case{-1, 1, 1, 1}}) {
    exit_code = c.code;
    ShoRch = c.shown;
    PrmChng = ReachDone = 0;
    ButWidth = ButHeight = 50;
    commands.messages.clear();
    do_params(1);
    EXPECT_EQ(PrmChng, c.prm_chng) << c.code;
    EXPECT_EQ(ReachDone, c.computed) << c.code << " " << c.shown;
    // No buttons are defined, so the size falls back to the bare pad. The view label is rebuilt
    // from PresetViewRadius, 10000 m shown as 10.0km.
    EXPECT_EQ(ButWidth, button_pad_width) << "no buttons: the bare size";
    EXPECT_EQ(ButHeight, button_pad_height);
    EXPECT_STREQ(PresetViewRadiusStr, "View=Centered 10.0km");
    if (c.code == -1) {
      EXPECT_EQ(commands.messages, std::vector<std::string>{"Brelvin_Setup could not be started"});
      EXPECT_EQ(commands.message_levels, std::vector<int>{2});
    }
  }
}

TEST_F(parameters_test, ChangedGridHidesTheReachAndSkipsIt) {
  exit_code = 5;
  ShoRch = 1;
  // The grid no longer matches the 21 x 21 one allocated in SetUp. The reach is therefore hidden
  // rather than recomputed, and the new size is recorded in RcDim1_00.
  RcDim1 = RcDim2 = 31;
  ReachDone = 0;
  do_params(1);
  EXPECT_EQ(ShoRch, 0);
  EXPECT_EQ(RcDim1_00, 31);
  EXPECT_EQ(ReachDone, 0);
}

TEST_F(parameters_test, RecomputationWaitsForTheActiveRun) {
  exit_code = 5;
  ShoRch = 1;
  ReachDone = 0;
  // The worker ends the open run only after do_params asks for cancellation. ReachDone 1 and zero
  // active runs then show that the recomputation came after that request.
  reach_run_begin(); // a live run still working
  std::atomic<bool> asked{false};
  std::thread worker([&] {
    while (!reach_cancel_requested()) std::this_thread::yield();
    asked = true;
    reach_run_end();
  });
  do_params(1);
  worker.join();
  EXPECT_TRUE(asked) << "the run was asked to stop before the recomputation";
  EXPECT_EQ(ReachDone, 1);
  EXPECT_EQ(reach_runs_active(), 0);
}

} // namespace
