/*
 * Two independent clocks share one helper: each keeps the monotonic time of its first reading, and
 * every later reading is the difference from it, scaled to seconds or milliseconds.
 */
#include "support/elapsed.h"

#include "platform/clock/clock.h"

#include <atomic>
#include <cstdint>
#include <limits>

namespace {

constexpr int64_t not_started = std::numeric_limits<int64_t>::min();
std::atomic<int64_t> time_start{not_started};
std::atomic<int64_t> ms_start{not_started};

// Nanoseconds since the clock's start; the first call sets the start.
int64_t since_start(std::atomic<int64_t>& start) {
  const int64_t now = platform::monotonic_ns();
  int64_t s = start.load();
  if (s == not_started) {
    // Only the thread whose exchange wins returns 0; a losing thread finds the winner's start in s
    // and measures from it.
    if (start.compare_exchange_strong(s, now)) return 0;
  }
  return now - s;
}

} // namespace

float elapsed_time() { return static_cast<float>(static_cast<double>(since_start(time_start)) * 1e-9); }

int elapsed_ms() { return static_cast<int>(since_start(ms_start) / 1000000); }

void restart_elapsed_clocks() {
  time_start.store(not_started);
  ms_start.store(not_started);
}
