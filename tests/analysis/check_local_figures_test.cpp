// The local-flight check's figures against hand values: the total-energy
// altitude a moment glides from, and the time spent below the slope margin
// with its lowest height. Flat ground at 100 m; the glider flies north.

#include "analysis/check_local.h"

#include "tests/analysis/check_local_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float gravity_mps2 = 9.80665f;

class CheckLocalFigures : public check_test {};

TEST_F(CheckLocalFigures, TotalEnergyAltitudeOfAMoment) {
  // 30 m/s up to the moment at fix 21 (20 s after the release at fix 1),
  // 50 m/s after it: across the moment 40 m/s, 15 m/s above the speed of
  // best glide of 25 m/s, worth (40^2 - 25^2) / 2g = 49.71 m of height.
  // One airfield 3400 m north of that fix: the glide of 3400 m at 20 loses
  // 170 m, so it arrives 1100 - 170 - 100 = 830 m above the field.
  add_zone(10000, 14000, ground_msl, "North Field");
  lz0000.apt[1].sel = true;
  track_builder b(10000, 10000, 1100);
  b.leg(20, 0, 30, 0).leg(80, 0, 50, 0);
  const float plain_margin = 1100.0f - 3400.0f / 20.0f - ground_msl;
  const float energy_height = (40.0f * 40.0f - 25.0f * 25.0f) * 0.5f / gravity_mps2;
  for (const bool qtez : {false, true}) {
    SCOPED_TRACE(qtez ? "total energy" : "plain altitude");
    load_fixes(b.fixes());
    quenth00.qtez = qtez;
    ASSERT_EQ(run(), 1);
    ASSERT_EQ(last_check_outcome().n_rel, 1);
    // The moment at fix 21 marks fixes 12 to 31 with minus its margin.
    const float margin = plain_margin + (qtez ? energy_height : 0.0f);
    EXPECT_NEAR(value(21), -margin, 0.05f);
    EXPECT_NEAR(value(12), -margin, 0.05f);
    EXPECT_NEAR(value(31), -margin, 0.05f);
  }
}

TEST_F(CheckLocalFigures, TimeBelowTheSlopeMargin) {
  // Down at 1 m/s and up again: 1000 m above the ground at fix 1, 950 m at
  // fix 51. With a margin of 954.5 m, fixes 47 to 55 (954 m down to 950 and
  // back) count, each for half the time from the fix before to the fix
  // after it: one second each, but the recorder paused 2 s after fix 55,
  // the last of them, which counts (1 + 3) / 2 = 2 s. 10 s in all, at 950 m
  // at the lowest.
  track_builder b(10000, 10000, 1100);
  b.leg(50, 0, 25, -1).leg(50, 0, 25, 1);
  auto fixes = b.fixes();
  for (std::size_t k = 55; k < fixes.size(); ++k) fixes[k][0] += 2.0f; // fix 56 on
  load_fixes(fixes);
  loca00.sfty_f = 954.5f;
  ASSERT_EQ(run(), 1);
  const check_outcome& o = last_check_outcome();
  ASSERT_EQ(o.n_rel, 1);
  ASSERT_GT(o.n_circ, 56);
  EXPECT_FLOAT_EQ(o.figures.dt_flat, 10.0f);
  EXPECT_FLOAT_EQ(o.figures.dhg_min, 950.0f);
}

} // namespace
