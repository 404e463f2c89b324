/*
 * Tests the elapsed-time clocks against a fake monotonic clock and a fake wall clock. elapsed_ms
 * and elapsed_time each count from their own first call after restart_elapsed_clocks, and they
 * follow only the monotonic clock. Each test removes the fakes and restarts the clocks at the end,
 * so later tests see the real clock.
 */
#include "support/elapsed.h"

#include "platform/clock/clock.h"

#include <gtest/gtest.h>

TEST(Elapsed, StartsAtZeroAndIgnoresWallClockJumps) {
  int64_t mono = 5'000'000'000;
  platform::WallTime wall{2026, 3, 29, 1, 59, 59, 500};
  platform::set_fake_monotonic_ns(&mono);
  platform::set_fake_wall_time(&wall);
  restart_elapsed_clocks();

  EXPECT_EQ(elapsed_ms(), 0);
  EXPECT_EQ(elapsed_time(), 0.0f);
  mono += 1'500'000'000;
  wall.hour = 3;  // daylight saving: the wall clock jumps an hour ahead
  EXPECT_EQ(elapsed_ms(), 1500);
  EXPECT_FLOAT_EQ(elapsed_time(), 1.5f);
  mono += 1'000'000'000;
  wall = {2026, 10, 25, 2, 0, 0, 0};  // and back, past midnight
  EXPECT_EQ(elapsed_ms(), 2500);
  EXPECT_FLOAT_EQ(elapsed_time(), 2.5f);
  mono += 25LL * 3600 * 1'000'000'000;  // longer than a day keeps counting
  EXPECT_EQ(elapsed_ms(), 25 * 3600 * 1000 + 2500);
  EXPECT_NEAR(elapsed_time(), 25 * 3600 + 2.5, 0.01);

  platform::set_fake_monotonic_ns(nullptr);
  platform::set_fake_wall_time(nullptr);
  restart_elapsed_clocks();
}

TEST(Elapsed, EachClockHasItsOwnStart) {
  int64_t mono = 0;
  platform::set_fake_monotonic_ns(&mono);
  restart_elapsed_clocks();
  EXPECT_EQ(elapsed_ms(), 0);
  mono += 2'000'000'000;
  // elapsed_time starts counting here, 2 s after elapsed_ms did. One more second later it reads
  // 1.0 while elapsed_ms reads 3000.
  EXPECT_EQ(elapsed_time(), 0.0f);  // its first call
  mono += 1'000'000'000;
  EXPECT_EQ(elapsed_ms(), 3000);
  EXPECT_FLOAT_EQ(elapsed_time(), 1.0f);
  platform::set_fake_monotonic_ns(nullptr);
  restart_elapsed_clocks();
}
