// The Parameters command's exchange with the settings program, run against a
// stand-in that exits with a chosen code and may edit the file.
#include "tests/settings/program_folder_env.h"

#include "settings/settings_exchange.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "state/task_tables.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using program_folder_test::ProgramFolderTest;
using testing::ElementsAre;

// The fixture copies the fake setup program into the program folder under setup_program_name. It
// points BRELVIN_FAKE_SETUP_RECORD at a file under the test root, where each run writes its
// arguments.
class Exchange : public ProgramFolderTest {
protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::copy_file(FAKE_SETUP_PROGRAM, prog(setup_program_name));
    record_ = root_.at("setup_args.txt");
    setenv("BRELVIN_FAKE_SETUP_RECORD", record_.c_str(), 1);
  }
  // All four variables are unset so that a value set by one test cannot reach the next.
  void TearDown() override {
    for (const char* v : {"BRELVIN_FAKE_SETUP_RECORD", "BRELVIN_FAKE_SETUP_APPEND",
                          "BRELVIN_FAKE_SETUP_SIGNAL", "BRELVIN_FAKE_SETUP_EXIT"})
      unsetenv(v);
    ProgramFolderTest::TearDown();
  }

  // The settings program's next run: its exit code and the lines it saves.
  static void next_run(int exit_code, const char* saved_lines = nullptr, bool killed = false) {
    // The optional variables are unset when not wanted, because the environment keeps values from
    // an earlier loop case.
    setenv("BRELVIN_FAKE_SETUP_EXIT", std::to_string(exit_code).c_str(), 1);
    if (saved_lines) setenv("BRELVIN_FAKE_SETUP_APPEND", saved_lines, 1);
    else unsetenv("BRELVIN_FAKE_SETUP_APPEND");
    if (killed) setenv("BRELVIN_FAKE_SETUP_SIGNAL", "1", 1);
    else unsetenv("BRELVIN_FAKE_SETUP_SIGNAL");
  }

  // The settings program's arguments and whether the file was there.
  std::vector<std::string> setup_args() const {
    std::vector<std::string> lines;
    std::ifstream in(record_);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  std::string record_;
};

// Exit codes 1, 3, 5 and 7 are returned and the saved file is read back. 0 returns 0 without a
// read-back, 32 also shows the setup-problem box, and a killed or unstartable program gives -1.
TEST_F(Exchange, ExitCodesDecideTheReadBack) {
  const struct {
    const char* what;
    int exit_code;
    bool killed;
    bool remove_program;
    int result;
    bool read_back;
  } cases[] = {
      {"cancelled", 0, false, false, 0, false},
      {"saved", 1, false, false, 1, true},
      {"saved, parameters changed", 3, false, false, 3, true},
      {"saved, reach to recompute", 5, false, false, 5, true},
      {"saved, both", 7, false, false, 7, true},
      {"setup problem", 32, false, false, 32, false},
      {"killed by a signal", 1, true, false, -1, false},
      {"not startable", 1, false, true, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case restores the defaults first, sfty_g 150 and SftyG 0, so a read-back shows up as
    // 400.
    store_settings_defaults(program_kind::main_program);
    reset_display_globals();
    script("");
    // A program removed by an earlier case is copied back, and skip_existing leaves an already
    // present copy alone.
    if (c.remove_program) std::filesystem::remove(prog(setup_program_name));
    else std::filesystem::copy_file(FAKE_SETUP_PROGRAM, prog(setup_program_name),
                                    std::filesystem::copy_options::skip_existing);
    next_run(c.exit_code, "Ground_clearance=400m", c.killed);

    EXPECT_EQ(set_prm(), c.result);
    EXPECT_FLOAT_EQ(loca00.sfty_g, c.read_back ? 400.0f : 150.0f);
    EXPECT_EQ(SftyG, c.read_back ? 400 : 0) << "handed to the display side";
    std::vector<std::string> left = {"Brelvin_default.ini", "Logs"};
    if (!c.remove_program) left.insert(left.begin(), setup_program_name);
    // The folder listing is the same on every path, so the exchange file and its .bak are removed
    // whether or not the run succeeded.
    EXPECT_EQ(program_folder_files(), left) << "the exchange file and its .bak are gone";
    if (c.exit_code == 32)
      EXPECT_THAT(box_texts(), ElementsAre("Setup problem\nSee file: Setup_Logfile.txt"));
    else
      EXPECT_TRUE(box_texts().empty());
  }
}

// The expected arguments are the program path, -keep, a language flag, and -F: with the absolute
// temporary file name. "file exists" shows that the file was written before the program started.
TEST_F(Exchange, RunsTheProgramFolderCopyOnAnAbsoluteFile) {
  next_run(0);
  set_prm();
  const std::vector<std::string> first = setup_args();
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[0], prog(setup_program_name));
  EXPECT_EQ(first[1], "-keep");
  EXPECT_EQ(first[2], "-EN");
  const std::string folder = "-F:" + prog_ + "/";
  ASSERT_EQ(first[3].substr(0, folder.size()), folder);
  EXPECT_TRUE(std::regex_match(first[3].substr(folder.size()),
                               std::regex("Brelvin_TMP_[0-9A-Z]{20}\\.ini")))
      << first[3];
  EXPECT_EQ(first[4], "file exists");

  // Setting qfr switches the language flag from -EN to -FR.
  cmndta001.qfr = true;
  set_prm();
  const std::vector<std::string> second = setup_args();
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second[2], "-FR");
  EXPECT_NE(second[3], first[3]) << "each call draws a new name";
}

// Against a floor of 100.0, a saved 100.05 leaves the task alone, while 100.2 and 99.8 both
// trigger a rebuild.
TEST_F(Exchange, TaskGeometryFollowsTheFinishFloor) {
  const struct {
    const char* saved;
    bool rebuilt;
  } cases[] = {
      {"Finish_Min_Alt=100.05", false},
      {"Finish_Min_Alt=100.2", true},
      {"Finish_Min_Alt=99.8", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    rd_fpl_4.finishminalt = 100.0f;
    rd_fpl_0.nb_wp = 0;
    // With an empty plan (nb_wp 0), a rebuild sets nb_tp to 0, so the 99 left in place shows that
    // no rebuild ran.
    nb_tp = 99; // the rebuild counts the plan's turnpoints again
    next_run(setup_saved, c.saved);
    EXPECT_EQ(set_prm(), setup_saved);
    EXPECT_EQ(nb_tp, c.rebuilt ? 0 : 99);
  }
}

} // namespace
