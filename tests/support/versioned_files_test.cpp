/*
 * Checks the versioned-file helpers: get_new_vers rewrites a file name to the next five-digit
 * version after the highest already in its folder, save_old_file copies or renames a file to that
 * version, and modified_date, is_file_updated and the wait calls read modification times. Standard
 * output is captured around each call that prints.
 */
#include "support/versioned_files.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/support/work_folder_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

TEST(GetNewVers, NextNumberAfterTheHighest) {
  struct Case {
    std::vector<const char*> present;
    const char* in;
    const char* out;
  } cases[] = {
      {{"Flight_00003.igc", "Flight_00010.igc"}, "Flight.igc", "Flight_00011.igc"},
      {{}, "Track.txt", "Track_00000.txt"},
      {{"Notes_00002", "Notes_00007.txt"}, "Notes", "Notes_00003"},
      {{"a.b.c_00001.txt", "a.b_00005.c.txt"}, "a.b.c.txt", "a.b.c_00002.txt"},
      {{"flight_00004.IGC"}, "Flight.igc", "Flight_00005.igc"},
      {{"Flight_0000x.igc", "Flight_000123.igc", "Flight_00001.igc.bak"}, "Flight.igc", "Flight_00000.igc"},
      {{"run.v2/Run_00001"}, "run.v2/Run", "run.v2/Run_00002"},
  };
  for (const Case& k : cases) {
    testkit::ScratchFolder scratch;
    // The matching seen here: the number goes before the last extension of the name, not into a
    // dotted folder; stem and extension compare without case; only exactly five digits count, so
    // "0000x", "000123" and a "_00001.igc.bak" give no version at all.
    for (const char* name : k.present) scratch.write(name, "");
    std::string fnam = scratch.at(k.in);
    testkit::begin_stdout_capture();
    EXPECT_EQ(get_new_vers(fnam), 1) << k.in;
    testkit::end_stdout_capture();
    EXPECT_EQ(fnam, scratch.at(k.out)) << k.in;
  }
}

using GetNewVersLimits = env_test::WorkFolder;

TEST_F(GetNewVersLimits, NoNumberLeftOrNoFolder) {
  // 99999 is the highest number, so no next one exists: 0 is returned, the name is kept and one
  // warning box names it as given.
  std::ofstream("Flight_99999.igc") << "";
  std::string fnam = "Flight.igc";
  testkit::begin_stdout_capture();
  EXPECT_EQ(get_new_vers(fnam), 0);
  testkit::end_stdout_capture();
  EXPECT_EQ(fnam, "Flight.igc");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].icon, "warning");
  EXPECT_EQ(boxes()[0].text, "No new version could be determined for file: Flight.igc");

  fs::create_directories("sub");
  std::ofstream("sub/Flight_99999.igc") << "";
  fnam = "./sub/Flight.igc";
  testkit::begin_stdout_capture();
  EXPECT_EQ(get_new_vers(fnam), 0);
  testkit::end_stdout_capture();
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "No new version could be determined for file: ./sub/Flight.igc");

  // No folder by this name exists, so no version is found and the first one is used.
  fnam = "no\\such\\x.txt";
  testkit::begin_stdout_capture();
  EXPECT_EQ(get_new_vers(fnam), 1);
  testkit::end_stdout_capture();
  EXPECT_EQ(fnam, "no\\such\\x_00000.txt");
}

TEST(ModifiedDate, SecondsAndTheUpdateTest) {
  testkit::ScratchFolder scratch;
  const std::string a = scratch.write("a.fpl", "x");
  const std::string b = scratch.write("b.fpl", "x");
  const long long t = 1700000000;
  fs::last_write_time(a, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{t}}));
  fs::last_write_time(b, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{t + 50}}));
  EXPECT_EQ(modified_date(a), t);
  EXPECT_EQ(modified_date(scratch.at("missing")), -1);
  EXPECT_TRUE(is_file_updated(t, a)) << "written exactly at the start counts";
  EXPECT_FALSE(is_file_updated(t + 1, a));
  EXPECT_FALSE(is_file_updated(0, scratch.at("missing")));
  // Both return at once: the file, or the newer of the two, is recent enough.
  wait_for_file(t, a);
  wait_for_2_files(t + 50, a, b);
}

TEST(SaveOldFile, RenamesOrCopiesToTheNextVersion) {
  testkit::ScratchFolder scratch;
  const std::string file = scratch.write("Report.txt", "one");
  testkit::begin_stdout_capture();
  // The first call keeps the file, the second moves it and the third finds nothing: true copies
  // and false renames, to versions 00000 and 00001.
  EXPECT_EQ(save_old_file(file, true), 1);
  EXPECT_EQ(save_old_file(file, false), 1);
  EXPECT_EQ(save_old_file(file, false), 0) << "the file is gone";
  testkit::end_stdout_capture();
  EXPECT_EQ(testkit::ScratchFolder::read(scratch.at("Report_00000.txt")), "one");
  EXPECT_EQ(testkit::ScratchFolder::read(scratch.at("Report_00001.txt")), "one");
}

} // namespace
