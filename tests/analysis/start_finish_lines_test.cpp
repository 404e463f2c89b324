#include "analysis/start_finish_lines.h"

#include "tests/analysis/flight_phase_test_support.h"

#include <gtest/gtest.h>

namespace {

// Take-off at (10000, 10000), a start line 2000 m north of it (half-length
// 1000 m) facing the turnpoint 10 km further north (radius 500 m), and the
// finish back on the start line's place.
void set_task(int start_angle = 180, int finish_angle = 180) {
  rd_ftr_2.nwp = 4;
  auto& t = rd_fpl_1;
  const float x[] = {10000, 10000, 10000, 10000}, y[] = {10000, 12000, 22000, 12000};
  const int rad[] = {0, 1000, 500, 1000}, ang[] = {90, start_angle, 90, finish_angle};
  for (std::size_t i = 0; i < 4; ++i) {
    t.tpx[i] = x[i];
    t.tpy[i] = y[i];
    t.tprad[i] = rad[i];
    t.tpang[i] = ang[i];
    t.tpsec[i] = tpsec_sector;
  }
  lin000.qcheckline = true;
}

// North across the start line (a crossing at 36019.6), back, north again
// sinking 1 m/s (crossing at 36099.6 at 980.4 m), on to the turnpoint
// (within 500 m from fix 481), back south sinking 1 m/s across the finish
// (at 36900.4, 559.6 m), and north across the start line once more.
track_builder race(double x = 10000) {
  track_builder b(x, 11510, 1000);
  b.leg(40, 0, 25, 0).leg(40, 0, -25, 0).leg(40, 0, 25, -1).leg(380, 0, 25, 0).leg(420, 0, -25, -1).leg(40, 0, 25, 0);
  return b;
}

std::string judge(const track_builder& b) {
  load_fixes(b.fixes());
  testing::internal::CaptureStdout();
  judge_start_finish(quenthaler_mod::ppsec, {b.count(), 1, b.count(), 0.33f});
  return testing::internal::GetCapturedStdout();
}

class StartFinishLines : public phase_test {};

TEST_F(StartFinishLines, RestartBeforeTheFirstTurnpointAndFinish) {
  set_task();
  const std::string trace = judge(race());
  EXPECT_TRUE(lin000.q_line);
  EXPECT_EQ(lin000.n_line, 101) << "the restart replaces the first crossing; the one after the turnpoint is ignored";
  EXPECT_NEAR(lin000.t_line, 36099.6f, 0.01f);
  EXPECT_NEAR(lin000.z_line, 980.4f, 0.01f);
  EXPECT_NEAR(lin000.v_line, 90.0f, 0.01f);
  EXPECT_TRUE(lin000.q_fini);
  EXPECT_EQ(lin000.n_fini, 902);
  EXPECT_NEAR(lin000.t_fini, 36900.4f, 0.01f);
  EXPECT_NEAR(lin000.z_fini, 559.6f, 0.01f);
  EXPECT_NEAR(lin000.v_fini, 90.0f, 0.01f);
  EXPECT_FLOAT_EQ(lin000.z_fi_mi, 560.0f);
  EXPECT_NE(trace.find("TP1 approached at 10:08:00(R=500)"), std::string::npos) << trace.substr(0, 2000);
  EXPECT_NE(trace.find("TPn-1 approached at 10:08:00(R=500)"), std::string::npos);
}

TEST_F(StartFinishLines, KindsOfStartAndFinish) {
  struct Case {
    const char* name;
    int start_angle, finish_angle;
    bool q_line, q_fini;
    float t_fini, z_fi_mi;
  } cases[] = {
      {"start cylinder: no start, the finish judged", 360, 180, false, true, 36900.4f, 560},
      {"finish cylinder: the first entry", 180, 360, true, true, 36860.4f, 600},
      {"finish sector: no finish", 180, 90, true, false, 0, 9999},
  };
  for (const Case& c : cases) {
    set_task(c.start_angle, c.finish_angle);
    judge(race());
    EXPECT_EQ(lin000.q_line, c.q_line) << c.name;
    EXPECT_EQ(lin000.q_fini, c.q_fini) << c.name;
    EXPECT_NEAR(lin000.t_fini, c.t_fini, 0.01f) << c.name;
    EXPECT_FLOAT_EQ(lin000.z_fi_mi, c.z_fi_mi) << c.name;
  }
}

TEST_F(StartFinishLines, FinishNeverReached) {
  {
    SCOPED_TRACE("the last turnpoint never approached");
    set_task();
    rd_fpl_1.tprad[2] = 1; // the track passes it 10 m off
    judge(race());
    EXPECT_FALSE(lin000.q_fini);
    EXPECT_FLOAT_EQ(lin000.z_fi_mi, 9999.0f);
  }
  {
    SCOPED_TRACE("finish on top of the last turnpoint: no line to cross");
    set_task();
    rd_fpl_1.tpy[3] = rd_fpl_1.tpy[2];
    judge(race());
    EXPECT_FALSE(lin000.q_fini);
    EXPECT_FLOAT_EQ(lin000.z_fi_mi, 9999.0f);
  }
}

TEST_F(StartFinishLines, HalfLengthOfTheStartLine) {
  struct Case {
    double offset;
    bool taken;
  } cases[] = {{999, true}, {1000, true}, {1001, false}};
  for (const Case& c : cases) {
    set_task();
    const std::string trace = judge(race(10000 + c.offset));
    EXPECT_EQ(lin000.q_line, c.taken) << c.offset;
    EXPECT_NE(trace.find(" " + std::to_string(static_cast<int>(c.offset)) + " 1000\n"), std::string::npos)
        << c.offset << ": the candidate is traced";
  }
}

TEST_F(StartFinishLines, CrossingsAtTheEndsOfTheTrack) {
  // The start between fixes 1 and 2, the finish between the last two fixes:
  // the speeds come from the one segment there is.
  set_task();
  track_builder b(10000, 11990, 1000);
  b.leg(410, 0, 25, 0).leg(410, 0, -25, 0);
  ASSERT_LT(b.fixes().back()[2], 12000.0f);
  ASSERT_GT(b.fixes()[b.fixes().size() - 2][2], 12000.0f);
  judge(b);
  EXPECT_EQ(lin000.n_line, 2);
  EXPECT_NEAR(lin000.v_line, 90.0f, 0.01f);
  EXPECT_EQ(lin000.n_fini, b.count());
  EXPECT_NEAR(lin000.v_fini, 90.0f, 0.01f);
}

TEST_F(StartFinishLines, ShortTasksAndTheSwitch) {
  for (int nwp : {0, 1, 2, 3}) {
    set_task();
    rd_ftr_2.nwp = nwp;
    judge(race());
    EXPECT_EQ(lin000.q_line, nwp == 3) << nwp << ": a start line needs the turnpoint after it";
    EXPECT_FALSE(lin000.q_fini) << nwp;
  }
  set_task();
  lin000.qcheckline = false;
  lin000.q_line = lin000.q_fini = true;
  lin000.n_line = 5;
  EXPECT_TRUE(judge(race()).empty());
  EXPECT_FALSE(lin000.q_line || lin000.q_fini);
  EXPECT_EQ(lin000.n_line, 0) << "results are cleared with the switch off";
}

} // namespace
