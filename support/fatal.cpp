#include "support/fatal.h"

#include "support/log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<int> g_fatal_status{9};
}

void set_fatal_status(int status) { g_fatal_status.store(status); }
int fatal_status() { return g_fatal_status.load(); }

void fatal_exit() {
  log_finish();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(g_fatal_status.load());
}
