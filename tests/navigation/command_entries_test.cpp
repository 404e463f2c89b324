// Every command of the toolbar, the menu bar, the configured keys and the
// window keys, asked for the way the pilot asks: a left click on the
// button where it is drawn, the menu entry's id as the kit hands it over,
// the key as the global listener or the window reports it. Each case names
// what the pilot then sees change.

#include "command_test_env.h"

#include "airspace/airspace_records.h"
#include "display/draw_markers.h"
#include "display/map_background.h"
#include "navigation/gui/menus.h"
#include "navigation/gui/mouse.h"
#include "navigation/gui/window_keys.h"
#include "navigation/map_view.h"
#include "navigation/task_progress_records.h"
#include "platform/clock/clock.h"
#include "platform/wkit/window.h"
#include "settings/define_commands.h"
#include "settings/settings_exchange.h"
#include "simulator/flight_plan_records.h"
#include "state/map_inputs.h"
#include "support/elapsed.h"
#include "terrain/altitude.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"
#include "tests/navigation/installed_world.h"
#include "tests/terrain/terrain_window.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace wkit = platform::wkit;

// One command and what it must change for the pilot: seen() before differs
// from want, and equals it after.
struct entry_case {
  // Trace label for the case. The menu table also feeds it to std::stoi, so there each name must
  // begin with the menu entry's id.
  std::string name;
  // Runs after fresh() and the table's shared preparation, so it can override their start state,
  // for example Tgt_WP = 3 before a step back.
  std::function<void()> arrange;
  // Read twice by run(): before the command it must differ from want, and after it must equal
  // want. It joins every value the case checks into one string.
  std::function<std::string()> seen;
  std::string want;
};

// Four decimals, so float results such as zoom factors or pan steps compare as text and rounding
// below 0.00005 vanishes; for example, 0.99999 reads 1.0000.
std::string fixed(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  return text;
}

// Counts calls of the parameters hook that fresh() installs. fresh() zeroes it, so the SETUP and
// 215 cases see 0 before the command and 1 after.
int settings_runs = 0;

class command_entries_test : public command_test {
protected:
  void SetUp() override {
    command_test::SetUp();
    fresh();
  }
  // Undoes what fresh() and the cases install globally beyond command_test::TearDown: the fake
  // clock, the global key listener, the keyboard hook installer, the menus and the terrain
  // globals.
  void TearDown() override {
    // The fake clock goes first so the elapsed clocks restart on the real one.
    platform::set_fake_monotonic_ns(nullptr);
    restart_elapsed_clocks();
    wkit::stop_global_keys();
    set_start_kbd_hook_hook(nullptr);
    reset_menus();
    altitude::zp.clear();
    trn001 = trn001_t{};
    command_test::TearDown();
  }

  // The map as at start, before each case: the command state, a view of a
  // 40 km box, a task of five turnpoints with the start not yet armed, no
  // bindings, and a clock that stands still.
  void fresh() {
    // run() calls fresh() for every case, so repeating the base reset here gives each case, not
    // only the first, the state of command_test::SetUp.
    command_test::SetUp();
    settings_runs = 0;
    // The comma expression counts the call and still returns 0.
    set_set_prm_hook([] { return ++settings_runs, 0; });
    set_start_kbd_hook_hook(StartKbdHook); // as the display start-up installs it
    // The clock reads now_ns_, which no case advances, so elapsed_ms() keeps one value through a
    // whole case.
    platform::set_fake_monotonic_ns(&now_ns_);
    restart_elapsed_clocks();
    elapsed_ms();
    Initialized = 1;
    PresetView = view_data_box;
    xmin = ymin = 0.0f;
    xmax = ymax = 40000.0f;
    set_ortho();
    // Both the turnpoint count and the plan's waypoint count are set, so stepping Tgt_WP from 2 to
    // 3, or from 3 back to 2, stays inside the task.
    nb_tp = rd_fpl_0.nb_wp = 5;
    TPOK = {};
    Next_WP = 1;
    Tgt_WP = 2;
    // With ArmStart set and the start not armed, the go-to-next cases (GTNXTP, 601) expect "Start
    // Armed 1".
    StartArmed = 0;
    ArmStart = 1;
    my_task = {};
    FPLViewTime = HLPViewTime = -100000; // both boxes long closed
    // Zero makes listener_restarts() start at "0" without " timed"; one restart must make it read
    // "1 timed".
    KbdTime = 0;
    reset_key_commands();
    // Every configured key is unbound, so in the key test only the binding a case sets can fire.
    for (int* k : {&KeyPresetView, &KeyZoomIn, &KeyZoomOut, &KeyMap, &KeyNextTP, &KeyPrevTP, &KeyGoToNxTP,
                   &KeyShoRch, &KeyFPLView, &KeyShoGGR, &KeyHelp, &KeyShoPrf, &KeyRstTsk, &KeyCunimb, &KeyThrCnt,
                   &KeyTogTE, &KeyFCoeff_P, &KeyFCoeff_M, &KeyPanU, &KeyPanD, &KeyPanL, &KeyPanR, &ScnAdvTP})
      *k = 0;
    ScnChatO = 0;
  }

