/*
 * Tests reading UDP.ini, the checks of set_udp_ini with their message boxes and editor runs, and
 * init_3's UDP start step with the sibling tool's forward port from murzol_fwd_port. The test
 * program is also the fake editor: a static initializer runs before any test and, when the program
 * was started through a symlink with an editor's name, plays that editor and exits. SetUp sets
 * PATH to a folder holding only such symlinks, and the env_guard members restore PATH and the log
 * variable.
 */
#include "navigation/communication_records.h"
#include "navigation/telemetry_hooks.h"
#include "navigation/udp_settings.h"
#include "navigation/udp_telemetry.h"
#include "platform/proc/processes.h"
#include "simulator/condor_install.h"
#include "support/program_state.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/navigation/telemetry_test_support.h"
#include "tools/mkworld/udp_ini.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using telemetry_test::env_guard;
using telemetry_test::free_udp_port;
using telemetry_test::message_capture;

// Tests compare the port with this to show that the file was read again after an edit.
constexpr int fixed_port = 55300; // what the fake editors write

// This test program doubles as the editors the tests start: run under the
// name "fix-udp-ini", "keep-udp-ini" or "xdg-open" it notes its file in
// $BRELVIN_FAKE_EDIT_LOG and (except keep-udp-ini) writes a good UDP.ini
// into it, before the tests would begin.
const bool acted_as_editor = [] {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  for (std::string a; std::getline(in, a, '\0');) args.push_back(a);
  // An editor is started with exactly one argument, the file; the name check below keeps a test
  // run with one argument from acting.
  if (args.size() != 2) return false;
  const std::string name = std::filesystem::path(args[0]).filename().string();
  if (name != "fix-udp-ini" && name != "keep-udp-ini" && name != "xdg-open") return false;
  if (const char* log = std::getenv("BRELVIN_FAKE_EDIT_LOG"))
    std::ofstream(log, std::ios::app) << name << " " << args[1] << "\n";
  // keep-udp-ini leaves the file as it was, for the case where editing changes nothing.
  if (name != "keep-udp-ini") {
    udp_ini_content good;
    good.port = fixed_port;
    std::ofstream(args[1], std::ios::binary) << udp_ini_text(good);
  }
  // _Exit ends the process at once, without running any test or static destructor.
  std::_Exit(0);
}();

std::string read_file(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  // A missing file reads as an empty string, so edits() is "" when no editor ran.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UdpSettings : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(world.ok()) << world.error();
    world.use_prefix();
    reset_telemetry_hooks();
    init_murzol_msg();
    quendbg00.qdis_wrn = false;
    // notepad is absent from the tools folder, which is all PATH holds.
    cmndta000.text_editor = "notepad";
    tools = messages.folder().at("fake tools");
    std::filesystem::create_directories(tools);
    setenv("BRELVIN_FAKE_EDIT_LOG", messages.folder().at("edits.txt").c_str(), 1);
    setenv("PATH", tools.c_str(), 1); // nothing else to start
  }
  void TearDown() override {
    udp_close();
    reset_telemetry_hooks();
  }

  void write_ini(int version, const udp_ini_content& c) {
    std::string error;
    ASSERT_TRUE(write_udp_ini(world.options(), version, &error, c)) << error;
  }
  // A fake program under that name in the tools folder (its path holds a blank).
  std::string fake(const std::string& name) {
    const std::string path = tools + "/" + name;
    // A symlink to this program: the link's name decides which editor it plays.
    std::filesystem::create_symlink(platform::own_executable(), path);
    return path;
  }
  std::string edits() { return read_file(messages.folder().at("edits.txt")); }
  std::string host_ini(int v) { return udp_ini_file(world.options(), v).string(); }

  env_guard path_guard{"PATH"};
  env_guard edit_log_guard{"BRELVIN_FAKE_EDIT_LOG"};
  message_capture messages;
  temp_world world;
  std::string tools;
  int port = -1, interval = 0, extended = 0;
  std::string host;
};

TEST_F(UdpSettings, TheWorldsFileReads) {
  host = "unset";
  int enabled = 0;
  EXPECT_EQ(read_udp_ini(host_ini(3), enabled, port, interval, extended, host), 0);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(port, 55278);
  EXPECT_EQ(interval, 50);
  EXPECT_EQ(extended, 1);
  EXPECT_EQ(host, "127.0.0.1");
  EXPECT_NE(read_udp_ini(host_ini(3) + ".missing", enabled, port, interval, extended, host), 0);
  EXPECT_EQ(port, 0);
}

