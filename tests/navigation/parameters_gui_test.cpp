// The Parameters command (F2) with the real settings program on the test
// display: the user edits a setting and presses OK, and the map takes up
// what changed. The program's window is found by its process, not by name,
// so other windows on the display do not matter. And the keys typed into
// a program the map waits for (the settings program, the editor of the
// simulator's UDP settings) stay there.

#include "navigation/udp_settings.h"
#include "settings/param_list.h"
#include "settings/settings_defaults.h"
#include "settings/upd_prm.h"
#include "settings/settings_records.h"
#include "support/program_state.h"
#include "reach/reach_driver.h"
#include "state/reach_display.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/navigation/command_test_env.h"
#include "tests/fixtures/window_kit_start.h"
#include "tests/platform/wkit_gui_support.h"
#include "tests/setup/setup_window_driver.h"
#include "tests/terrain/terrain_window.h"
#include "tools/mkworld/udp_ini.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

using setup_driver::output_of;
namespace wkit = platform::wkit;

class parameters_gui_test : public command_test {
protected:
  void SetUp() override {
    command_test::SetUp();
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  }
  // A program folder with the settings program, its form files and the
  // settings template; the map's settings as at start, ground clearance 150 m.
  static std::string install_settings_program(testkit::ScratchFolder& root) {
    const std::string prog = root.at("prog") + "/";
    fs::create_directories(prog + "Logs");
    for (const char* f : {"Brelvin_default.ini", "Brelvin_Setup_form.frm", "Brelvin_Setup_form_FR.frm"})
      fs::copy_file(std::string(BRELVIN_SOURCE_DIR) + "/data/" + f, prog + f);
    fs::copy_file(std::string(BRELVIN_BIN_DIR) + "/Brelvin_Setup", prog + "Brelvin_Setup");
    cmndta000.app_path = prog;
    cmndta000.app_name = "Brelvin";
    store_settings_defaults(program_kind::main_program);
    loca00.sfty_g = 150.0f;
    PrmChng = 0;
    return prog;
  }
  // F2 in the fixture world: the user sets the ground clearance to 200 m in
  // the real settings program, saves as default first when asked, and
  // presses OK.
  static void f2_clearance_200(bool save_as_default_first) {
    ASSERT_FALSE(output_of("command -v xdotool").empty()) << "xdotool drives the settings program";
    temp_world world(small_world());
    ASSERT_TRUE(world.ok()) << world.error();
    world.use_prefix();
    std::string driven;
    std::thread user([&] { driven = setup_driver::ground_clearance_200_then_ok(save_as_default_first); });
    do_params(1);
    user.join();
    EXPECT_EQ(driven, "done");
  }
};

TEST_F(parameters_gui_test, F2RunsTheSettingsProgramAndTakesUpTheEdit) {
  testkit::ScratchFolder root;
  const std::string prog = install_settings_program(root);
  f2_clearance_200(false);
  EXPECT_EQ(PrmChng, 1) << "the map marks its settings changed";
  EXPECT_FLOAT_EQ(loca00.sfty_g, 200.0f) << "the edit read back";
  EXPECT_TRUE(commands.messages.empty()) << commands.messages.front();
  for (const auto& e : fs::directory_iterator(prog))
    EXPECT_EQ(e.path().filename().string().rfind("Brelvin_TMP_", 0), std::string::npos) << e.path();
}

// Save as default writes the program's own file before OK: OK still tells
// the map that the clearance changed, and the map recomputes the reach.
TEST_F(parameters_gui_test, SaveAsDefaultThenOkRecomputesTheReach) {
  testkit::ScratchFolder root;
  const std::string prog = install_settings_program(root);
  // A reach grid the settings file keeps as it is (8 cells of 180 m each way).
  quenth00.nrcdim0 = RcDim1 = RcDim2 = 17;
  reset_reach_display();
  alloc_Rch();
  terrain_test::flat_window(60, 60, 0.0f);
  XRch = YRch = 30 * 90.0f;
  ZPla = 400.0f;
  ShoRch = 1;
  ReachDone = 0;

  f2_clearance_200(true);
  EXPECT_THAT(testkit::ScratchFolder::read(prog + "Brelvin.ini"), testing::HasSubstr("Ground_clearance=200m"))
      << "saved as default first";
  EXPECT_FLOAT_EQ(loca00.sfty_g, 200.0f) << "the edit read back";
  EXPECT_EQ(PrmChng, 1) << "the map marks its settings changed";
  EXPECT_EQ(ShoRch, 1);
  EXPECT_EQ(ReachDone, 1) << "the reach was recomputed for the new clearance";
}

// What the map's keys would change: the performance degradation ("3"), the
// total energy ("2"), the zoom ("5"), the map kind ("8") and the target
// ("9"); and the chat lock (Backspace).
struct map_state {
  int perf = PerfDegrPC, te = TEZ, relief = ReliefShading, target = Tgt_WP, chat = ChatActive;
  float zoom = zoomf;
  int map_changes = commands.map_changes;
  bool operator==(const map_state&) const = default;
};

