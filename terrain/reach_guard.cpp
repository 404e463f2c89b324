/*
 * Counts active reach runs in an atomic beside a cancel flag; a loader raises the flag and blocks
 * on the count's wait and notify until it reaches zero.
 */
#include "terrain/reach_guard.h"

#include "support/log.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <string>

namespace {
std::atomic<int> active_runs{0};
std::atomic<bool> cancel_flag{false};
} // namespace

reach_run_scope::reach_run_scope() { reach_run_begin(); }
reach_run_scope::~reach_run_scope() { reach_run_end(); }

void reach_run_begin() {
  // The flag is cleared before the count rises, so a new run does not see an old cancel.
  cancel_flag.store(false);
  active_runs.fetch_add(1);
}

void request_reach_cancel() { cancel_flag.store(true); }
bool reach_cancel_requested() { return cancel_flag.load(std::memory_order_relaxed); }

void reach_run_end() {
  int before = active_runs.fetch_sub(1);
  assert(before > 0);
  (void)before;
  // Wakes any waiter blocked in active_runs.wait so it rereads the count.
  active_runs.notify_all();
}

int reach_runs_active() { return active_runs.load(); }

void wait_until_no_reach_run(const char* who) {
  using clock = std::chrono::steady_clock;
  const clock::time_point start = clock::now();
  int n = active_runs.load();
  if (n == 0) return;
  request_reach_cancel();
  while (n != 0) {
    active_runs.wait(n);
    n = active_runs.load();
  }
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start);
  log_message_f(std::string(who) + " waited " + std::to_string(waited.count()) + " ms for the reach run to end");
}
