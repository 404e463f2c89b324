// Both programs run their parallel loops with passive waits. The OpenMP
// runtime reads its environment before main, so each program restarts itself
// with the policy before anything else; the runtime then reports the policy
// it took (OMP_DISPLAY_ENV) as the program's library loads.
#include "tests/fixtures/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <omp.h>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct run_result {
  int status = -1;
  std::string output; // standard output and error of the run
};

// The program, copied under a name of its own into a fresh program folder,
// run to its end with the runtime's report on and no display.
run_result run_copy(const std::string& program, const std::string& args, const std::string& env) {
  testkit::ScratchFolder folder;
  const std::string exe = folder.at(program + "_wait_" + std::to_string(getpid()));
  fs::copy_file(std::string(BRELVIN_BIN_DIR) + "/" + program, exe);
  const std::string dialogs = folder.write("dialogs.txt", "");
  const std::string command = "cd " + folder.path() + " && env -u DISPLAY -u OMP_WAIT_POLICY OMP_DISPLAY_ENV=verbose " +
                              "BRELVIN_DIALOG_SCRIPT=" + dialogs + " " + env + " '" + exe + "' " + args +
                              " > out.txt 2>&1 < /dev/null";
  run_result r;
  const int st = std::system(command.c_str());
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.output = testkit::ScratchFolder::read(folder.at("out.txt")) +
             testkit::ScratchFolder::read(folder.at("Logs/StdOut.log"));
  return r;
}

// The report of the runtime the programs were linked with: GNU's shows
// "OMP_WAIT_POLICY = 'PASSIVE'" and the spin count, LLVM's "[host]
// OMP_WAIT_POLICY='PASSIVE'" and its block time. An idle thread sleeps at a
// spin count, or a block time, of 0; an active one spins on.
bool reports_anything(const std::string& output) {
  return output.find("GOMP_SPINCOUNT") != std::string::npos || output.find("KMP_BLOCKTIME") != std::string::npos;
}

bool reports_policy(const std::string& output, const std::string& policy, const std::string& gnu_spin,
                    const std::string& llvm_blocktime) {
  if (output.find("GOMP_SPINCOUNT") != std::string::npos)
    return output.find("OMP_WAIT_POLICY = '" + policy + "'") != std::string::npos &&
           output.find("GOMP_SPINCOUNT = " + gnu_spin) != std::string::npos;
  if (output.find("KMP_BLOCKTIME") != std::string::npos)
    return output.find("OMP_WAIT_POLICY='" + policy + "'") != std::string::npos &&
           output.find("KMP_BLOCKTIME=" + llvm_blocktime) != std::string::npos;
  return false; // no report at all
}

struct wait_case {
  const char* what;
  std::string program, args, env;
  int status;
  std::string policy, gnu_spin, llvm_blocktime, also;
};

// LLVM's runtime reads its environment and reports it when the program
// first calls on it, not as its library loads: a run that ends before
// then shows nothing.
#ifdef KMP_VERSION_MAJOR
constexpr bool runtime_reports_at_load = false;
#else
constexpr bool runtime_reports_at_load = true;
#endif

void check_wait_cases(std::initializer_list<wait_case> cases) {
  for (const wait_case& c : cases) {
    const run_result r = run_copy(c.program, c.args, c.env);
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find(c.also), std::string::npos) << c.what << ": the restart keeps the arguments";
    if (!runtime_reports_at_load && !reports_anything(r.output)) {
      GTEST_SKIP() << c.what << ": the OpenMP runtime reports its wait policy only once the program calls on it, "
                   << "and this run ends before that (the settings program's run checks the policy)";
    }
    EXPECT_TRUE(reports_policy(r.output, c.policy, c.gnu_spin, c.llvm_blocktime))
        << c.what << ": the runtime runs " << c.policy << "\n" << r.output;
  }
}

// The settings program sets its thread count at start, so every runtime
// reports there.
TEST(OpenmpWait, SettingsProgramStartsWithPassiveWaits) {
  check_wait_cases({{"the settings program (no form: it stops)", "Brelvin_Setup", "", "", 32, "PASSIVE", "'0'", "'0'",
                     "ERROR OPENING"}});
  EXPECT_FALSE(testing::Test::IsSkipped());
}

TEST(OpenmpWait, MapStartsWithPassiveWaits) {
  check_wait_cases({
      {"the map", "Brelvin", "-help", "", 0, "PASSIVE", "'0'", "'0'", "-help"},
      {"a policy the user chose stands", "Brelvin", "-help", "OMP_WAIT_POLICY=active", 0, "ACTIVE", "'30000000000'",
       "'2147483647'", "-help"},
  });
}

} // namespace
