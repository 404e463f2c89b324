/*
 * Checks how the simulator's installation is detected inside a generated test world.
 * check_condor_install and get_condor_inst_dir fill the global inst00 record with each version's
 * install, pilot and root folders and choose the active version, and get_active_condor_version
 * chooses between versions by file times. Each test builds an installed_world, which switches to
 * the world's prefix, removes USERPROFILE and resets inst00, so no detection state carries over
 * between tests. message_capture collects the boxes the code shows, so tests can count and read
 * them.
 */
#include "simulator/condor_install.h"

#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Documents folder the fixture prefix is expected to resolve to; every pilot and root path below
// is built on it.
const std::string docs = "C:\\users\\pilot\\Documents";

// A world of its own whose prefix this test uses, a fresh installation
// record, and the test's own log and boxes.
struct installed_world {
  // The world is built by the member initialiser before this body runs; USERPROFILE is then
  // removed so only the prefix supplies the Documents path, and inst00 is cleared last so nothing
  // from an earlier test leaks in.
  explicit installed_world(world_options o = both()) : w(std::move(o)) {
    unsetenv("USERPROFILE"); // the prefix's value counts
    w.use_prefix();
    inst00 = {};
  }
  // The small world with version 2 switched on as well, so both versions are installed.
  static world_options both() {
    world_options o = small_world();
    o.condor2 = true;
    return o;
  }
  // Declared before w, so capture is already running while the world is built, and it is destroyed
  // after the world.
  message_capture messages;
  temp_world w;
};

// With both installed, 3 wins; version 2 lives under Condor and version 3 under Condor3, and the
// globals condor_version and pilot_path follow the active set.
TEST(SimulatorInstall, BothVersionsMakeVersion3Active) {
  installed_world iw;
  ASSERT_TRUE(iw.w.ok()) << iw.w.error();
  EXPECT_EQ(check_condor_install(" "), 3);
  const inst00_t& i = inst00;
  EXPECT_TRUE(i.qc2);
  EXPECT_TRUE(i.qc3);
  EXPECT_EQ(i.instpath2, "C:\\Condor2");
  EXPECT_EQ(i.instpath3, "C:\\Condor3");
  EXPECT_EQ(i.pilpath2, docs + "\\Condor\\Pilots\\Demo Pilot");
  EXPECT_EQ(i.rootpath2, docs + "\\Condor\\");
  EXPECT_EQ(i.pilpath3, docs + "\\Condor3\\Pilots\\Demo Pilot");
  EXPECT_EQ(i.rootpath3, docs + "\\Condor3\\");
  EXPECT_EQ(i.cndrvers, 3);
  EXPECT_EQ(condor_version, 3);
  EXPECT_EQ(pilot_path, i.pilpath3);
  EXPECT_EQ(i.cndrrootpath, i.rootpath3);
  EXPECT_EQ(i.cndrinstpath, "C:\\Condor3");
}

TEST(SimulatorInstall, AVersionNeedsItsExeAndItsVersionLine) {
  struct install_case {
    std::vector<fs::path> missing;
    int version_line;
    int result;
    bool qc2, qc3;
  } cases[] = {
      {{"prefix/drive_c/Condor3/Condor.exe"}, 3, 2, true, false},
      {{"prefix/drive_c/Condor3/Logs/Logfile.txt"}, 3, 2, true, false},
      {{}, 6, 3, true, true},
      {{}, 7, 0, false, false}, // the version line must come within the first six
      {{}, 0, 0, false, false},
  };
  for (const install_case& c : cases) {
    world_options o = installed_world::both();
    o.missing = c.missing;
    o.version_line = c.version_line;
    installed_world iw(o);
    ASSERT_TRUE(iw.w.ok()) << iw.w.error();
    // Stale values show that a failed detection overwrites them rather than keeping them.
    inst00.cndrvers = 9;
    inst00.cndrinstpath = "stale";
    EXPECT_EQ(check_condor_install(" "), c.result) << c.version_line;
    EXPECT_EQ(inst00.qc2, c.qc2);
    EXPECT_EQ(inst00.qc3, c.qc3);
    EXPECT_EQ(inst00.cndrvers, c.result);
    if (c.result == 0) {
      EXPECT_EQ(inst00.cndrinstpath, "");
    }
  }
}

// Only "Condor version:" followed by digits gives a major version (2999 gives 2, 3000 and 3999
// give 3); a decimal, no number or a lowercase label gives 0, while the install folder is still
// returned.
TEST(SimulatorInstall, VersionNumberGivesTheMajorVersion) {
  installed_world iw;
  ASSERT_TRUE(iw.w.ok());
  const std::pair<const char*, int> cases[] = {
      {"Condor version: 2999", 2}, {"Condor version: 3000", 3}, {"Condor version:3999", 3},
      {"Condor version: 3.1", 0},  {"Condor version:", 0},      {"condor version: 3040", 0},
  };
  for (const auto& [line, major] : cases) {
    // The log is rewritten whole, with CRLF endings and the version line second.
    std::ofstream(log_file(iw.w.options(), 3), std::ios::trunc) << "Condor\r\n" << line << "\r\n";
    std::string path;
    EXPECT_EQ(get_condor_inst_dir(3, path, true), major) << line;
    EXPECT_EQ(path, "C:\\Condor3");
  }
}

