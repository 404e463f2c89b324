/*
 * Holds the exit status shared by the normal fatal path and the fault handler: fatal_exit flushes
 * the logs and streams before ending, while a fault signal writes a one-line report to standard
 * error with raw writes and ends at once.
 */
#include "support/fatal.h"

#include "support/log.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
std::atomic<int> g_fatal_status{9};
const char* g_fault_program = "";

// Only async-signal-safe calls: the process may be in any state.
void fault_handler(int sig) {
  const char* what = sig == SIGFPE ? "arithmetic fault" : sig == SIGSEGV ? "invalid memory access"
                     : sig == SIGBUS ? "bus error" : "illegal instruction";
  ssize_t ignored = write(STDERR_FILENO, g_fault_program, std::strlen(g_fault_program));
  ignored = write(STDERR_FILENO, ": ", 2);
  ignored = write(STDERR_FILENO, what, std::strlen(what));
  ignored = write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  // _exit skips stream flushing and destructors, neither of which a signal handler can rely on.
  _exit(g_fatal_status.load());
}
} // namespace

void set_fatal_status(int status) { g_fatal_status.store(status); }
int fatal_status() { return g_fatal_status.load(); }

void fatal_exit() {
  log_finish();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(g_fatal_status.load());
}

void report_faults(const char* program) {
  g_fault_program = program;
  for (int sig : {SIGFPE, SIGSEGV, SIGBUS, SIGILL}) std::signal(sig, fault_handler);
}
