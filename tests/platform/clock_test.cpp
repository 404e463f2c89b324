/*
 * Checks the platform clock: the monotonic reading never decreases over a thousand calls, and fake
 * monotonic and wall times, passed by pointer, answer until each is cleared with null.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

TEST(Clock, MonotonicNeverGoesBack) {
  int64_t prev = platform::monotonic_ns();
  for (int i = 0; i < 1000; ++i) {
    const int64_t now = platform::monotonic_ns();
    EXPECT_GE(now, prev);
    prev = now;
  }
}

TEST(Clock, FakesAnswerUntilCleared) {
  const int64_t ns = 42;
  const platform::WallTime wall{2026, 3, 29, 2, 30, 0, 0};
  platform::set_fake_monotonic_ns(&ns);
  platform::set_fake_wall_time(&wall);
  EXPECT_EQ(platform::monotonic_ns(), 42);
  EXPECT_EQ(platform::wall_now().hour, 2);
  platform::set_fake_monotonic_ns(nullptr);
  platform::set_fake_wall_time(nullptr);
  EXPECT_NE(platform::monotonic_ns(), 42);
  EXPECT_GE(platform::wall_now().year, 2024);
}
