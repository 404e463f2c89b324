/*
 * Tests the process helpers by starting this same test binary as the child. A static initializer
 * reads the command line before any test runs; when the binary was started as a child, it performs
 * the requested action and exits. The spawn tests check exit codes, signals, and that arguments
 * reach the child byte for byte. The document test puts a symlink named xdg-open first on PATH, so
 * opening a document runs this binary, which writes its argument to a log. The last test checks
 * that the process list and name lookup find this program.
 */
#include "platform/proc/processes.h"
#include "platform/proc/spawn.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/wait_until.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// This test program doubles as the child the tests start: run as
// "<self> --child <action> ..." (or under the name xdg-open) it does the
// action before the tests would begin.
std::vector<std::string> own_arguments() {
  // /proc/self/cmdline ends every argument with a NUL, so splitting on '\0' rebuilds argv exactly,
  // empty arguments included: "a\0\0" gives "a" and "".
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string arg;
  while (std::getline(in, arg, '\0')) args.push_back(arg);
  return args;
}

// Runs during static initialization, before the test main, so a child never reaches the tests; the
// variable exists only to force the call, and false means this is the test runner.
const bool child_acted = [] {
  const std::vector<std::string> args = own_arguments();
  // argv[0] ends with xdg-open when started through the symlink made in DetachedStartAndDocuments.
  if (!args.empty() && args[0].ends_with("xdg-open")) {
    if (const char* log = std::getenv("BRELVIN_FAKE_OPEN_LOG"))
      std::ofstream(log) << (args.size() > 1 ? args[1] : "");
    // The temporary ofstream is destroyed at the end of its statement, so the log is closed before
    // _Exit skips all destructors.
    std::_Exit(0);
  }
  // Anything other than "--child <action>" falls through to the tests; an unknown action exits
  // with 99.
  if (args.size() < 3 || args[1] != "--child") return false;
  if (args[2] == "exit") std::_Exit(std::atoi(args[3].c_str()));
  if (args[2] == "kill") raise(SIGKILL);
  if (args[2] == "echo") {
    // Each argument is written with its terminating NUL (size()+1 bytes from c_str()), so an empty
    // argument still shows as one NUL in the parent's output.
    for (size_t i = 3; i < args.size(); ++i) std::fwrite(args[i].c_str(), 1, args[i].size() + 1, stdout);
    // _Exit does not flush stdio buffers, so without this flush the parent would read nothing.
    std::fflush(stdout);
    std::_Exit(0);
  }
  std::_Exit(99);
}();

// The running test binary serves both as the program to start and as the symlink target.
std::string self() { return platform::own_executable(); }

TEST(Spawn, ExitCodesAndSignals) {
  struct Case {
    const char* action;
    const char* code;
    bool exited;
    int exit_code;
    int signal;
  } cases[] = {
      {"exit", "0", true, 0, 0},
      {"exit", "3", true, 3, 0},
      {"exit", "255", true, 255, 0},
      {"kill", "", false, -1, SIGKILL},
  };
  // The kill case expects exited false, exit_code -1 and the signal number; the exit code 255
  // checks the top of the byte range.
  for (const Case& k : cases) {
    const platform::RunResult r = platform::run_program({self(), "--child", k.action, k.code});
    EXPECT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exited, k.exited) << k.action << k.code;
    EXPECT_EQ(r.exit_code, k.exit_code) << k.action << k.code;
    EXPECT_EQ(r.signal, k.signal) << k.action << k.code;
    EXPECT_EQ(r.succeeded(), k.exited && k.exit_code == 0);
  }
  // A path that cannot be executed must report started false with a message, and an empty argv is
  // refused the same way.
  const platform::RunResult missing = platform::run_program({"/nonexistent/program"});
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.succeeded());
  EXPECT_NE(missing.error, "");
  EXPECT_FALSE(platform::run_program({}).started);
}

TEST(Spawn, ArgumentsArriveUnchanged) {
  // Spaces, quotes, a semicolon, a dollar variable, a backslash and an empty string would each be
  // split or altered by shell parsing.
  const std::vector<std::string> args = {"two words", "it's \"quoted\"", "; touch x", "$HOME", "a\\b", ""};
  std::vector<std::string> argv = {self(), "--child", "echo"};
  argv.insert(argv.end(), args.begin(), args.end());
  // The true argument goes with reading r.output below, which holds the child's standard output.
  const platform::RunResult r = platform::run_program(argv, true);
  ASSERT_TRUE(r.succeeded()) << r.error;
  std::string expected;
  for (const std::string& a : args) expected += a + '\0';
  EXPECT_EQ(r.output, expected);
}

TEST(Spawn, DetachedStartAndDocuments) {
  testkit::ScratchFolder scratch;
  // With the scratch folder prepended to PATH, a lookup of xdg-open finds this binary first.
  std::filesystem::create_symlink(self(), scratch.at("xdg-open"));
  const std::string log = scratch.at("opened.txt");
  setenv("BRELVIN_FAKE_OPEN_LOG", log.c_str(), 1);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (scratch.path() + ":" + path).c_str(), 1);
  // The space and semicolon must arrive inside one argument.
  const std::string document = "/tmp/My Manual; rm -rf x.pdf";
  EXPECT_TRUE(platform::open_document(document));
  // PATH is restored at once; the opener may still be running, so the log is polled until
  // non-empty before comparing.
  setenv("PATH", path.c_str(), 1);
  testkit::wait_until([&] { return !testkit::ScratchFolder::read(log).empty(); });
  EXPECT_EQ(testkit::ScratchFolder::read(log), document);

  std::string error;
  EXPECT_FALSE(platform::start_program({"/nonexistent/program"}, &error));
  EXPECT_NE(error, "");
}

TEST(Processes, ListHoldsThisProgram) {
  std::vector<platform::ProcessEntry> list;
  ASSERT_TRUE(platform::list_processes(list));
  const std::string exe = self();
  // rfind returns npos when there is no '/', and npos + 1 wraps to 0, so the whole string is used.
  const std::string name = exe.substr(exe.rfind('/') + 1);
  bool found = false;
  for (const platform::ProcessEntry& p : list) found = found || (p.pid == platform::own_pid() && p.name == name);
  EXPECT_TRUE(found);
  EXPECT_EQ(platform::process_name(platform::own_pid()), name);
  // A pid that is not expected to exist yields the shared unknown_process_name text.
  EXPECT_STREQ(platform::process_name(0x7FFFFFF0).c_str(), platform::unknown_process_name);
}

} // namespace
