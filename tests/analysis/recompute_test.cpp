// The recompute command of the analysis mode on an opened flight: the check
// runs again on the same fixes and hands its results over anew.
#include "analysis/gui/analysis_state.h"
#include "analysis/gui/read_and_compute.h"
#include "state/airspace_store.h"
#include "state/landing_display.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "tests/analysis/opening_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST_F(opening_test, RecomputeRunsTheCheckAgainOnTheOpenedFlight) {
  const opened_flight o = open(file("flights/ridge.ftr", track_bytes(600.0, 1.0)));
  ASSERT_EQ(o.result, 1) << o.trace;
  const int handed_zones = nb_apt;
  Computed = 1;
  AS_Trig[7] = 1, nb_apt = handed_zones + 4, nman = 3, ManDeg = 1, PrmChng = 1;
  testing::internal::CaptureStdout();
  analysis_recompute();
  const std::string trace = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Computed, 1) << trace;
  EXPECT_EQ(Computing, 0);
  EXPECT_EQ(AS_Trig[7], 0);
  EXPECT_EQ(nb_apt, handed_zones) << "the landing areas are handed over anew, not added";
  EXPECT_EQ(nman, -1);
  EXPECT_EQ(ManDeg, 0);
  EXPECT_EQ(PrmChng, 0);
  EXPECT_EQ(rcmp, 1);
  for (const char* line : {"Recompute ", "Computed 1 Computing 1", "wrk rect", "Computed 1 Computing 0"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
}

} // namespace
