// The Parameters command (F2) with the real settings program on the test
// display: the user edits a setting and presses OK, and the map takes up
// what changed. The program's window is found by its process, not by name,
// so other windows on the display do not matter.

#include "settings/settings_defaults.h"
#include "settings/settings_records.h"
#include "support/program_state.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/navigation/command_test_env.h"
#include "tests/setup/setup_window_driver.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

using setup_driver::output_of;

class parameters_gui_test : public command_test {
protected:
  void SetUp() override {
    command_test::SetUp();
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  }
};

TEST_F(parameters_gui_test, F2RunsTheSettingsProgramAndTakesUpTheEdit) {
  ASSERT_FALSE(output_of("command -v xdotool").empty()) << "xdotool drives the settings program";
  temp_world world(small_world());
  ASSERT_TRUE(world.ok()) << world.error();
  world.use_prefix();
  testkit::ScratchFolder root;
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

  std::string driven;
  std::thread user([&] { driven = setup_driver::ground_clearance_200_then_ok(); });
  do_params(1);
  user.join();
  EXPECT_EQ(driven, "done");
  EXPECT_EQ(PrmChng, 1) << "the map marks its settings changed";
  EXPECT_FLOAT_EQ(loca00.sfty_g, 200.0f) << "the edit read back";
  EXPECT_TRUE(commands.messages.empty()) << commands.messages.front();
  for (const auto& e : fs::directory_iterator(prog))
    EXPECT_EQ(e.path().filename().string().rfind("Brelvin_TMP_", 0), std::string::npos) << e.path();
}

} // namespace
