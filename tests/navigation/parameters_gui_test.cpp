// The Parameters command (F2) with the real settings program on the test
// display: the user edits a setting and presses OK, and the map takes up
// what changed. The program's window is found by its process, not by name,
// so other windows on the display do not matter.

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

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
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

// Keys the pilot types into the settings program go to it alone: digits
// and a Backspace typed there, before Cancel and before OK, run no map
// command once the map's loop goes on, and the chat lock stays off.
TEST_F(parameters_gui_test, KeysTypedIntoTheSettingsProgramStayThere) {
  ASSERT_FALSE(output_of("command -v xdotool").empty()) << "xdotool drives the settings program";
  START_WINDOW_KIT_OR_SKIP();
  struct kit_end {
    ~kit_end() {
      wkit::stop_global_keys();
      wkit::shutdown();
    }
  } kit_ends;
  temp_world world(small_world());
  ASSERT_TRUE(world.ok()) << world.error();
  world.use_prefix();
  testkit::ScratchFolder root;
  install_settings_program(root);
  opt_array settings;
  param_list(settings);
  upd_prm(settings); // the map's keys as the settings bind them: "2" TE, "3" performance, ...
  ASSERT_EQ(KeyFCoeff_P, '3');
  Initialized = 1;
  nb_tp = 5;
  Next_WP = Tgt_WP = 1;

  std::string error;
  const int window = wkit::create_window("map", 0, 0, 200, 100, wkit::WindowStyle{}, &error);
  ASSERT_NE(window, 0) << error;
  // The map's listener, and a mark posted behind the keys: once it is
  // through, so is every key queued before it.
  static constexpr int mark_vk = 255;
  static bool mark_seen = false;
  wkit::Callbacks cb;
  cb.global_key = [](const wkit::KeyEvent& k) {
    if (k.vk == mark_vk) mark_seen = true;
    else LowLevelKeyboardProc(k);
  };
  wkit::set_callbacks(window, cb);
  ASSERT_TRUE(StartKbdHook()) << "the map listens to the display's keys";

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
    mark_seen = false;
    wkit::KeyEvent mark;
    mark.vk = mark_vk;
    wkit::post_global_key(mark);
    ASSERT_TRUE(wkit_test::run_until([] { return mark_seen; })) << run.what;
    EXPECT_TRUE(map_state{} == after_exchange) << run.what << ": perf " << PerfDegrPC << ", TE " << TEZ
                                              << ", zoom " << zoomf << ", map " << ReliefShading << ", target "
                                              << Tgt_WP << ", chat " << ChatActive;
    EXPECT_EQ(ChatActive, 0) << run.what;
  }
  EXPECT_FLOAT_EQ(loca00.sfty_g, 150.0f) << "the typed digits cleared again, the clearance stays as it was";
}

} // namespace
