#include "support/fatal.h"
#include "support/redirect.h"
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testkit::ScratchFolder;

namespace {

// One run of the program: redirect, write to both streams, put them back.
void run(const std::string& folder, const char* text) {
  begin_redirect_in(folder);
  std::printf("out %s\n", text);
  std::fprintf(stderr, "err %s\n", text);
  stop_redirect();
}

TEST(Redirect, TwoRunsKeepOneBackup) {
  ScratchFolder scratch;
  fs::create_directories(scratch.at("Logs"));
  run(scratch.path() + "/", "first");
  run(scratch.path() + "/", "second");
  const std::string out = ScratchFolder::read(scratch.at("Logs/StdOut.log"));
  EXPECT_NE(out.find("out second"), std::string::npos) << out;
  EXPECT_EQ(out.find("first"), std::string::npos) << out;
  EXPECT_NE(out.find("Standard output redirected to " + scratch.path() + "/Logs/StdOut.log"), std::string::npos);
  EXPECT_NE(out.find("Standard error  redirected to " + scratch.path() + "/Logs/StdErr.log"), std::string::npos);
  EXPECT_NE(ScratchFolder::read(scratch.at("Logs/StdOut.log.bak")).find("out first"), std::string::npos);
  EXPECT_EQ(ScratchFolder::read(scratch.at("Logs/StdErr.log")), "err second\n");
  EXPECT_EQ(ScratchFolder::read(scratch.at("Logs/StdErr.log.bak")), "err first\n");
}

TEST(Redirect, WithoutLogsTheFilesGoToTheProgramFolder) {
  ScratchFolder scratch;
  run(scratch.path(), "only");
  EXPECT_EQ(ScratchFolder::read(scratch.at("StdErr.log")), "err only\n");
  EXPECT_FALSE(fs::exists(scratch.at("Logs")));
}

TEST(Redirect, BlockedBackupLeavesTheLogInPlaceAndTruncatesIt) {
  ScratchFolder scratch;
  const std::string old_tail(5000, 'z');
  scratch.write("Logs/StdOut.log", "old " + old_tail);
  scratch.write("Logs/StdOut.log.bak/keep.txt", "a folder in the way");
  scratch.write("Logs/StdErr.log", "old " + old_tail);
  const std::string read_only = scratch.write("Logs/StdErr.log.bak", "older");
  chmod(read_only.c_str(), 0444);

  run(scratch.path() + "/", "new");
  const std::string out = ScratchFolder::read(scratch.at("Logs/StdOut.log"));
  EXPECT_NE(out.find("out new"), std::string::npos);
  EXPECT_EQ(out.find('z'), std::string::npos) << "an old tail survived";
  EXPECT_EQ(out.find("Error"), std::string::npos) << "a blocked backup is not logged";
  EXPECT_TRUE(fs::exists(scratch.at("Logs/StdOut.log.bak/keep.txt")));
  EXPECT_EQ(ScratchFolder::read(scratch.at("Logs/StdErr.log")), "err new\n");
  EXPECT_EQ(ScratchFolder::read(read_only), "older");
}

TEST(RedirectDeathTest, FailureEndsTheProgram) {
  ScratchFolder scratch;
  scratch.write("file.txt", "x");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        begin_redirect_in(scratch.at("file.txt/"));
      },
      testing::ExitedWithCode(fatal_status()), "start_redirect : opening StdOut.log(.|\n)*Error redirecting");
}

} // namespace
