#pragma once
// Time sources for the whole program: a monotonic clock for every elapsed
// time (never jumps with daylight saving or a clock change) and the local
// wall clock for dates. Both can be replaced in tests.

#include <cstdint>

namespace platform {

// Local calendar time, as the user's clock shows it.
struct WallTime {
  int year = 1970;     // e.g. 2026
  int month = 1;       // 1..12
  int day = 1;         // 1..31
  int hour = 0;        // 0..23
  int minute = 0;      // 0..59
  int second = 0;      // 0..60
  int millisecond = 0; // 0..999
};

// Nanoseconds since an arbitrary fixed point; only differences mean anything.
int64_t monotonic_ns();

// The local wall-clock time now.
WallTime wall_now();

// Whole seconds since 1970-01-01 00:00 UTC now; with a fake wall time set,
// that local time converted.
int64_t epoch_seconds();

// Test injection: while set, the functions above answer from these values.
// Passing nullptr restores the real clocks. Not thread-safe: set before use.
void set_fake_monotonic_ns(const int64_t* ns);
void set_fake_wall_time(const WallTime* t);

} // namespace platform