  // Runs every case: fresh state, its arrangement, the command, the change.
  // `prepare` sets up what every case of a table shares (the toolbar, the menu bar).
  void run(const std::vector<entry_case>& cases, const std::function<void(const entry_case&)>& dispatch,
           const std::function<void()>& prepare = [] {}) {
    for (const entry_case& c : cases) {
      SCOPED_TRACE(c.name);
      fresh();
      prepare();
      c.arrange();
      // Proves the command, not the set-up, makes the change. An ASSERT here leaves run() at once,
      // so the call-counting dispatchers never get out of step with the cases.
      ASSERT_NE(c.seen(), c.want) << "the case must start elsewhere";
      // dispatch is called once per case, in table order. The toolbar, key and window tests rely
      // on that to pick their button or key by counting calls.
      dispatch(c);
      EXPECT_EQ(c.seen(), c.want);
    }
  }

  // Cases write dialog answers here before the command opens its box: "ok", "cancel", or "text"
  // followed by a path.
  void script(const std::string& lines) const { capture.folder().write("dialogs.txt", lines); }
  std::string last_box() const {
    const auto boxes = capture.boxes();
    // Kind, title and text joined by spaces, e.g. "open_file Brelvin: Change current map " for a
    // box with empty text. The result is empty when no box was captured.
    return boxes.empty() ? std::string() : boxes.back().kind + " " + boxes.back().title + " " + boxes.back().text;
  }
  std::string last_message() const { return commands.messages.empty() ? "" : commands.messages.back(); }
  // The keyboard listener restarted now: its log line, and its time taken.
  std::string listener_restarts() const {
    // Reads "0" before the command, since fresh() zeroes KbdTime, and "1 timed" after one logged
    // restart that left KbdTime above zero.
    return std::to_string(capture.logged("Keyboard Hook restarted")) + (KbdTime > 0 ? " timed" : "");
  }
  static std::string box_open(int opened_at, int shown_for) {
    // With the clock standing still, a box fresh() dated -100000 reads closed, and one the command
    // dates now reads shown.
    return elapsed_ms() < opened_at + shown_for ? "shown" : "closed";
  }
  // The map moved by one pan step: offsets in steps of 1.25 % of the map.
  static std::string pan_steps() {
    // One step is 1.25 % of the map's pixels on that axis times resol. An offset of exactly one
    // step reads 1.0000, and a step the other way reads -1.0000.
    return fixed(xoffset / (resol * static_cast<float>(MapWid) * 0.0125f)) + " " +
           fixed(yoffset / (resol * static_cast<float>(MapHeight) * 0.0125f));
  }

  // Seven seconds in nanoseconds; the fake clock reads this field through the pointer fresh()
  // hands over.
  int64_t now_ns_ = 7'000'000'000;
};

// The 24 keywords in the vocabulary's order, so button k runs code 1001 + k.
constexpr const char* all_keywords =
    "EXIT,Z_IN,Z_OUT,VIEWS,MAPS,SHNXTP,GTNXTP,SHORCH,SHORGR,SHOKEY,SHOFPL,SHOPRF,RSTKBD,CNDMAP,SHOTSK,SETUP,"
    "SHOAS,DETAS,THRCNT,RSTTSK,TOGGTE,PFDG_P,PFDG_M,SHPRTP";

