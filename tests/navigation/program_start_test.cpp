// The main program's start: the command line's two passes, the order of the
// settings read, the version test and the second pass, the statistics file,
// and the ends of a start that cannot go on.
#include "analysis/recorded_flight_records.h"
#include "navigation/command_line.h"
#include "navigation/program_start.h"
#include "navigation/task_progress_records.h"
#include "reach/reach_driver.h"
#include "reach/reach_results.h"
#include "state/display_globals.h"
#include "terrain/reach_guard.h"
#include "tests/terrain/terrain_window.h"
#include "settings/settings_defaults.h"
#include "settings/settings_records.h"
#include "simulator/condor_install.h"
#include "simulator/flight_plan_records.h"
#include "state/reach_statistics.h"
#include "support/program_state.h"
#include "support/units.h"
#include "platform/dlg/script.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/world_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// first_pass, second_pass and the start write global option records, so each test begins and ends
// with them back at their start values.
class command_line_test : public ::testing::Test {
protected:
  void SetUp() override { records_at_start(); }
  // The options set records every later test reads (-B would leave the batch
  // mode on, and nobody would be asked anything).
  void TearDown() override { records_at_start(); }

  // Restores the settings defaults and units, then clears every record the passes write; msg_tit
  // is set back to the title the messages carry.
  static void records_at_start() {
    store_settings_defaults(program_kind::main_program);
    init_units();
    cmndta001 = cmndta001_t{};
    quendbg00 = quendbg00_t{};
    rd_ftr_2.qdbg = false;
    my_task = my_task_t{};
    loca_c.infile.clear();
    loca_c.msg_tit = "Brelvin";
    rd_fpl_4 = rd_fpl_4_t{};
  }

  // The first pass over args (the program name is put first), with what it printed.
  first_pass_result pass(std::vector<std::string> args, std::string& out) {
    // first_pass reads args the way it reads argv, with the program name at index 0.
    args.insert(args.begin(), "Brelvin");
    ::testing::internal::CaptureStdout();
    first_pass_result r = first_pass(args);
    out = ::testing::internal::GetCapturedStdout();
    return r;
  }

  // Collects the message boxes shown during a test and provides the scratch folder that the files
  // are written into.
  message_capture messages_;
};

TEST_F(command_line_test, HelpAndUnknownOptionsStopWithTheUsage) {
  std::string out;
  // -help stops the pass with stop_ok before "-zzz" is reached; the options are handled in order.
  EXPECT_EQ(pass({"-d", "-help", "-zzz"}, out).verdict, start_verdict::stop_ok);
  EXPECT_NE(out.find(usage_text[0]), std::string::npos);
  EXPECT_NE(out.find("-fma:ALT    use ALT to override the Condor Finish Min Altitude. \"m\" or \"ft\" may be used"),
            std::string::npos);

  // With the unknown option first, the pass stops fatally, and the output starts with the error
  // line followed by the usage.
  EXPECT_EQ(pass({"-zzz", "-help"}, out).verdict, start_verdict::stop_fatal);
  EXPECT_EQ(out.find("-zzz : unrecognized option\n" + std::string(usage_text[0])), 0u) << out;
  // "-d" matches only itself.
  EXPECT_EQ(pass({"-dd"}, out).verdict, start_verdict::stop_fatal);
}

TEST_F(command_line_test, OptionsSetTheirRecords) {
  std::string out;
  // -FR after -EN is ignored with a message, so qfr stays false.
  ASSERT_EQ(pass({"-noredir", "-EN", "-FR", "-D", "-B", "-AAT", "-f:5", "-offline", "-I"}, out).verdict,
            start_verdict::go_on);
  EXPECT_FALSE(cmndta001.qfr);
  EXPECT_NE(out.find("Language already set -FR option ignored"), std::string::npos);
  EXPECT_TRUE(quendbg00.qdbg_l_0 && quendbg00.qdbg_l_1);
  EXPECT_TRUE(quenth02.qbatch);
  EXPECT_TRUE(rd_fpl_6.qaat);
  EXPECT_TRUE(my_task.qoffline);
  EXPECT_FALSE(quenth00.qset_f) << "a glide ratio must be above 5";
  // -I as the last argument leaves settings_file empty, so the default settings file is used.
  EXPECT_TRUE(pass({"-I"}, out).settings_file.empty()) << "-I last keeps Brelvin.ini";
  EXPECT_EQ(pass({"-I", "-wait"}, out).settings_file, "") << "an option after -I is an option";
  EXPECT_TRUE(quenth00.qwait);
  // A non-option after -I is taken as the settings file; -f:32.5 is above 5, so it sets both fcalc
  // and qset_f.
  EXPECT_EQ(pass({"-I", "my.ini", "-f:32.5"}, out).settings_file, "my.ini");
  EXPECT_FLOAT_EQ(loca00.fcalc, 32.5f);
  EXPECT_TRUE(quenth00.qset_f);
}

