#include "analysis/flight_phases.h"

#include "tests/analysis/flight_phase_test_support.h"

#include <gtest/gtest.h>

namespace {

// On the ground 10 s, a 5 s roll, a 200 s aerotow at 30 m/s climbing 3 m/s
// (fixes 17..216, up to 700 m), a glide at 25 m/s sinking 1 m/s for glide_s,
// a straight final approach of 5000 m at 25 m/s with the given glide ratio
// down to the ground at the landing point, and a landing roll at 15, 10, 5
// and 2 m/s before standing 10 s.
track_builder normal_flight(int glide_s, double ratio) {
  track_builder b(10000, 10000, ground_msl);
  b.hold(10).leg(5, 0, 10, 0).leg(200, 0, 30, 3).leg(glide_s, 0, 25, -1).leg(200, 0, -25, -25 / ratio);
  b.leg(1, 0, -15, 0).leg(1, 0, -10, 0).leg(1, 0, -5, 0).leg(1, 0, -2, 0).hold(10);
  return b;
}

struct phases_run {
  flight_phases f;
  std::string trace;
};

phases_run run_phases(const height_window& zp) {
  phases_run r;
  testing::internal::CaptureStdout();
  r.f = find_flight_phases(quenthaler_mod::ppsec, zp);
  r.trace = testing::internal::GetCapturedStdout();
  return r;
}

bool has(const std::string& trace, const std::string& label) { return trace.find(label) != std::string::npos; }

class FlightPhases : public phase_test {};

TEST_F(FlightPhases, ScriptedFlightOverFlatGround) {
  // The circuit begins 3000 m out when the approach is steep enough for the
  // rising floor (ratio 10 reaches it at exactly 3000 m), 2000 m out when not.
  struct Case {
    int glide_s;
    double ratio;
    int landing_fix, circuit_fix;
  } cases[] = {{100, 10, 516, 516 - 120}, {350, 20, 766, 766 - 80}};
  for (const Case& c : cases) {
    load_fixes(normal_flight(c.glide_s, c.ratio).fixes());
    const phases_run r = run_phases(zp);
    EXPECT_EQ(r.f.n_to, 16) << c.ratio;
    EXPECT_EQ(r.f.n_rel, 233) << c.ratio; // filtered climb below a quarter of the tow's, above 400 m
    EXPECT_EQ(r.f.n_stop_roll, c.landing_fix + 3) << c.ratio;
    EXPECT_FLOAT_EQ(r.f.z_lnd, ground_msl) << c.ratio;
    EXPECT_EQ(r.f.n_touch, c.landing_fix) << c.ratio;
    EXPECT_EQ(r.f.n_circ, c.circuit_fix) << c.ratio;
    EXPECT_EQ(r.f.n_fin, 0) << c.ratio;
    EXPECT_FALSE(r.f.airborne);
    for (const char* label : {"URF", "TAKE  OFF  ", "RELEASE  ", "STOP  ROLL ", "TOUCH DOWN ", "ENTER LNDG CIRCUIT",
                              "RECALAGE : ", "RETURN START_END"})
      EXPECT_TRUE(has(r.trace, label)) << label;
    EXPECT_FALSE(has(r.trace, "AIRBORNE ")) << c.ratio;
  }
  int n_rel = 0, n_circ = 0, n_fin = -1;
  testing::internal::CaptureStdout();
  start_end(quenthaler_mod::ppsec, zp, n_rel, n_circ, n_fin);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(n_rel, 233);
  EXPECT_EQ(n_circ, 686);
  EXPECT_EQ(n_fin, 0);
}

TEST_F(FlightPhases, RecordingThatStartsInTheAir) {
  // 151 m above the ground, and a first fix outside the terrain window, whose
  // ground is the large negative outside value.
  struct Case {
    double x, z;
  } cases[] = {{10000, ground_msl + 151}, {-50000, ground_msl}};
  for (const Case& c : cases) {
    track_builder b(c.x, 10000, c.z);
    b.leg(100, 0, 25, 3).leg(100, 0, 25, -1);
    load_fixes(b.fixes());
    const phases_run r = run_phases(zp);
    EXPECT_TRUE(r.f.airborne) << c.x;
    EXPECT_EQ(r.f.n_rel, 1) << c.x;
    EXPECT_TRUE(has(r.trace, "AIRBORNE ")) << c.x;
    EXPECT_FALSE(has(r.trace, "TAKE  OFF  ")) << c.x;
    EXPECT_FALSE(has(r.trace, "RELEASE  ")) << c.x;
  }
  // 150 m exactly is still on the ground.
  track_builder b(10000, 10000, ground_msl + 150);
  b.leg(10, 0, 25, 3);
  load_fixes(b.fixes());
  EXPECT_FALSE(run_phases(zp).f.airborne);
}

TEST_F(FlightPhases, TowThatNeverClimbs300mKeepsReleaseAtTakeoff) {
  track_builder b(10000, 10000, ground_msl);
  b.hold(5).leg(100, 0, 30, 2.9).leg(200, 0, 25, -1); // 290 m of tow
  load_fixes(b.fixes());
  const phases_run r = run_phases(zp);
  EXPECT_EQ(r.f.n_to, 6);
  EXPECT_EQ(r.f.n_rel, r.f.n_to);
}

TEST_F(FlightPhases, EndsOfTheRecording) {
  {
    SCOPED_TRACE("ends rolling at 3 m/s: no roll, no touch-down, no circuit");
    track_builder b(10000, 10000, ground_msl + 500);
    b.leg(100, 0, 25, -4).leg(1, 0, 3, 0);
    load_fixes(b.fixes());
    const phases_run r = run_phases(zp);
    EXPECT_EQ(r.f.n_circ, b.count());
    EXPECT_EQ(r.f.n_touch, b.count());
    EXPECT_FALSE(has(r.trace, "STOP  ROLL "));
    EXPECT_FALSE(has(r.trace, "TOUCH DOWN "));
  }
  {
    SCOPED_TRACE("on the ground throughout: the mean of fixes 2..ntot");
    track_builder b(10000, 10000, 90); // fix 1 left out of the mean
    b.leg(1, 0, 0, 11).leg(3, 0, 0, 1);  // 101, 102, 103, 104
    load_fixes(b.fixes());
    const phases_run r = run_phases(zp);
    EXPECT_EQ(r.f.n_stop_roll, 5);
    EXPECT_FLOAT_EQ(r.f.z_lnd, 102.5f);
    EXPECT_EQ(r.f.n_circ, 5);
    EXPECT_EQ(r.f.n_rel, 1);
  }
}

TEST_F(FlightPhases, TooFewFixesGiveTheDefaults) {
  lin000.q_line = lin000.q_fini = true; // left from an earlier flight
  lin000.qcheckline = true;
  for (int n : {0, 1}) {
    track_builder b(10000, 10000, ground_msl);
    std::vector<std::array<float, 5>> fixes(b.fixes().begin(), b.fixes().begin() + n);
    load_fixes(fixes);
    int n_rel = -1, n_circ = -1, n_fin = -1;
    testing::internal::CaptureStdout();
    start_end(quenthaler_mod::ppsec, zp, n_rel, n_circ, n_fin);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(n_rel, 1) << n;
    EXPECT_EQ(n_circ, n) << n;
    EXPECT_EQ(n_fin, 0) << n;
    EXPECT_FALSE(lin000.q_line || lin000.q_fini) << n;
    EXPECT_FALSE(has(trace, "URF")) << n;
  }
  // Two fixes: every search has its one segment, none reads a missing fix.
  track_builder b(10000, 10000, ground_msl);
  b.leg(1, 0, 30, 3);
  load_fixes(b.fixes());
  quenth00.qdir_fin = true;
  rd_ftr_2.nwp = 4;
  const phases_run r = run_phases(zp);
  EXPECT_EQ(r.f.n_to, 1);
  EXPECT_EQ(r.f.n_rel, 1);
  EXPECT_EQ(r.f.n_circ, 2);
}

TEST_F(FlightPhases, AirfieldsAreTheLastNearZoneInTableOrder) {
  load_fixes(normal_flight(100, 10).fixes()); // stands at (10000, 13518) in the end
  add_zone(10500, 10000, 120, "NEAR START");  // nearer, earlier in the table
  add_zone(11900, 10000, 60, "LATER START");
  add_zone(10000, 10000, 176, "TOO HIGH");    // 76 m above the fix
  add_zone(12001, 10000, 100, "TOO FAR");
  add_zone(10000, 13518, 100, "NEAR LANDING");
  add_zone(10000, 15500, 100, "LATER LANDING"); // 1982 m from where it stands
  const phases_run r = run_phases(zp);
  EXPECT_EQ(r.f.start_zone, 2);
  EXPECT_EQ(r.f.landing_zone, 6);
  EXPECT_TRUE(has(r.trace, "START at  LATER START"));
  EXPECT_TRUE(has(r.trace, "LANDED at  LATER LANDING"));
}

TEST_F(FlightPhases, ArrivalAtTheFinishPoint) {
  // The flight ends standing 1999 m from the finish point; its altitude above
  // the flat ground decides; the arrival walks back to the closest fix.
  track_builder b(10000, 10000, ground_msl + 1000);
  b.leg(40, 0, 25, -1).leg(40, 0, -25, -1).leg(3, 0, 0, 0); // closest to the north at fix 41
  const float last_y = b.fixes().back()[2];
  rd_fpl_1.tpx[3] = 10000;
  rd_fpl_1.tpy[3] = last_y + 1999;
  quenth00.qdir_fin = true;
  struct Case {
    float above_ground;
    int nwp;
    bool qdir_fin;
    int n_fin;
  } cases[] = {{76, 4, true, 0}, {75, 4, true, 41}, {75, 4, false, 0}, {75, 0, true, 0}};
  for (const Case& c : cases) {
    std::vector<std::array<float, 5>> fixes = b.fixes();
    const float shift = ground_msl + c.above_ground - fixes.back()[3];
    for (auto& f : fixes) f[3] += shift;
    load_fixes(fixes);
    rd_ftr_2.nwp = c.nwp;
    quenth00.qdir_fin = c.qdir_fin;
    EXPECT_EQ(run_phases(zp).f.n_fin, c.n_fin) << c.above_ground << " " << c.nwp << " " << c.qdir_fin;
  }
}

TEST_F(FlightPhases, LinesJudgedBetweenTakeoffAndTouchDown) {
  // The tow reaches a start line at y = 12000 exactly at fix 81, the glide
  // reaches the turnpoint at y = 18000, the approach crosses the finish line
  // at y = 14000.
  load_fixes(normal_flight(100, 10).fixes());
  rd_ftr_2.nwp = 4;
  const float y[] = {10000, 12000, 18000, 14000};
  for (std::size_t i = 0; i < 4; ++i) {
    rd_fpl_1.tpx[i] = 10000;
    rd_fpl_1.tpy[i] = y[i];
    rd_fpl_1.tprad[i] = 1000;
    rd_fpl_1.tpang[i] = 180;
  }
  lin000.qcheckline = true;
  lin000.q_engine = true;
  const phases_run r = run_phases(zp);
  EXPECT_TRUE(lin000.q_line);
  EXPECT_EQ(lin000.n_line, 81) << "a fix on the line is on the course side";
  EXPECT_NEAR(lin000.v_line, 108.0f, 0.01f);
  EXPECT_TRUE(lin000.q_fini);
  EXPECT_GT(lin000.n_fini, 316);
  EXPECT_LT(lin000.n_fini, r.f.n_touch);
  EXPECT_FALSE(lin000.q_engine) << "cleared for the engine check";
}

} // namespace