TEST_F(command_entries_test, EveryToolbarButtonClickedWhereItIsDrawn) {
  const auto nothing = [] {};
  const std::vector<entry_case> cases = {
      {"EXIT", [&] { script("ok\n"); }, [&] { return last_box() + " closing=" + std::to_string(Closing); },
       "message Brelvin Do you really want to stop ? closing=1"},
      {"Z_IN", nothing, [] { return fixed(zoomf); }, fixed(zoom_in_factor)},
      {"Z_OUT", nothing, [] { return fixed(zoomf); }, fixed(zoom_out_factor)},
      {"VIEWS", [] { PresetView = 1; }, [] { return std::to_string(PresetView); }, "2"},
      {"MAPS", [] { ReliefShading = 0; }, [] { return std::to_string(ReliefShading); }, "1"},
      {"SHNXTP", nothing, [] { return std::to_string(Tgt_WP); }, "3"},
      {"GTNXTP", nothing, [&] { return last_message() + " " + std::to_string(StartArmed); }, "Start Armed 1"},
      {"SHORCH", nothing, [] { return std::to_string(ShoRch) + std::to_string(ButState[7]); }, "11"},
      {"SHORGR", nothing, [] { return std::to_string(ShoGGR) + std::to_string(ButState[8]); }, "11"},
      {"SHOKEY", nothing, [] { return box_open(HLPViewTime, 18000); }, "shown"},
      {"SHOFPL", nothing, [] { return box_open(FPLViewTime, FPLViewDur); }, "shown"},
      {"SHOPRF", nothing, [] { return std::to_string(ShoPRF) + std::to_string(ButState[11]); }, "11"},
      {"RSTKBD", nothing, [&] { return listener_restarts(); }, "1 timed"},
      {"CNDMAP", [&] { script("cancel\n"); }, [&] { return last_box(); },
       "open_file Brelvin: Change current map "},
      {"SHOTSK", [] { ShoCIR = 1; }, [] { return std::to_string(ShoCIR) + std::to_string(ButState[14]); }, "00"},
      {"SETUP", nothing, [] { return std::to_string(settings_runs); }, "1"},
      {"SHOAS", nothing, [] { return std::to_string(ShoAS) + std::to_string(ButState[16]); }, "11"},
      {"DETAS", [] { as000c.aspfile = "zones.txt"; },
       [] { return std::to_string(AS_Chk) + std::to_string(ButState[17]); }, "11"},
      {"THRCNT", nothing, [] { return std::to_string(CenterTherm) + std::to_string(ButState[18]); }, "11"},
      {"RSTTSK", [] { Tgt_WP = 3; }, [&] { return last_message() + " " + std::to_string(Tgt_WP); },
       "TASK RESET 1"},
      {"TOGGTE", nothing, [] { return std::to_string(TEZ) + std::to_string(ButState[20]); }, "11"},
      {"PFDG_P", nothing, [] { return std::to_string(PerfDegrPC); }, "1"},
      {"PFDG_M", [] { PerfDegrPC = 5; }, [] { return std::to_string(PerfDegrPC); }, "4"},
      {"SHPRTP", [] { Tgt_WP = 3; }, [] { return std::to_string(Tgt_WP); }, "2"},
  };
  // One case per keyword, since dispatch pairs the k-th case with button k.
  ASSERT_EQ(cases.size(), 24u);
  // Runs before each case's arrangement: it turns the keyword list into commands, switches the
  // toolbar on with 50 px buttons, lays the window out and builds the buttons.
  const auto toolbar = [] {
    quenth01.toolbar_list = all_keywords;
    define_commands();
    ToolBar = ToolBarAct = 1;
    ButWidth = ButHeight = 50;
    wnd_dim(layout_metrics{});
    init_tlbr();
  };
  // Counts dispatch calls; the k-th call clicks the k-th button.
  int index = 0;
  run(cases, [&](const entry_case& c) {
    ASSERT_EQ(NbBut, 24);
    // At 16 buttons a line, the 24 buttons take two rows: buttons 0 to 15 on the first, 16 to 23
    // on the second.
    ASSERT_EQ(NbButPerLine, 16);
    const int k = index++;
    // Button k must carry code tb_exit + k, which ties the table's order to the keyword order.
    ASSERT_EQ(toolbar_mod::buttons[static_cast<std::size_t>(k)].cmd, tb_exit + k) << c.name;
    // The button's centre; y counts from the top of the client area.
    const int x = (k % NbButPerLine) * ButWidth + ButWidth / 2;
    const int y = (k / NbButPerLine) * ButHeight + ButHeight / 2;
    // A press then a release at the same point make the click.
    mouseclick_callback(0, wkit::mouse_press, wkit::button_left, x, y);
    mouseclick_callback(0, wkit::mouse_release, wkit::button_left, x, y);
  }, toolbar);
  // The DETAS case set this global file name, and fresh() does not reset it.
  as000c.aspfile.clear();
}

