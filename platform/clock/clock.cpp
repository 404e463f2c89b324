/*
 * Answers the time queries from the steady and system clocks, or from a value a test installed. A
 * test installs a value by storing a pointer to it, and the value is read through that pointer on
 * every call. The pointers are atomic, but the values stay the caller's and must outlive their
 * installation.
 */
#include "platform/clock/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace platform {
namespace {
std::atomic<const int64_t*> fake_mono{nullptr};
std::atomic<const WallTime*> fake_wall{nullptr};
} // namespace

int64_t monotonic_ns() {
  if (const int64_t* f = fake_mono.load()) return *f;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

WallTime wall_now() {
  if (const WallTime* f = fake_wall.load()) return *f;
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  // localtime_r fills the caller's tm, so wall_now shares no static buffer with other callers.
  localtime_r(&secs, &tm);
  WallTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  // The milliseconds come from the same instant as the seconds: 1234567890456789 ms since the
  // epoch gives 789.
  t.millisecond = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return t;
}

int64_t epoch_seconds() {
  if (const WallTime* f = fake_wall.load()) {
    std::tm tm{};
    tm.tm_year = f->year - 1900;
    tm.tm_mon = f->month - 1;
    tm.tm_mday = f->day;
    tm.tm_hour = f->hour;
    tm.tm_min = f->minute;
    tm.tm_sec = f->second;
    // -1 lets mktime decide whether daylight saving applies to the fake local time.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
  }
  return static_cast<int64_t>(std::time(nullptr));
}

void set_fake_monotonic_ns(const int64_t* ns) { fake_mono.store(ns); }
void set_fake_wall_time(const WallTime* t) { fake_wall.store(t); }

} // namespace platform