TEST(SimulatorInstall, OnlyVersion2) {
  world_options o = small_world();
  o.condor2 = true;
  o.condor3 = false;
  installed_world iw(o);
  ASSERT_TRUE(iw.w.ok());
  EXPECT_EQ(check_condor_install(" "), 2);
  EXPECT_FALSE(inst00.qc3);
  EXPECT_EQ(inst00.cndrpilpath, docs + "\\Condor\\Pilots\\Demo Pilot");
  EXPECT_EQ(inst00.cndrrootpath, docs + "\\Condor\\");
}

// A negative version asks for the folder already held in inst00. The prefix is an empty folder, so
// any registry lookup finds nothing: -3 returns the stored D:\Sim3, -2 has nothing stored and
// returns 0 with an empty path.
TEST(SimulatorInstall, KnownFolderIsReusedWithoutTheRegistry) {
  message_capture messages;
  testkit::ScratchFolder empty; // a prefix without any registry
  setenv("WINEPREFIX", empty.path().c_str(), 1);
  inst00 = {};
  inst00.instpath3 = "D:\\Sim3";
  std::string path;
  EXPECT_EQ(get_condor_inst_dir(-3, path, true), 3);
  EXPECT_EQ(path, "D:\\Sim3");
  EXPECT_EQ(get_condor_inst_dir(-2, path, true), 0); // nothing known: the registry is asked
  EXPECT_EQ(path, "");
  unsetenv("WINEPREFIX");
}

// The settings program's variant returns 0 but leaves the previous active set in place and reports
// the missing version 2 in one box; the main program's variant then clears that set without a
// further box.
TEST(SimulatorInstall, SettingsProgramKeepsTheActiveSetWhenNothingIsFound) {
  world_options o = small_world();
  o.missing = {"prefix/drive_c/Condor3/Condor.exe"};
  installed_world iw(o);
  ASSERT_TRUE(iw.w.ok());
  inst00.cndrvers = 3;
  inst00.cndrinstpath = "C:\\Before";
  const message_capture& messages = iw.messages;
  EXPECT_EQ(setup_form::check_condor_install(" "), 0);
  EXPECT_EQ(inst00.cndrvers, 3);
  EXPECT_EQ(inst00.cndrinstpath, "C:\\Before");
  // Not silent: version 2 has no registry key and is told in a box.
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "*** Condor2 installation not detected on this computer ***");

  EXPECT_EQ(check_condor_install(" "), 0); // the main program clears it, silently
  EXPECT_EQ(inst00.cndrvers, 0);
  EXPECT_EQ(inst00.cndrinstpath, "");
  EXPECT_EQ(messages.boxes().size(), 1u);
}

// A negative time deletes the file so it counts as missing; otherwise the file is created if
// absent (append mode keeps any content) and its write time set to that many seconds after the
// system clock's epoch.
void set_time(const fs::path& file, long long seconds) {
  if (seconds < 0) {
    fs::remove(file);
    return;
  }
  std::ofstream(file, std::ios::app).close();
  fs::last_write_time(file, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds))));
}

// The newest of the four files picks the version. Ties go to version 3, except that version 2's
// flight plan beats version 3's log at the same time. With every file missing or at time 0, the
// result is version 2.
TEST(SimulatorInstall, ActiveVersionIsTheOneWrittenLast) {
  installed_world iw;
  ASSERT_TRUE(iw.w.ok());
  const world_options& o = iw.w.options();
  const fs::path files[] = {pilot_dir(o, 3) / "FlightPlan.fpl", pilot_dir(o, 2) / "FlightPlan.fpl", log_file(o, 3),
                            log_file(o, 2)};
  // t is an arbitrary base time in seconds; t + 9 makes one file the newest.
  const long long t = 1700000000, missing = -1;
  struct time_case {
    long long f3, f2, l3, l2;
    int active;
  } cases[] = {
      {t + 9, t, t, t, 3},                   // version 3's flight plan newest
      {t, t + 9, t, t, 2},                   // version 2's flight plan newest
      {t, t, t + 9, t, 3},                   // version 3's log newest
      {t, t, t, t + 9, 2},                   // version 2's log newest
      {t + 9, t + 9, t, t, 3},               // flight plans tie: the first wins
      {t, t + 9, t + 9, t, 2},               // version 2's flight plan ties version 3's log
      {t, t, t + 9, t + 9, 3},               // logs tie
      {missing, missing, missing, missing, 2},
      {0, 0, 0, 0, 2},                       // no time after 0
      {missing, t, missing, missing, 2},
  };
  // Detection runs once first so both install folders are known before the times are compared.
  ASSERT_EQ(check_condor_install(" "), 3);
  for (const time_case& c : cases) {
    const long long times[] = {c.f3, c.f2, c.l3, c.l2};
    for (int k = 0; k < 4; ++k) set_time(files[k], times[k]);
    get_active_condor_version();
    EXPECT_EQ(inst00.cndrvers, c.active) << c.f3 << " " << c.f2 << " " << c.l3 << " " << c.l2;
    EXPECT_EQ(inst00.cndrinstpath, c.active == 3 ? "C:\\Condor3" : "C:\\Condor2");
    EXPECT_EQ(inst00.cndrpilpath, c.active == 3 ? inst00.pilpath3 : inst00.pilpath2);
  }
}