TEST_F(command_entries_test, MenuEntriesAsTheKitHandsThemOver) {
  const auto nothing = [] {};
  // Both paths lie in the capture folder. "saved" has no extension, since the test reads the save
  // back from saved + ".txt".
  const std::string list = capture.folder().at("areas.txt");
  const std::string saved = capture.folder().at("saved");
  // Landing areas are 1-based here: Alpha is apt[1] and Bravo apt[2]. The load case reads their
  // selection marks from apt_sel[0] and apt_sel[1].
  const auto two_areas = [] {
    lz0000 = {};
    lz0000.nb_lnd = 2;
    lz0000.apt[1].nam = "Alpha";
    lz0000.apt[2].nam = "Bravo";
  };
  // The flag and the entry's tick mark.
  const auto ticked = [](const int& flag, int id) {
    return [&flag, id] {
      return std::to_string(flag) + (wkit::menus().is_checked(topmenu0, id) ? " ticked" : " plain");
    };
  };
  const std::vector<entry_case> cases = {
      {"106 restart keys", nothing, [&] { return listener_restarts(); }, "1 timed"},
      {"215 parameters", nothing, [] { return std::to_string(settings_runs); }, "1"},
      {"503 add a cup file", [&] { script("text /w/extra.cup\n"); loca00.nbcup = 0; },
       [] { return std::to_string(loca00.nbcup) + " " + quenth01.cupfile[static_cast<std::size_t>(loca00.nbcup)]; },
       "1 /w/extra.cup"},
      {"508 load the area list",
       [&] {
         two_areas();
         // The list names only Bravo, so loading it turns the marks from "10" to "01".
         capture.folder().write("areas.txt", "Bravo\n");
         apt_sel[0] = 1, apt_sel[1] = 0;
         script("text " + list + "\n");
       },
       [] { return std::to_string(apt_sel[0]) + std::to_string(apt_sel[1]); }, "01"},
      {"509 save the area list",
       [&] {
         two_areas();
         // Only Bravo is selected, so the saved list holds just "Bravo".
         lz0000.apt[2].sel = true;
         script("text " + saved + "\n");
       },
       [&] { return testkit::ScratchFolder::read(saved + ".txt"); }, "Bravo\n"},
      {"309 airspace", nothing, ticked(ShoAS, 309), "1 ticked"},
      {"311 task", [] { ShoCIR = 1; check_menu_entry(311, 1); }, ticked(ShoCIR, 311), "0 plain"},
      {"312 glide ratio", nothing, ticked(ShoGGR, 312), "1 ticked"},
      {"317 elevation profile", nothing, ticked(ShoPRF, 317), "1 ticked"},
      {"404 flight plan box", nothing, [] { return box_open(FPLViewTime, FPLViewDur); }, "shown"},
      {"601 go to the next turnpoint", nothing,
       [&] { return last_message() + " " + std::to_string(StartArmed); }, "Start Armed 1"},
      {"602 show the next turnpoint", nothing, [] { return std::to_string(Tgt_WP); }, "3"},
      {"603 reset the task", [] { Tgt_WP = 3; }, [&] { return last_message() + " " + std::to_string(Tgt_WP); },
       "TASK RESET 1"},
      {"604 show the previous turnpoint", [] { Tgt_WP = 3; }, [] { return std::to_string(Tgt_WP); }, "2"},
  };
  // set_menu_check replaces the recorder command_test installs, so check marks land on the defined
  // menus that ticked() reads.
  const auto menu_bar = [] {
    reset_menus();
    set_check_menu_entry_hook(set_menu_check);
    define_menus();
  };
  // std::stoi reads the leading id of the name, e.g. 508 from "508 load the area list", and hands
  // it over as the selected entry.
  run(cases, [&](const entry_case& c) { menuselect(0, topmenu0, std::stoi(c.name)); }, menu_bar);
  // two_areas filled this global, and fresh() does not clear it.
  lz0000 = {};
}

// Windows virtual-key codes of the arrow keys.
constexpr int vk_up = 38, vk_down = 40, vk_left = 37, vk_right = 39;