// Only the first flight plan argument is checked; the missing second one is ignored, and a plan
// that is found clears qauto.
TEST_F(command_line_test, FlightPlanFileMustExistOnlyTheFirst) {
  const std::string plan = messages_.folder().write("task.fpl", "[Task]\n");
  std::string out;
  ASSERT_EQ(pass({plan, messages_.folder().at("missing.fpl")}, out).verdict, start_verdict::go_on);
  EXPECT_EQ(loca_c.infile, plan);
  EXPECT_FALSE(my_task.qauto);

  loca_c.infile.clear();
  my_task.qauto = true;
  // A missing first plan stops fatally with exactly one message box naming the file.
  EXPECT_EQ(pass({messages_.folder().at("missing.fpl")}, out).verdict, start_verdict::stop_fatal);
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_NE(messages_.boxes()[0].text.find("missing.fpl: Flightplan file not found"), std::string::npos);
}

// 1200 ft is 1200 * 0.3048 = 365.76 m, rounded to 366. An out-of-range or unreadable value keeps
// the earlier value but still rounds it: 250.4 gives 250 and 100.5 gives 101.
TEST_F(command_line_test, SecondPassFinishAltitude) {
  struct {
    const char* arg;
    float before;
    float expected;
  } cases[] = {
      {"-fma:1200ft", 0.0f, 366.0f},   // 365.76 m to the nearest metre
      {"-fma:500", 0.0f, 500.0f},
      {"-fma:20000", 250.4f, 250.0f},  // out of range: ignored, the value still rounded
      {"-fma:abc", 100.5f, 101.0f},    // halves away from zero
      {"-fma:-1", 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    rd_fpl_4.finishminalt = c.before;
    ::testing::internal::CaptureStdout();
    // second_pass also takes the program name first; its printed output is captured and thrown
    // away.
    second_pass({"Brelvin", c.arg});
    ::testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(rd_fpl_4.finishminalt, c.expected) << c.arg;
  }
}

// French uses ';' as the separator. An append after the close writes nothing, and a second close
// does no harm.
TEST(reach_statistics_test, HeaderInBothLanguagesAndLinesAppended) {
  EXPECT_EQ(reach_statistics_header_for(false), "t,Z,D,G,90m,180m,360m,720m");
  EXPECT_EQ(reach_statistics_header_for(true), "t;Z;D;G;90m;180m;360m;720m");
  testkit::ScratchFolder folder;
  const fs::path before = fs::current_path();
  // The statistics file is opened in the working folder, so the test moves there and moves back at
  // the end.
  fs::current_path(folder.path());
  ASSERT_TRUE(open_reach_statistics(true));
  append_reach_statistics("1;2;3");
  close_reach_statistics();
  append_reach_statistics("after the close");
  close_reach_statistics();
  EXPECT_EQ(testkit::ScratchFolder::read(folder.at(reach_statistics_file_name)),
            "t;Z;D;G;90m;180m;360m;720m\n1;2;3\n");
  fs::current_path(before);
}

// From the settings file on, over the fixture world.
class start_from_settings_test : public command_line_test {
protected:
  // Works from the scratch folder with the default settings file copied in and the installation
  // record cleared.
  void SetUp() override {
    command_line_test::SetUp();
    ASSERT_TRUE(world_.ok()) << world_.error();
    world_.use_prefix();
    inst00 = inst00_t{};
    before_ = fs::current_path();
    fs::current_path(messages_.folder().path());
    fs::copy_file(std::string(BRELVIN_SOURCE_DIR) + "/data/Brelvin_default.ini",
                  messages_.folder().at("Brelvin_default.ini"));
  }
  // Closes the statistics file that the start opened before the working folder changes back.
  void TearDown() override {
    close_reach_statistics();
    fs::current_path(before_);
  }
  // Keeps the handover for the checks and drops whatever the start printed.
  bool run(const std::vector<std::string>& args, const std::string& settings) {
    start_handover h;
    ::testing::internal::CaptureStdout();
    const bool ok = start_from_settings(args, settings, h);
    ::testing::internal::GetCapturedStdout();
    handover_ = h;
    return ok;
  }
  temp_world world_{small_world()};
  fs::path before_;
  start_handover handover_;
};

TEST_F(start_from_settings_test, VersionTestBetweenTheReadAndTheSecondPass) {
  const std::string ini = messages_.folder().write("old.ini", "Version_Number=1650\nWait=false\n");
  ASSERT_TRUE(run({"Brelvin", "-wait", "-fma:300"}, ini));
  ASSERT_FALSE(messages_.boxes().empty());
  EXPECT_NE(messages_.boxes()[0].text.find("(1.6.5.0)"), std::string::npos) << messages_.boxes()[0].text;
  // The rewritten file kept the file's Wait=false; the second pass came after.
  EXPECT_NE(testkit::ScratchFolder::read(ini).find("Version_Number"), std::string::npos);
  EXPECT_TRUE(quenth00.qwait);
  EXPECT_FLOAT_EQ(rd_fpl_4.finishminalt, 300.0f);
  // The plan is taken from the demo pilot in the fixture world.
  EXPECT_NE(loca_c.infile.find("Pilots\\Demo Pilot\\Flightplan.fpl"), std::string::npos) << loca_c.infile;
  EXPECT_EQ(handover_.version, "1.7.0.1");
  EXPECT_TRUE(reach_statistics_open());
}

// The start installs the statistics file's writer: each reach run, live or
// recomputed, leaves one row under the header, in the start's language.
TEST_F(start_from_settings_test, ReachRunsLeaveOneStatisticsRowEach) {
  // Version_Number=1701 matches the running version, so no version message is shown.
  const std::string ini = messages_.folder().write("current.ini", "Version_Number=1701\n");
  for (const bool french : {false, true}) {
    SCOPED_TRACE(french ? "French" : "English");
    cmndta001.qfr = french;
    ASSERT_TRUE(run({"Brelvin"}, ini));
    terrain_test::flat_window(60, 60, 0.0f);
    reach_snapshot s;
    s.n1 = s.n2 = 21;
    // The glider sits 2655 m (30 * 90 - 45) in from the scenery's x maximum and from y zero, on a
    // flat window of 60 by 60 cells.
    s.x0 = s.x_glider = trn001.x_scn_mx - (30 * 90 - 45), s.y0 = s.y_glider = 30 * 90 - 45;
    s.z0 = 1000.0f, s.t0 = 12.5f;
    s.wind.fcalc_inv = 1.0f / 40.0f;
    s.min_gri = s.max_gri = 1;
    s.qnav = false;
    reach_result r;
    // One live run between begin and end, then one recomputed run through Compute_Rch. Each adds
    // one row, giving three lines with the header.
    reach_run_begin();
    ASSERT_EQ(run_live_reach(s, r), reach_status::done);
    reach_run_end();
    RcDim1 = RcDim2 = 21;
    RchGriMin = RchGriMax = 1;
    ::testing::internal::CaptureStdout();
    Compute_Rch(s);
    ::testing::internal::GetCapturedStdout();
    close_reach_statistics();
    std::istringstream file(testkit::ScratchFolder::read(messages_.folder().at(reach_statistics_file_name)));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], reach_statistics_header_for(french));
    // Rows start with t and Z, each eight characters wide with one decimal. French uses a decimal
    // comma and ';', English a point and ','.
    const std::string start = french ? "    12,5;  1000,0;" : "    12.5,  1000.0,";
    for (int k : {1, 2}) EXPECT_EQ(lines[static_cast<std::size_t>(k)].rfind(start, 0), 0u) << lines[static_cast<std::size_t>(k)];
  }
  cmndta001.qfr = false;
  // Removes the writer the start installed, so no later test writes into this scratch folder's
  // file.
  set_reach_stats_writer(nullptr);
}

