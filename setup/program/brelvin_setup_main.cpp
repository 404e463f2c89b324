// Brelvin_Setup: the settings editor of the moving map.
#include "setup/setup_program.h"
#include "support/fatal.h"

#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A fault the run cannot go on from ends it with a line on standard error and
// the fatal status, which the caller reads as "not saved".
void fault_handler(int sig) {
  const char* what = sig == SIGFPE ? "arithmetic fault" : sig == SIGSEGV ? "invalid memory access"
                     : sig == SIGBUS ? "bus error" : "illegal instruction";
  const char prefix[] = "Brelvin_Setup: ";
  ssize_t ignored = write(STDERR_FILENO, prefix, sizeof prefix - 1);
  ignored = write(STDERR_FILENO, what, std::strlen(what));
  ignored = write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  _exit(32);
}

} // namespace

int main(int argc, char** argv) {
  for (int sig : {SIGFPE, SIGSEGV, SIGBUS, SIGILL}) std::signal(sig, fault_handler);
  brelvin_setup(std::vector<std::string>(argv, argv + argc));
}