TEST_F(command_entries_test, ConfiguredKeysThroughTheListener) {
  struct key_case {
    entry_case effect;
    // The configured key variable that the case binds to vk before the command.
    int* binding;
    int vk, scan; // the key tapped, as the listener reports it
  };
  const auto nothing = [] {};
  const std::vector<key_case> keys = {
      {{"Show GR on G", nothing, [] { return std::to_string(ShoGGR); }, "1"}, &KeyShoGGR, 'G', 34},
      {{"Help on H", nothing, [] { return box_open(HLPViewTime, 18000); }, "shown"}, &KeyHelp, 'H', 35},
      {{"FPL box on F", nothing, [] { return box_open(FPLViewTime, FPLViewDur); }, "shown"}, &KeyFPLView, 'F', 33},
      {{"Preset view on 7", [] { PresetView = 1; }, [] { return std::to_string(PresetView); }, "2"},
       &KeyPresetView, '7', 8},
      {{"Reset task on R", [] { Tgt_WP = 3; }, [&] { return last_message() + " " + std::to_string(Tgt_WP); },
        "TASK RESET 1"},
       &KeyRstTsk, 'R', 19},
      {{"TE on 2", nothing, [] { return std::to_string(TEZ) + (quenth00.qtez ? " told" : " untold"); }, "1 told"},
       &KeyTogTE, '2', 3},
      {{"Degradation up on 3", nothing, [] { return std::to_string(PerfDegrPC); }, "1"}, &KeyFCoeff_P, '3', 4},
      {{"Degradation down on 4", [] { PerfDegrPC = 5; }, [] { return std::to_string(PerfDegrPC); }, "4"},
       &KeyFCoeff_M, '4', 5},
      {{"Pan up on Up", nothing, pan_steps, fixed(0.0f) + " " + fixed(1.0f)}, &KeyPanU, vk_up, 328},
      {{"Pan down on Down", nothing, pan_steps, fixed(0.0f) + " " + fixed(-1.0f)}, &KeyPanD, vk_down, 336},
      {{"Pan left on Left", nothing, pan_steps, fixed(-1.0f) + " " + fixed(0.0f)}, &KeyPanL, vk_left, 331},
      {{"Pan right on Right", nothing, pan_steps, fixed(1.0f) + " " + fixed(0.0f)}, &KeyPanR, vk_right, 333},
      {{"Next TP on 9", nothing, [] { return std::to_string(Tgt_WP); }, "3"}, &KeyNextTP, '9', 10},
      {{"Previous TP on 1", [] { Tgt_WP = 3; }, [] { return std::to_string(Tgt_WP); }, "2"}, &KeyPrevTP, '1', 2},
      {{"Map background on 8", [] { ReliefShading = 0; }, [] { return std::to_string(ReliefShading); }, "1"},
       &KeyMap, '8', 9},
  };
  // Each arrangement is wrapped to bind its key after the case's own set-up. fresh() has unbound
  // every key, so only this binding is live.
  std::vector<entry_case> cases;
  for (const key_case& k : keys) {
    entry_case c = k.effect;
    const auto arrange = c.arrange;
    // k is copied into the lambda, since the loop reference ends with the iteration.
    c.arrange = [arrange, k] {
      arrange();
      *k.binding = k.vk;
    };
    cases.push_back(c);
  }
  std::size_t n = 0;
  run(cases, [&](const entry_case&) {
    // n follows run()'s dispatch order, so keys[n] is the case being run.
    const key_case& k = keys[n++];
    // A press and a release, as a tap reaches the listener.
    for (int state : {wkit::key_press, wkit::key_release}) {
      wkit::KeyEvent e;
      e.vk = k.vk;
      e.scan = k.scan;
      e.state = state;
      // Scan codes from 256 on are reported as extended keys, as the arrow keys are here.
      if (k.scan >= 256) e.flags |= wkit::key_flag_extended;
      if (state == wkit::key_release) e.flags |= wkit::key_flag_up;
      LowLevelKeyboardProc(e);
    }
  });
}

// Builds only a key release, the one event the window cases send.
wkit::KeyEvent window_key(char32_t c, int mods, int special = wkit::special_none) {
  wkit::KeyEvent e;
  e.character = c;
  e.special = special;
  e.mods = mods;
  e.state = wkit::key_release;
  return e;
}