TEST_F(UdpSettings, SectionsAndOddLines) {
  // Port counts only under [Connection], so Port=1 before any section and Port=9 under [Misc] are
  // ignored; the 40-character host is cut to 32, "20 ; ms" reads as 20, and "[General]  " matches
  // despite its trailing blanks.
  const std::string file = messages.folder().write(
      "UDP.ini",
      "Port=1\n[Connection]\nPort=\nPort = 1234\nHost=" + std::string(40, 'h') +
          "\n[Misc]\nPort=9\nExtendedData1=x\nSendIntervalMs=20 ; ms\n[General]  \nEnabled=1\n");
  int enabled = 0;
  EXPECT_EQ(read_udp_ini(file, enabled, port, interval, extended, host), 0);
  EXPECT_EQ(port, 1234);      // only under [Connection]; a blank value is skipped
  EXPECT_EQ(host, std::string(32, 'h'));
  EXPECT_EQ(extended, 0);     // not a number: unchanged
  EXPECT_EQ(interval, 20);
  EXPECT_EQ(enabled, 1);
}

TEST_F(UdpSettings, NoPortLineGivesOneWarningAndTheDefault) {
  fake("fix-udp-ini");
  cmndta000.text_editor = tools + "/fix-udp-ini";
  // .port = -1 writes no Port line; the warning is the only box, and no editor runs though one is
  // configured.
  write_ini(3, {.port = -1});
  set_udp_ini("C:\\Condor3\\Settings\\UDP.ini", 3, port, interval, extended, host);
  EXPECT_EQ(port, 55278);
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, "warning");
  EXPECT_EQ(boxes[0].title, "Brelvin");
  EXPECT_NE(boxes[0].text.find("Condor 3: Port number not defined in UDP.ini file"), std::string::npos);
  EXPECT_EQ(edits(), ""); // no editor
}

TEST_F(UdpSettings, TheConfiguredEditorFixesTheFile) {
  cmndta000.text_editor = fake("fix-udp-ini");
  write_ini(3, {.enabled = 0});
  // Enabled=0 brings one info box and one editor run on the world's file; ExtendedData1 is not
  // mentioned, the file having it set.
  set_udp_ini("C:\\Condor3\\Settings\\UDP.ini", 3, port, interval, extended, host);
  EXPECT_EQ(port, fixed_port); // the second read passed
  EXPECT_EQ(edits(), "fix-udp-ini " + host_ini(3) + "\n");
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, "info");
  EXPECT_NE(boxes[0].text.find("UDP not enabled. Please set: Enabled=1"), std::string::npos);
  EXPECT_EQ(boxes[0].text.find("ExtendedData1"), std::string::npos);
}

TEST_F(UdpSettings, TheDesktopOpenerWaitsForTheUsersOk) {
  fake("xdg-open"); // the configured notepad is not here
  write_ini(3, {.extended_data1 = -1});
  // With notepad missing, xdg-open gets the file, and a box holding udp_ini_save_prompt with only
  // an OK button follows the ExtendedData1 message.
  set_udp_ini("C:\\Condor3\\Settings\\UDP.ini", 3, port, interval, extended, host);
  EXPECT_EQ(port, fixed_port);
  EXPECT_EQ(edits(), "xdg-open " + host_ini(3) + "\n");
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find("ExtendedData1 not enabled"), std::string::npos);
  EXPECT_EQ(boxes[0].text.find("UDP not enabled"), std::string::npos);
  EXPECT_NE(boxes[1].text.find(udp_ini_save_prompt), std::string::npos);
  EXPECT_EQ(boxes[1].buttons, "ok");
}

TEST_F(UdpSettings, StillOffAfterTwoEditsEndsWithTheFatalStatus) {
  cmndta000.text_editor = fake("keep-udp-ini");
  write_ini(3, {.enabled = 0});
  // The editor leaves Enabled at 0, so after the second edit set_udp_ini exits with code 9;
  // EXPECT_EXIT runs it in a child, whose editor runs still reach the shared log.
  EXPECT_EXIT(set_udp_ini("C:\\Condor3\\Settings\\UDP.ini", 3, port, interval, extended, host),
              ::testing::ExitedWithCode(9), "");
  EXPECT_EQ(edits(), "keep-udp-ini " + host_ini(3) + "\nkeep-udp-ini " + host_ini(3) + "\n");
}

TEST_F(UdpSettings, MissingFileWarnsAndAssumesTheDefault) {
  std::filesystem::remove(host_ini(3));
  set_udp_ini("C:\\Condor3/Settings\\UDP.ini", 3, port, interval, extended, host);
  EXPECT_EQ(port, 55278);
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.boxes()[0].icon, "warning");
  EXPECT_NE(messages.boxes()[0].text.find("C:\\Condor3/Settings\\UDP.ini"), std::string::npos); // the path whole
}