TEST_F(start_from_settings_test, UnreadableSettingsAndNoInstallationStop) {
  // A value that cannot be read makes the start fail with one "Error reading" box.
  const std::string bad = messages_.folder().write("bad.ini", "Number_of_threads=many\n");
  EXPECT_FALSE(run({"Brelvin"}, bad));
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_NE(messages_.boxes()[0].text.find("bad.ini: Error reading"), std::string::npos) << messages_.boxes()[0].text;

  const std::string current = messages_.folder().write("current.ini", "Version_Number=1701\n");
  // A prefix folder that does not exist means no installation is found. The message is both boxed
  // and logged once.
  setenv("WINEPREFIX", messages_.folder().at("no prefix").c_str(), 1);
  EXPECT_FALSE(run({"Brelvin"}, current));
  ASSERT_EQ(messages_.boxes().size(), 2u);
  EXPECT_EQ(messages_.boxes()[1].text, "No Condor installation detected");
  EXPECT_EQ(messages_.logged("No Condor installation detected"), 1);
}

// The program itself, copied under a name of its own into a fresh program
// folder (so no other run counts as a second instance), run to its end.
struct program_run {
  // Stays -1 when the program did not exit normally.
  int status = -1;
  std::string stdout_log, run_log, dialogs;
};

program_run run_program(const std::vector<std::string>& args, const std::string& script = "") {
  testkit::ScratchFolder folder;
  // The process id in the name keeps any other run from counting as a second instance.
  const std::string exe = folder.at("Brelvin_start_" + std::to_string(getpid()));
  fs::copy_file(std::string(BRELVIN_BIN_DIR) + "/Brelvin", exe);
  const std::string dialogs = folder.write("dialogs.txt", script);
  // DISPLAY is unset and the dialog script variable is set, so dialogs are answered from the
  // script and recorded; stdin is /dev/null.
  std::string command = "cd " + folder.path() + " && env -u DISPLAY BRELVIN_DIALOG_SCRIPT=" + dialogs + " '" + exe + "'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " > out.txt 2>&1 < /dev/null";
  program_run r;
  const int st = std::system(command.c_str());
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  // The program's own StdOut.log plus anything it wrote to the redirected output.
  r.stdout_log = testkit::ScratchFolder::read(folder.at("Logs/StdOut.log")) + testkit::ScratchFolder::read(folder.at("out.txt"));
  r.run_log = testkit::ScratchFolder::read(folder.at("Logs/Brelvin.log"));
  r.dialogs = testkit::ScratchFolder::read(platform::dlg::script_record_path(dialogs));
  return r;
}