// inst00 is empty here, so get_active_condor_version has to detect the installations itself; this
// default world yields version 3.
TEST(SimulatorInstall, ActiveVersionDetectsFirstWhenNothingIsKnown) {
  world_options o = small_world();
  installed_world iw(o);
  ASSERT_TRUE(iw.w.ok());
  get_active_condor_version();
  EXPECT_EQ(inst00.cndrvers, 3);
  EXPECT_EQ(inst00.cndrpilpath, docs + "\\Condor3\\Pilots\\Demo Pilot");
}

// A %NAME% part of the stored Documents folder is expanded from the environment, with USERPROFILE
// taken from the prefix; text without % is used as it stands. An undefined name or an empty value
// returns 0 and leaves path at its "3".
TEST(SimulatorInstall, DocumentsFolderForms) {
  setenv("BRELVIN_TEST_HOME", "Z:\\home\\me", 1);
  struct docs_case {
    std::string documents;
    int result;
    std::string pilot;
  } cases[] = {
      {"%USERPROFILE%\\Documents", 1, docs + "\\Condor3\\Pilots\\Demo Pilot"}, // from the prefix
      {"%BRELVIN_TEST_HOME%\\Documents", 1, "Z:\\home\\me\\Documents\\Condor3\\Pilots\\Demo Pilot"},
      {"D:\\My Files", 1, "D:\\My Files\\Condor3\\Pilots\\Demo Pilot"},       // no "%": unchanged
      {"%BRELVIN_NOT_DEFINED%\\Documents", 0, "3"},
      {"", 0, "3"},
  };
  for (const docs_case& c : cases) {
    world_options o = small_world();
    o.documents = c.documents;
    installed_world iw(o);
    ASSERT_TRUE(iw.w.ok());
    const message_capture& messages = iw.messages;
    std::string path = "3";
    EXPECT_EQ(get_condor_2_path(" ", false, true, path), c.result) << c.documents;
    EXPECT_EQ(path, c.pilot);
    // Only the undefined-variable case shows a box, which names the missing variable.
    const bool undefined = c.documents.find("NOT_DEFINED") != std::string::npos;
    ASSERT_EQ(messages.boxes().size(), undefined ? 1u : 0u);
    if (undefined) {
      EXPECT_EQ(messages.boxes()[0].title, "get_condor_user_path");
      EXPECT_EQ(messages.boxes()[0].text, "Error getting environment variable\nBRELVIN_NOT_DEFINED");
    }
  }
  unsetenv("BRELVIN_TEST_HOME");
}

// A folder passed in is used as the Documents folder with version 2 names. The third flag true
// gives the pilot folder, false the root with a trailing backslash.
TEST(SimulatorInstall, DocumentsFolderPassedInUsesVersion2Names) {
  installed_world iw;
  ASSERT_TRUE(iw.w.ok());
  std::string path = "E:\\Mine";
  EXPECT_EQ(get_condor_user_path(" ", false, true, false, path), 1);
  EXPECT_EQ(path, "E:\\Mine\\Condor\\Pilots\\Demo Pilot");
  path = "E:\\Mine";
  EXPECT_EQ(get_condor_user_path(" ", false, false, false, path), 1);
  EXPECT_EQ(path, "E:\\Mine\\Condor\\");
}

// Without a version-2 key there is no last pilot, so the pilot path is the Documents folder
// itself.
TEST(SimulatorInstall, WithoutALastPilotThePilotFolderIsTheDocumentsFolder) {
  world_options o = small_world();
  o.condor2 = false; // no version-2 key at all
  installed_world iw(o);
  ASSERT_TRUE(iw.w.ok());
  std::string path;
  EXPECT_EQ(get_condor_2_path(" ", false, true, path), 1);
  EXPECT_EQ(path, docs);
}

} // namespace
