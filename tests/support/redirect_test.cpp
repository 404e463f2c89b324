/*
 * Tests begin_redirect_in and stop_redirect, which send standard output and standard error to
 * StdOut.log and StdErr.log. The files go in the program folder's Logs subfolder, or in the folder
 * itself when Logs is absent. Each redirect first moves the previous logs to .bak files, keeping
 * one generation, and notes the redirection both in the run log and at the head of StdOut.log. The
 * relative paths passed to std::filesystem and ScratchFolder::read point into the same folder that
 * work() names.
 */
#include "support/fatal.h"
#include "support/redirect.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/support/work_folder_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testkit::ScratchFolder;

namespace {

class Redirect : public env_test::WorkFolder {
protected:
  // One run of the program: redirect, write to both streams, put them back.
  void run(const std::string& program_folder, const char* text) {
    // Redirect and restore must come in pairs; otherwise the test binary's later output would keep
    // going into the files.
    begin_redirect_in(program_folder);
    std::printf("out %s\n", text);
    std::fprintf(stderr, "err %s\n", text);
    stop_redirect();
  }
};

TEST_F(Redirect, TwoRunsKeepOneBackup) {
  fs::create_directories("prog/Logs");
  run(work("prog/"), "first");
  run(work("prog/"), "second");
  // The second run replaced StdOut.log, so no text from the first run is left in it.
  const std::string out = ScratchFolder::read("prog/Logs/StdOut.log");
  EXPECT_NE(out.find("out second"), std::string::npos) << out;
  EXPECT_EQ(out.find("first"), std::string::npos) << out;
  EXPECT_NE(out.find("Standard output redirected to"), std::string::npos) << out;
  EXPECT_NE(out.find("Standard error  redirected to"), std::string::npos) << out;
  EXPECT_NE(run_log_body().find("Standard output redirected to " + work("prog/Logs/StdOut.log") + "\n"),
            std::string::npos)
      << run_log_body();
  // The first run's output survives only as the single .bak generation.
  EXPECT_NE(ScratchFolder::read("prog/Logs/StdOut.log.bak").find("out first"), std::string::npos);
  EXPECT_EQ(ScratchFolder::read("prog/Logs/StdErr.log"), "err second\n");
  EXPECT_EQ(ScratchFolder::read("prog/Logs/StdErr.log.bak"), "err first\n");
}

TEST_F(Redirect, WithoutLogsTheFilesGoToTheProgramFolder) {
  fs::create_directories("prog");
  // "prog" has no trailing slash, yet the files still land inside it, and no Logs folder is
  // created.
  run(work("prog"), "only");
  EXPECT_EQ(ScratchFolder::read("prog/StdErr.log"), "err only\n");
  EXPECT_FALSE(fs::exists("prog/Logs"));
}

TEST_F(Redirect, BlockedBackupLeavesTheLogInPlaceAndTruncatesIt) {
  const std::string old_tail(5000, 'z');
  // A folder named StdOut.log.bak blocks one backup and a read-only StdErr.log.bak blocks the
  // other. Both logs start with 5004 characters of old content.
  fs::create_directories("prog/Logs/StdOut.log.bak");
  std::ofstream("prog/Logs/StdOut.log.bak/keep.txt") << "a folder in the way";
  std::ofstream("prog/Logs/StdOut.log") << "old " << old_tail;
  std::ofstream("prog/Logs/StdErr.log") << "old " << old_tail;
  std::ofstream("prog/Logs/StdErr.log.bak") << "older";
  chmod("prog/Logs/StdErr.log.bak", 0444);

  run(work("prog/"), "new");
  const std::string out = ScratchFolder::read("prog/Logs/StdOut.log");
  EXPECT_NE(out.find("out new"), std::string::npos);
  // Although it was not moved, StdOut.log is truncated, so the long old tail is gone, and no error
  // line reaches the run log.
  EXPECT_EQ(out.find("zzzzzzzz"), std::string::npos) << "an old tail survived";
  EXPECT_EQ(run_log_body().find("Error"), std::string::npos) << "a blocked backup is not logged";
  EXPECT_TRUE(fs::exists("prog/Logs/StdOut.log.bak/keep.txt"));
  EXPECT_EQ(ScratchFolder::read("prog/Logs/StdErr.log"), "err new\n");
  // The read-only backup keeps "older", and the blocking folder keeps its file.
  EXPECT_EQ(ScratchFolder::read("prog/Logs/StdErr.log.bak"), "older");
}

class RedirectDeathTest : public env_test::WorkFolder {};

// Because file.txt is a regular file, no log can be opened under "file.txt/". dup2 sends the
// child's standard output to stderr, where the death matcher reads it, and the child exits with
// fatal_status() after showing one box.
TEST_F(RedirectDeathTest, FailureEndsTheProgram) {
  std::ofstream("file.txt") << "x";
  EXPECT_EXIT(
      {
        dup2(2, 1);
        begin_redirect_in("file.txt/");
      },
      testing::ExitedWithCode(fatal_status()), "start_redirect : opening StdOut.log(.|\n)*Error redirecting");
  // The parent reads the box record that the dying child wrote.
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error redirecting");
}

} // namespace