TEST(program_start_test, EndsOfAStartThatCannotGoOn) {
  ASSERT_TRUE(fs::exists(std::string(BRELVIN_BIN_DIR) + "/Brelvin"));
  // -help ends with status 0; the usage goes to StdOut.log and the version to the run log.
  const program_run help = run_program({"-help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.stdout_log.find(usage_text[10]), std::string::npos) << "the usage goes to Logs/StdOut.log";
  EXPECT_NE(help.run_log.find("Brelvin - Version 1.7.0.1"), std::string::npos);

  // An unknown option ends with status 9.
  const program_run unknown = run_program({"-noredir", "-nosuch"});
  EXPECT_EQ(unknown.status, 9);
  EXPECT_NE(unknown.stdout_log.find("-nosuch : unrecognized option"), std::string::npos);

  // The script's "ok" answers the missing-plan box, whose text shows up in the dialog record; the
  // exit status is again 9.
  const program_run missing = run_program({"-noredir", "/nowhere/task.fpl"}, "ok\n");
  EXPECT_EQ(missing.status, 9);
  EXPECT_NE(missing.dialogs.find("task.fpl: Flightplan file not found"), std::string::npos) << missing.dialogs;
}

TEST(program_start_test, UserFolderStartsBeforeTheLastCondorFolder) {
  // With the trailing spaces gone, the path is cut before its last element only when that element
  // is the simulator folder's name; otherwise only the spaces go.
  EXPECT_EQ(user_folder_start("D:\\Docs\\Condor3\\x\\Condor3   "), "D:\\Docs\\Condor3\\x");
  EXPECT_EQ(user_folder_start("D:\\Docs  "), "D:\\Docs");
}

} // namespace
