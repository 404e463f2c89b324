#include "analysis/start_finish_lines.h"

#include "support/text.h"
#include "tests/analysis/flight_phase_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The start line of the race task: y = 12000 from x = 9000 to 11000, the
// course side north, the turnpoint 10 km north.
void set_gate_task() {
  rd_ftr_2.nwp = 4;
  const float y[] = {10000, 12000, 22000, 12000};
  const int rad[] = {0, 1000, 500, 1000};
  for (std::size_t i = 0; i < 4; ++i) {
    rd_fpl_1.tpx[i] = 10000;
    rd_fpl_1.tpy[i] = y[i];
    rd_fpl_1.tprad[i] = rad[i];
    rd_fpl_1.tpang[i] = i == 1 || i == 3 ? 180 : 90;
    rd_fpl_1.tpsec[i] = tpsec_sector;
  }
  lin000.qcheckline = true;
  lin000.qchecksgp = true;
}

// Flies seconds at 25 m/s turning rate degrees per second (positive right),
// heading in degrees clockwise from north; x grows westward.
void fly(track_builder& b, double& heading, int seconds, double rate) {
  constexpr double deg = 3.14159265358979 / 180.0;
  for (int i = 0; i < seconds; ++i) {
    heading += rate;
    b.leg(1, -25 * std::sin(heading * deg), 25 * std::cos(heading * deg), 0);
  }
}

// From 100 m on the course side south across the line (fixes 1..5 on the
// course side), one right circle in the start sector (fixes 14..43), a left
// turn to the north and on across the line to the turnpoint.
track_builder circling_before_start() {
  track_builder b(10000, 12100, 1000);
  double heading = 180;
  b.leg(12, 0, -25, 0);
  fly(b, heading, 30, 12);
  fly(b, heading, 15, -12);
  fly(b, heading, 440, 0);
  return b;
}

class StartGate : public phase_test {
protected:
  void judge(const track_builder& b) {
    load_fixes(b.fixes());
    testing::internal::CaptureStdout();
    judge_start_finish(quenthaler_mod::ppsec, {b.count(), 1, b.count(), 1.0f - std::exp(-1.0f / 2.5f)});
    trace_ = testing::internal::GetCapturedStdout();
  }
  std::string right_turn_file() const { return testkit::ScratchFolder::read(messages_.folder().at("race_RTURN.txt")); }
  std::string trace_;
};

TEST_F(StartGate, CircleBeforeTheGateCountedAndWritten) {
  struct Case {
    const char* name;
    float gate_after_s, mxrtrn;
    int nb_rturn, nb_rturn_100, nb_rturn_chk;
  } cases[] = {
      {"in the sector before the gate", 49, 300, 1, 1, 0},
      {"in the sector after the gate", 5, 300, 1, 0, 1},
      {"not turning far enough", 49, 400, 0, 0, 0},
  };
  for (const Case& c : cases) {
    set_gate_task();
    loca_c.infile = messages_.folder().at("race.igc");
    lin000.t_gate = 36000 + c.gate_after_s;
    lin000.dt_xtdline = lin000.dt_rturn = c.gate_after_s; // both from fix 1
    lin000.mxrtrn = c.mxrtrn;
    lin000.pcrtrn = 0.8f;
    judge(circling_before_start());
    EXPECT_TRUE(lin000.q_line) << c.name;
    EXPECT_FLOAT_EQ(lin000.dt_wrside, 4.5f) << c.name << ": fixes 1..5, the first standing for half a second";
    EXPECT_EQ(lin000.nb_rturn, c.nb_rturn) << c.name;
    EXPECT_EQ(lin000.nb_rturn_100, c.nb_rturn_100) << c.name;
    EXPECT_EQ(lin000.nb_rturn_chk, c.nb_rturn_chk) << c.name;
    const std::string file = right_turn_file();
    EXPECT_EQ(file.empty(), c.nb_rturn == 0) << c.name;
    if (c.nb_rturn == 1) {
      EXPECT_EQ(file.rfind("Right turn   1 10:00:1", 0), 0u) << file;
      EXPECT_NE(file.find("\xB0 In Sector:  "), std::string::npos) << file;
      EXPECT_NE(file.find("(100.0%)"), std::string::npos) << file;
      EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    }
    for (const char* label : {"OPEN", "XTDL", "RTRN", "EXTEND LINE : ", "dt_WRSide : ", "RIGHT TURNS : "})
      EXPECT_NE(trace_.find(label), std::string::npos) << c.name << " " << label;
  }
}

TEST_F(StartGate, NoGateTimeNoGateAnalysis) {
  set_gate_task();
  loca_c.infile = messages_.folder().at("race.igc");
  lin000.t_gate = 0;
  lin000.mxrtrn = 300;
  lin000.nb_rturn = 3; // from an earlier flight
  judge(circling_before_start());
  EXPECT_TRUE(lin000.q_line);
  EXPECT_EQ(lin000.nb_rturn, 0);
  EXPECT_FLOAT_EQ(lin000.dt_wrside, 0.0f);
  EXPECT_EQ(trace_.find("RIGHT TURNS"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(messages_.folder().at("race_RTURN.txt")));
}

} // namespace
