// Brelvin: the live moving map. The computing side starts the program (the
// folder, the log, the command line, the settings, the simulator), then the
// display side takes the main thread for good.
#include "navigation/gui/display_start.h"
#include "navigation/program_start.h"
#include "support/fatal.h"

#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A fault the run cannot go on from (an invalid memory access, an illegal
// or arithmetic instruction) ends it with a line on standard error and the
// fatal status instead of a core dump.
void fault_handler(int sig) {
  const char* what = sig == SIGFPE ? "arithmetic fault" : sig == SIGSEGV ? "invalid memory access"
                     : sig == SIGBUS ? "bus error" : "illegal instruction";
  const char prefix[] = "Brelvin: ";
  ssize_t ignored = write(STDERR_FILENO, prefix, sizeof prefix - 1);
  ignored = write(STDERR_FILENO, what, std::strlen(what));
  ignored = write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  _exit(fatal_status());
}

void report_faults() {
  for (int sig : {SIGFPE, SIGSEGV, SIGBUS, SIGILL}) std::signal(sig, fault_handler);
}

} // namespace

int main(int argc, char** argv) {
  report_faults();
  std::vector<std::string> args(argv, argv + argc);
  const start_handover h = program_start(std::move(args));
  start_graphics(h.c_opt, h.version.c_str(), h.program_folder.c_str());
}