// The map's window and its global key listener, the keys bound as the
// settings bind them ("2" TE, "3" performance, ...), a task of five
// turnpoints. Ends the kit when the test ends.
class child_keys_gui_test : public parameters_gui_test {
protected:
  void SetUp() override {
    parameters_gui_test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_FALSE(output_of("command -v xdotool").empty()) << "xdotool types the keys";
    START_WINDOW_KIT_OR_SKIP();
    kit_started_ = true;
    ASSERT_TRUE(world_.ok()) << world_.error();
    world_.use_prefix();
    install_settings_program(root_);
    opt_array settings;
    param_list(settings);
    upd_prm(settings);
    ASSERT_EQ(KeyFCoeff_P, '3');
    Initialized = 1;
    nb_tp = 5;
    Next_WP = Tgt_WP = 1;
    std::string error;
    window_ = wkit::create_window("map", 0, 0, 200, 100, wkit::WindowStyle{}, &error);
    ASSERT_NE(window_, 0) << error;
    wkit::Callbacks cb;
    cb.global_key = [](const wkit::KeyEvent& k) {
      if (k.vk == mark_vk) mark_seen = true;
      else LowLevelKeyboardProc(k);
    };
    wkit::set_callbacks(window_, cb);
    ASSERT_TRUE(StartKbdHook()) << "the map listens to the display's keys";
  }
  void TearDown() override {
    if (kit_started_) {
      wkit::stop_global_keys();
      wkit::shutdown();
    }
    parameters_gui_test::TearDown();
  }
  // Lets the map's loop go on until a mark posted behind the keys is
  // through, and with it every key queued before it.
  static bool keys_handled() {
    mark_seen = false;
    wkit::KeyEvent mark;
    mark.vk = mark_vk;
    wkit::post_global_key(mark);
    return wkit_test::run_until([] { return mark_seen; });
  }

  static constexpr int mark_vk = 255;
  static inline bool mark_seen = false;
  temp_world world_{small_world()};
  testkit::ScratchFolder root_;
  int window_ = 0;
  bool kit_started_ = false;
};

// Keys the pilot types into the settings program go to it alone: digits
// and a Backspace typed there, before Cancel and before OK, run no map
// command once the map's loop goes on, and the chat lock stays off.
TEST_F(child_keys_gui_test, KeysTypedIntoTheSettingsProgramStayThere) {
  const int window = window_;

  const struct {
    const char* what;
    int button_x; // Cancel (Pos 120,12) or OK (Pos 20,12)
  } runs[] = {{"Cancel", 170}, {"OK", 70}};
  for (const auto& run : runs) {
    std::string driven;
    std::thread user([&] {
      std::string id;
      int height = 0;
      if (const std::string missing = setup_driver::find_form(id, height); !missing.empty()) {
        driven = missing;
        return;
      }
      setup_driver::click(id, height, 430, 681); // the ground clearance box
      std::system("xdotool key --delay 50 3 3 2 5 8 9 0 BackSpace BackSpace BackSpace BackSpace BackSpace "
                  "BackSpace BackSpace");
      setup_driver::click(id, height, run.button_x, 20);
      driven = "done";
    });
    do_params(window);
    user.join();
    ASSERT_EQ(driven, "done") << run.what;
    const map_state after_exchange;
    ASSERT_TRUE(keys_handled()) << run.what;
    EXPECT_TRUE(map_state{} == after_exchange) << run.what << ": perf " << PerfDegrPC << ", TE " << TEZ
                                              << ", zoom " << zoomf << ", map " << ReliefShading << ", target "
                                              << Tgt_WP << ", chat " << ChatActive;
    EXPECT_EQ(ChatActive, 0) << run.what;
  }
  EXPECT_FLOAT_EQ(loca00.sfty_g, 150.0f) << "the typed digits cleared again, the clearance stays as it was";
}

// The editor the map waits for at start-up while the simulator's UDP.ini
// has its output off: a Backspace and a digit typed there (before, they
// came to the map once the editor ended: the chat lock went on and every
// key was dead) run no map command and leave the chat lock off.
TEST_F(child_keys_gui_test, KeysTypedIntoTheUdpSettingsEditorStayThere) {
  std::string error;
  ASSERT_TRUE(write_udp_ini(world_.options(), 3, &error, {.enabled = 0})) << error;
  const std::string good = root_.write("good UDP.ini", udp_ini_text({}));
  // Types, then saves the file with the output on and ends at once: the
  // map's wait hands the listener's keys over before the keyboard comes back.
  const std::string editor = root_.write("type-into-udp-ini", "#!/bin/sh\n"
                                                              "xdotool key --delay 50 BackSpace 3\n"
                                                              "cp \"" + good + "\" \"$1\"\n");
  fs::permissions(editor, fs::perms::owner_all);
  cmndta000.text_editor = editor;
  init_murzol_msg();
  const map_state before;
  int port = -1, interval = 0, extended = 0;
  std::string host;
  set_udp_ini("C:\\Condor3\\Settings\\UDP.ini", 3, port, interval, extended, host);
  ASSERT_EQ(port, udp_ini_content{}.port) << "the edited file read back";
  ASSERT_TRUE(keys_handled());
  EXPECT_TRUE(map_state{} == before) << "perf " << PerfDegrPC << ", TE " << TEZ << ", zoom " << zoomf << ", map "
                                     << ReliefShading << ", target " << Tgt_WP << ", chat " << ChatActive;
  EXPECT_EQ(ChatActive, 0);
}

} // namespace
