// A program installed deep down a long path finds its own folder whole:
// its logs, settings and write probe land there, not in an ancestor.

#include "platform/proc/spawn.h"
#include "support/files.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(LongProgramFolder, EverythingLandsInTheProgramsOwnFolder) {
  testkit::ScratchFolder scratch;
  std::string folder = scratch.path();
  // Numbered segments are added until the path is over 700 characters, so the install sits far
  // deeper than a short fixed path buffer would reach.
  for (int i = 0; folder.size() <= 700; ++i) folder += "/a_rather_long_folder_name_of_an_install_" + std::to_string(i);
  // This guards the loop: if the scratch path or the segment text shrank, the test would no longer
  // exercise a long path at all.
  ASSERT_GT(folder.size(), 600u);
  fs::create_directories(folder);
  const std::string program = folder + "/Brelvin";
  // The probe program runs under the name Brelvin, with the shipped template copied beside it,
  // just as an install would look.
  fs::copy_file(FOLDER_PROBE_PROGRAM, program);
  fs::copy_file(std::string(BRELVIN_SOURCE_DIR) + "/data/Brelvin_default.ini", folder + "/Brelvin_default.ini");

  const platform::RunResult run = platform::run_program({program}, true);
  ASSERT_TRUE(run.succeeded()) << run.error << " exit " << run.exit_code << "\n" << run.output;
  // The reported folder must match the whole path plus a trailing slash; an ancestor cut off
  // partway would not match.
  EXPECT_NE(run.output.find("FOLDER " + folder + "/\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("check_writable_folder " + folder + "/"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(folder + "/Logs/Brelvin.log"));
  EXPECT_NE(testkit::ScratchFolder::read(folder + "/Logs/ErrorLog.txt").find("an error for the error log"),
            std::string::npos);
  EXPECT_NE(testkit::ScratchFolder::read(folder + "/Brelvin.ini").find("Confirm_Update="), std::string::npos);
  // The write probe is expected to be gone after the check, leaving no trace in the program
  // folder.
  EXPECT_FALSE(fs::exists(folder + "/" + write_probe_name));
  // Nothing went up the tree.
  const fs::path parent = fs::path(folder).parent_path();
  // Each stray name is also checked one level up, where a path cut at its last slash would have
  // sent it.
  for (const char* stray : {"Logs", "Brelvin.ini", "ErrorLog.txt"}) EXPECT_FALSE(fs::exists(parent / stray)) << stray;
}

} // namespace
