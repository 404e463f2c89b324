/*
 * Tests check_engine, bidon and baselines on tracks loaded through phase_test. check_engine looks
 * for engine values above 100 between lin000.n_line and n_fini. When either is below 1, the window
 * defaults to fix 2 or fix 9, the second-to-last of ten. It sets q_engine, t_eng_start and
 * t_engine. When it finds nothing, it traces the window it used and then "ENGINE TIME F 0 0".
 */
#include "analysis/engine_time.h"
#include "analysis/ground_baselines.h"

#include "tests/analysis/flight_phase_test_support.h"

#include <gtest/gtest.h>

namespace {

class EngineTime : public phase_test {
protected:
  // Runs check_engine on ppsec and returns what it printed.
  std::string check() {
    testing::internal::CaptureStdout();
    check_engine(quenthaler_mod::ppsec);
    return testing::internal::GetCapturedStdout();
  }
};

// Ten fixes at 2 s intervals with the given engine values.
void load_engine(const std::vector<float>& levels) {
  // Builds one fix per level, then overwrites each fix's time and its column 4, which holds the
  // engine value. Fix i is at 36000 + 2i s.
  track_builder b(10000, 10000, 500);
  b.leg(static_cast<int>(levels.size()) - 1, 0, 50, 0);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    b.fixes()[i][0] = 36000 + 2 * static_cast<float>(i);
    b.fixes()[i][4] = levels[i];
  }
  load_fixes(b.fixes());
}

// Worked case: levels of 101 at zero-based fixes 2 and 3 start the engine at fix 2's time, 36000 +
// 4 = 36004. A level of exactly 100 does not count. In the reversed window, n_line is 8 and n_fini
// is 3, so nothing is found even though every level is 999.
TEST_F(EngineTime, WindowsAndLevels) {
  struct Case {
    const char* name;
    std::vector<float> levels;
    int n_line, n_fini;
    bool q_engine;
    float t_eng_start, t_engine;
  } cases[] = {
      {"no crossings: fixes 2..ntot-1", {999, 0, 0, 0, 0, 0, 0, 0, 0, 999}, 0, 0, false, 0, 0},
      {"100 does not count, 101 does", {0, 100, 101, 101, 0, 0, 0, 0, 0, 0}, 0, 0, true, 36004, 4},
      {"the first and last fix take the one neighbour", {999, 999, 0, 0, 0, 0, 0, 0, 999, 999}, 1, 10, true, 36000, 6},
      {"reversed window", {999, 999, 999, 999, 999, 999, 999, 999, 999, 999}, 8, 3, false, 0, 0},
  };
  for (const Case& c : cases) {
    load_engine(c.levels);
    // lin000 is reset for each case, so results from an earlier case cannot leak into the next.
    lin000 = lin000_t{};
    lin000.n_line = c.n_line;
    lin000.n_fini = c.n_fini;
    const std::string trace = check();
    EXPECT_EQ(lin000.q_engine, c.q_engine) << c.name;
    EXPECT_FLOAT_EQ(lin000.t_eng_start, c.t_eng_start) << c.name;
    EXPECT_FLOAT_EQ(lin000.t_engine, c.t_engine) << c.name;
    if (!c.q_engine) {
      EXPECT_EQ(trace, "Eng Test " + std::to_string(c.n_line < 1 ? 2 : c.n_line) + " " +
                           std::to_string(c.n_fini < 1 ? 9 : c.n_fini) + "\nENGINE TIME F 0 0\n")
          << c.name;
    }
  }
}

// bidon prints its arguments except ct, but only for a negative xx. With xx of 0 it prints
// nothing.
TEST_F(EngineTime, BidonTracesOnlyNegativeX) {
  const float yy = 2, zz = 3, dist = 4, ddh = 5, dhg = 6, rlat = 7, rlon = 8, sfty_g = 9, ct = 10;
  const int ii = 11, jj = 12;
  for (float xx : {-1.0f, 0.0f}) {
    testing::internal::CaptureStdout();
    bidon(xx, yy, zz, ii, jj, dist, ddh, dhg, rlat, rlon, sfty_g, ct);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), xx < 0 ? "-1 2 3 11 12 4 5 6 7 8 9\n" : "") << xx;
  }
}

// hold(20) gives 21 fixes, 35 m above the flat ground, which is enough for both baselines.
// Dropping one fix leaves 20, and then only the header line is traced.
TEST_F(EngineTime, BaselinesOfTheRecording) {
  // 21 fixes standing 35 m above the flat ground: both baselines; 20: none.
  track_builder b(10000, 10000, ground_msl + 35);
  b.hold(20);
  load_fixes(b.fixes());
  testing::internal::CaptureStdout();
  baselines(quenthaler_mod::ppsec, zp);
  std::string trace = testing::internal::GetCapturedStdout();
  EXPECT_EQ(trace, "baselines  21 F\n"
                   "START BASELINE :  10000 10000 135 135 100\n"
                   "START BASELINE :  0 0 0 35\n"
                   "END BASELINE :  10000 10000 135 135 100\n"
                   "END BASELINE :  0 0 0 35\n");
  b.fixes().pop_back();
  load_fixes(b.fixes());
  testing::internal::CaptureStdout();
  baselines(quenthaler_mod::ppsec, zp);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "baselines  20 F\n");
}

} // namespace