class UdpStartStep : public UdpSettings {
protected:
  // Version 2's UDP.ini is written with defaults, qc2 is off and qc3 on, and the working directory
  // becomes the message folder, because murzol_fwd_port finds Settings/Murzol.ini relative to it.
  void SetUp() override {
    UdpSettings::SetUp();
    write_ini(2, {});
    inst00.qc2 = false;
    inst00.qc3 = true;
    inst00.instpath2 = "C:\\Condor2";
    inst00.instpath3 = "C:\\Condor3";
    communic_0.fwd_port = 0;
    old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(messages.folder().path());
  }
  void TearDown() override {
    // The old directory comes back before the base TearDown closes UDP.
    std::filesystem::current_path(old_cwd);
    UdpSettings::TearDown();
  }
  std::filesystem::path old_cwd;
};

TEST_F(UdpStartStep, TwoVersionsThatDifferEndWithTheFatalStatus) {
  inst00.qc2 = true;
  // With qc2 on as well, version 2's file names port 55279 while version 3's keeps 55278, and
  // init_3 exits with code 9.
  write_ini(2, {.port = 55279});
  communic_0.udp_port = free_udp_port();
  EXPECT_EXIT(init_3(), ::testing::ExitedWithCode(9), "");
}

TEST_F(UdpStartStep, PortWarningUnlessTheSiblingToolForwardsToUs) {
  const int ours = free_udp_port();
  // ours comes from free_udp_port; the warning appears unless Murzol.ini's Forward Port equals it.
  communic_0.udp_port = ours;
  struct Case {
    const char* name;
    const char* murzol_ini; // nullptr: no file
    int warnings;
  } cases[] = {
      {"no sibling tool", nullptr, 1},
      {"forwards to us", "# settings\n\nForward Port = %d\n", 0},
      {"forwards elsewhere", "Forward Port=1\n", 1},
      {"no such line", "Other=1\n", 1},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("Settings");
    if (c.murzol_ini) {
      char text[128];
      // The case text's %d becomes our port number.
      std::snprintf(text, sizeof text, c.murzol_ini, ours);
      messages.folder().write("Settings/Murzol.ini", text);
    }
    const std::size_t before = messages.boxes().size();
    init_3();
    EXPECT_EQ(stand_in_error_status(), 0) << c.name;
    EXPECT_EQ(udp_receive_port(), ours) << c.name;
    udp_close();
    const auto boxes = messages.boxes();
    EXPECT_EQ(static_cast<int>(boxes.size() - before), c.warnings) << c.name;
    if (boxes.size() > before) {
      EXPECT_NE(boxes.back().text.find("UDP port: not the one defined by Condor"), std::string::npos);
    }
  }
  quendbg00.qdis_wrn = true; // warnings disabled: none
  const std::size_t before = messages.boxes().size();
  init_3();
  EXPECT_EQ(messages.boxes().size(), before);
  quendbg00.qdis_wrn = false;
}

TEST_F(UdpStartStep, TheSiblingToolsForwardPort) {
  // The sibling tool's own folder beside ours comes first, then our Settings.
  std::filesystem::create_directories("run");
  // Working from run puts ../Murzol inside the message folder, beside run.
  std::filesystem::current_path("run");
  struct Case {
    const char* beside;  // ../Murzol/Settings/Murzol.ini, nullptr: none
    const char* ours;    // ./Settings/Murzol.ini, nullptr: none
    int port;
  } cases[] = {
      {"Forward Port=4000\n", "Forward Port=5000\n", 4000},
      {nullptr, "Forward Port = 5000 \r\n", 5000},
      {"#Forward Port=1\nForward Port=abc\nForward Port=7\n", nullptr, 0},
      {"Other=1\n", nullptr, 0},
      {nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("../Murzol");
    std::filesystem::remove_all("Settings");
    if (c.beside) messages.folder().write("Murzol/Settings/Murzol.ini", c.beside);
    if (c.ours) messages.folder().write("run/Settings/Murzol.ini", c.ours);
    // The beside file wins when both exist (4000); blanks and CR around the value are allowed;
    // with "#Forward Port=1", "abc" and 7 the result is still 0.
    EXPECT_EQ(murzol_fwd_port(), c.port) << (c.beside ? c.beside : "") << (c.ours ? c.ours : "");
  }
}

} // namespace
