/*
 * Checks that set_wind turns a speed in km/h and a direction in degrees into the stored wind
 * record and the qwind flag, and that get_wind gives the same speed and direction back. It also
 * checks that init_mp clamps the thread-count setting in quenth00 and passes the result on to
 * OpenMP.
 */
#include "settings/settings_records.h"
#include "settings/thread_count.h"
#include "settings/wind.h"

#include <omp.h>

#include <gtest/gtest.h>

namespace {

// The stored vector points towards where the wind comes from, x westward.
TEST(Wind, SetAndGetTable) {
  // Speeds convert by 3.6, so 36 km/h is stored as 10 m/s and the 200 km/h cap as 55.555557 m/s.
  // At 45 degrees each component is 55.555557 times sin 45, which is 39.28371, and x is negative
  // as it is for the east wind.
  const struct {
    float speed, dir;          // given, km/h and degrees
    float wnd, wnd_x, wnd_y;   // stored, m/s
    float back_speed, back_dir;
  } cases[] = {
      {36, 0, 10, 0, 10, 36, 0},                  // from the north
      {36, 90, 10, -10, 0, 36, 90},               // from the east
      {36, 180, 10, 0, -10, 36, 180},             // from the south
      {250, 270, 55.555557f, 55.555557f, 0, 200, 270}, // capped at 200 km/h
      {200, 45, 55.555557f, -39.283710f, 39.283710f, 200, 45},
  };
  for (const auto& c : cases) {
    set_wind(c.speed, c.dir);
    EXPECT_FLOAT_EQ(wnd000.wnd, c.wnd) << c.dir;
    EXPECT_NEAR(wnd000.wnd_x, c.wnd_x, 1e-4) << c.dir;
    EXPECT_NEAR(wnd000.wnd_y, c.wnd_y, 1e-4) << c.dir;
    EXPECT_TRUE(quenth00.qwind);
    float speed = 0, dir = 0;
    get_wind(speed, dir);
    EXPECT_NEAR(speed, c.back_speed, 1e-3) << c.dir;
    EXPECT_NEAR(dir, c.back_dir, 1e-3) << c.dir;
  }
}

TEST(Wind, NoWind) {
  for (float speed : {0.0f, -5.0f}) {
    set_wind(36, 90);
    // A real wind is set first, so a zero or negative speed must clear every component the earlier
    // call left behind. The direction 123 is dropped.
    set_wind(speed, 123);
    EXPECT_EQ(wnd000.wnd, 0.0f);
    EXPECT_EQ(wnd000.sin_wd, 0.0f);
    EXPECT_EQ(wnd000.cos_wd, -1.0f);
    EXPECT_EQ(wnd000.wnd_x, 0.0f);
    EXPECT_EQ(wnd000.wnd_y, 0.0f);
    EXPECT_FALSE(quenth00.qwind);
    float s = 1, d = 1;
    get_wind(s, d);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(d, 0.0f);
    EXPECT_FALSE(quenth00.qwind);
  }
}

TEST(Wind, FullTurnGivesTheNorthVector) {
  set_wind(36, 360);
  EXPECT_NEAR(wnd000.wnd_x, 0.0f, 1e-5);
  EXPECT_NEAR(wnd000.wnd_y, 10.0f, 1e-5);
  float s = 0, d = 0;
  get_wind(s, d);
  // A full turn may come back from get_wind as 0 or as just under 360.
  EXPECT_TRUE(d < 1e-3 || d > 360 - 1e-3) << d;
}

TEST(ThreadCount, ClampedToOneAndTheProcessors) {
  const struct {
    int setting, processors, expected;
  } cases[] = {{0, 4, 1}, {-3, 4, 1}, {32, 4, 4}, {3, 4, 3}, {2, 0, 1}, {64, 128, 32}};
  for (const auto& c : cases) {
    quenth00.num_threads = c.setting;
    init_mp(c.processors);
    EXPECT_EQ(quenth00.num_threads, c.expected) << c.setting << " on " << c.processors;
  }
  // Raising the setting again is not held back by the previous call.
  quenth00.num_threads = 32;
  // Without an argument the processor count comes from OpenMP, and the result becomes OpenMP's
  // maximum thread count.
  init_mp();
  EXPECT_EQ(quenth00.num_threads, std::min(32, omp_get_num_procs()));
  EXPECT_EQ(omp_get_max_threads(), quenth00.num_threads);
}

} // namespace