TEST_F(command_entries_test, WindowKeysTypedIntoTheMap) {
  // A flat 1234.6 m terrain window of 20 x 20 cells under the pointer.
  const auto terrain = [] {
    // x runs from 90 * 20 = 1800 down to 0 and y from 0 up to 1800. The pointer at 900, 900 lies
    // inside, so the "m" case expects its marker labelled "1235 m", 1234.6 rounded.
    terrain_test::flat_window(20, 20, 1234.6f);
    xwrk1 = 90.0f * 20, xwrk2 = 0.0f, ywrk1 = 0.0f, ywrk2 = 90.0f * 20;
    XW_Cur = 900.0f, YW_Cur = 900.0f;
  };
  struct window_case {
    entry_case effect;
    wkit::KeyEvent key;
  };
  const auto nothing = [] {};
  // The flight plan read now, while the map waits for it: needs the world.
  world_options o;
  o.condor2 = false;
  temp_world world(o);
  // The world is built before the table because the "s" case installs it.
  ASSERT_TRUE(world.ok()) << world.error();
  const std::vector<window_case> keys = {
      {{"Ctrl keypad -", nothing, [] { return fixed(zoomf); }, fixed(zoom_out_factor)},
       window_key(0, wkit::mod_ctrl, wkit::special_keypad_subtract)},
      {{"Ctrl keypad *", [] { zoomf = 2.0f; }, [] { return fixed(zoomf); }, fixed(1.0f)},
       window_key(0, wkit::mod_ctrl, wkit::special_keypad_multiply)},
      {{"a", nothing, [] { return std::to_string(ShoAS); }, "1"}, window_key(U'a', 0)},
      {{"l", nothing, [] { return std::to_string(DrawGrid) + (quenth00.qdrawgrid ? " kept" : " not kept"); },
        "1 kept"},
       window_key(U'l', 0)},
      {{"Ctrl-K", nothing, [&] { return listener_restarts(); }, "1 timed"}, window_key(U'k', wkit::mod_ctrl)},
      {{"Ctrl-Q", [&] { script("ok\n"); }, [&] { return last_box() + " closing=" + std::to_string(Closing); },
        "message Brelvin Do you really want to stop ? closing=1"},
       window_key(U'q', wkit::mod_ctrl)},
      {{"n",
        [] {
          // With the task started and the start armed, "n" moves Next_WP from 1 to 2.
          my_task.condor_started = my_task.task_started = true;
          quenth00.start_armed = true;
        },
        [] { return std::to_string(Next_WP); }, "2"},
       window_key(U'n', 0)},
      {{"m", terrain, [] { return std::to_string(nb_mkr) + " " + (nb_apt > 0 ? apt_nam[nb_apt - 1] : ""); },
        "1 1235 m"},
       window_key(U'm', 0)},
      {{"Ctrl-Z",
        [&] {
          terrain();
          // A marker is added first so Ctrl-Z has one to undo, taking nb_mkr from 1 to 0.
          add_marker();
        },
        [] { return std::to_string(nb_mkr); }, "0"},
       window_key(U'z', wkit::mod_ctrl)},
      {{"F1", [] { cmndta001.qfr = false, loca_c.msg_tit = "Brelvin"; }, [&] { return last_box(); },
        "message Brelvin " + capture.folder().path() + "/Manual/Brelvin_Manual_EN.pdf : File not found"},
       window_key(0, 0, wkit::special_f1)},
      {{"F8", [&] { script("cancel\n"); }, [&] { return last_box(); }, "save_file Brelvin: Screenshot "},
       window_key(0, 0, wkit::special_f1 + 7)},
      // Last: the set-up rewrites much of the program's state.
      {{"s",
        [&] {
          ASSERT_NO_FATAL_FAILURE(flight_test::install_world(world));
          // Airspace checks and display off, so reading the plan does not depend on airspace.
          as0003.qcheckas = as0003.qcheckas_trj = as0003.qshowas = false;
          // The map waits for a plan with none read yet, so "s" must read it and take GotFPL from
          // 0 to 2.
          WaitForFPL = 1;
          GotFPL = 0;
          rd_fpl_0.nb_wp = 0;
        },
        [] { return std::to_string(GotFPL) + (rd_fpl_0.nb_wp > 0 ? " plan read" : " no plan"); }, "2 plan read"},
       window_key(U's', 0)},
  };
  std::vector<entry_case> cases;
  // Only the effects go to run(); the keys stay in keys and are picked by call count below.
  for (const window_case& k : keys) cases.push_back(k.effect);
  std::size_t n = 0;
  run(cases, [&](const entry_case&) {
    const wkit::KeyEvent& key = keys[n++].key;
    // Events with a special key go through the system key callback, and characters through the
    // plain one.
    if (key.special != wkit::special_none) syskeyboard_callback(0, key);
    else keyboard_callback(0, key);
  });
}

} // namespace
