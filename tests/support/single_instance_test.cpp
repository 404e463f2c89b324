/*
 * Tests the checks for another running copy of the program. other_instance matches a name against
 * running processes, GetProcessNameAndID names a process from its ID, and check_other_instance
 * ends the program with a box when another copy already runs. RunningCopy supplies a process with
 * a known name by starting /bin/sleep under that name, and it kills the process on destruction.
 */
#include "support/fatal.h"
#include "support/single_instance.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/support/work_folder_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Gives the test binary's executable name, which the death test uses as the program's own name.
std::string own_name() { return fs::read_symlink("/proc/self/exe").filename().string(); }

// A copy of a system program under a name of our choosing, in a folder of its
// own, running until the test ends.
class RunningCopy {
public:
  // Copies /bin/sleep and starts it with a 60-second argument; a failed spawn leaves pid_ at 0,
  // and running() reports that.
  RunningCopy(const testkit::ScratchFolder& scratch, const std::string& name) {
    fs::create_directories(scratch.at("other"));
    const std::string exe = scratch.at("other/" + name);
    fs::copy_file("/bin/sleep", exe);
    std::string seconds = "60";
    char* argv[] = {const_cast<char*>(exe.c_str()), seconds.data(), nullptr};
    if (posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = 0;
  }
  // Kills and reaps the child, so neither a stray process nor a zombie outlives the test.
  ~RunningCopy() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool running() const { return pid_ > 0; }

private:
  // 0 means there is no child to kill.
  pid_t pid_ = 0;
};

TEST(SingleInstance, ComparesExecutableNamesExactly) {
  testkit::ScratchFolder scratch;
  // The process ID in the name keeps parallel test runs from seeing each other's copies.
  const std::string name = "brelvin_twin_" + std::to_string(getpid());
  RunningCopy copy(scratch, name);
  ASSERT_TRUE(copy.running());
  std::string upper = name;
  upper[0] = 'B';
  CaptureStdout();
  // Only an exact match counts: an upper-cased first letter or one extra character finds nothing.
  EXPECT_EQ(other_instance(name), 1);
  EXPECT_EQ(other_instance(upper), 0) << "letter case counts";
  EXPECT_EQ(other_instance(name + "x"), 0);
  const std::string out = GetCapturedStdout();
  // The captured output holds the last searched name followed by this test binary's own PID.
  EXPECT_NE(out.find(name + "x  (PID: " + std::to_string(getpid()) + ")"), std::string::npos) << out;

  std::string process;
  GetProcessNameAndID(getpid(), process);
  EXPECT_EQ(process, own_name());
  // An ID far beyond any running process yields "<unknown>".
  GetProcessNameAndID(0x7FFFFFF0, process);
  EXPECT_EQ(process, "<unknown>");
}

class SingleInstanceDeathTest : public env_test::WorkFolder {};

// The test program running this death test is itself another copy of the
// program the child runs, as the child sees it.
TEST_F(SingleInstanceDeathTest, SecondCopyIsRefused) {
  // Inside the child, the parent test binary is a running process with this same name, so the
  // check finds a second copy.
  const std::string name = own_name();
  EXPECT_EXIT(
      {
        dup2(2, 1);
        check_other_instance();
      },
      testing::ExitedWithCode(fatal_status()), "Another instance of " + name + " is already running");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, name) << "a name without .exe is the whole title";
  EXPECT_EQ(boxes()[0].text, "Another instance of " + name + " is already running");

  // With cmndta001.qfr set, the box text comes out in French, and the second box is appended to
  // the same record.
  EXPECT_EXIT(
      {
        cmndta001.qfr = true;
        check_other_instance();
      },
      testing::ExitedWithCode(fatal_status()), "");
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "Une autre instance de " + name + " tourne d\xE9j\xE0");
}

using SingleInstanceLog = env_test::WorkFolder;

TEST_F(SingleInstanceLog, HideConsoleOnlyLogs) {
  CaptureStdout();
  // HideConsole leaves a line naming itself in the run log; standard output is captured around it
  // and dropped.
  HideConsole();
  GetCapturedStdout();
  EXPECT_NE(run_log_body().find("HideConsole"), std::string::npos);
}

} // namespace
