/*
 * Checks in a child process that, once report_faults is set up, each fault signal prints a line
 * with the given prefix to stderr and ends the process with the status chosen by set_fatal_status.
 */
#include "support/fatal.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(fatal, FaultsEndWithALineAndTheFatalStatus) {
  const struct {
    int sig;
    const char* line;
  } cases[] = {{SIGSEGV, "Probe: invalid memory access\n"},
               {SIGFPE, "Probe: arithmetic fault\n"},
               {SIGBUS, "Probe: bus error\n"},
               {SIGILL, "Probe: illegal instruction\n"}};
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          set_fatal_status(32);
          report_faults("Probe");
          std::raise(c.sig);
        },
        testing::ExitedWithCode(32), c.line)
        << c.line;
  }
}

} // namespace
