/*
 * Checks the altitude recalibration done while finding flight phases. A recording that stands
 * above the known airfield height raises a notice and a question, and on yes its altitudes are
 * shifted by the offset. The fixture scripts the answers to the boxes in order. Each run's
 * standard output is captured to look for the baseline trace. The flags for batch mode, automatic
 * calibration, simulator files and the done mark decide whether the code asks, shifts or does
 * neither.
 */
#include "analysis/flight_phases.h"

#include "tests/analysis/flight_phase_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// An IGC file of another recorder: 25 s standing `offset` m above the
// airfield at 100 m, then a tow and a glide.
std::vector<std::array<float, 5>> standing_then_flying(float offset) {
  track_builder b(10000, 10000, ground_msl + offset);
  // The end altitude expected below is the 35 m offset plus 600 m gained and minus 100 m lost over
  // the two legs.
  b.hold(24).leg(200, 0, 30, 3).leg(100, 0, 25, -1);
  return b.fixes();
}

class AltitudeRecalibration : public phase_test {
protected:
  void SetUp() override {
    phase_test::SetUp();
    quenth00.qigc = true;
    add_zone(10000, 10000, ground_msl, "HOME");
  }
  std::string run() {
    testing::internal::CaptureStdout();
    // The standard output is captured and returned, so tests can look for the START and FINISH
    // BASELINE lines.
    find_flight_phases(quenthaler_mod::ppsec, zp);
    return testing::internal::GetCapturedStdout();
  }
  // Element (3, 1) of ppsec is the first fix's altitude; the end check reads (3, ntot) for the
  // last fix.
  float first_altitude() const { return quenthaler_mod::ppsec(3, 1); }
  bool asked() const {
    const auto texts = box_texts();
    return std::any_of(texts.begin(), texts.end(),
                       [](const std::string& t) { return t.find("Recalibrate ?") != std::string::npos; });
  }
};

TEST_F(AltitudeRecalibration, AskedOnceAndAppliedOnYes) {
  answer("ok\nyes\n"); // the altitude notice, then the question
  load_fixes(standing_then_flying(35));
  run();
  const auto texts = box_texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "altitude=baro");
  EXPECT_NE(texts[1].find("Altitude offset at start : 35 m"), std::string::npos) << texts[1];
  EXPECT_NE(texts[1].find("Recalibrate ?"), std::string::npos) << texts[1];
  // Using rfind with position 0 checks that the shift notice starts with this text.
  EXPECT_EQ(texts[2].rfind("Altitudes offset by: -35m", 0), 0u) << texts[2];
  EXPECT_FLOAT_EQ(first_altitude(), ground_msl);
  // The shift applies to every fix, not only to the standing part: the last fix also loses 35 m.
  EXPECT_FLOAT_EQ(quenthaler_mod::ppsec(3, loca02.ntot), ground_msl + 35 + 600 - 100 - 35);
  EXPECT_TRUE(quenth00.qrecal_done);

  // The same recording again (a re-run on unshifted altitudes): no second shift.
  load_fixes(standing_then_flying(35));
  run();
  // With qrecal_done still set from the first run, the new fixes keep their 35 m offset. Only the
  // altitude notice is added, giving four boxes.
  EXPECT_EQ(box_texts().size(), 4u) << "only the altitude notice";
  EXPECT_FLOAT_EQ(first_altitude(), ground_msl + 35);
}

TEST_F(AltitudeRecalibration, NoLeavesTheAltitudes) {
  answer("ok\nno\n");
  load_fixes(standing_then_flying(35));
  run();
  EXPECT_TRUE(asked());
  EXPECT_FLOAT_EQ(first_altitude(), ground_msl + 35);
  EXPECT_FALSE(quenth00.qrecal_done);
}

TEST_F(AltitudeRecalibration, WhenItAsksAndWhenItShifts) {
  struct Case {
    const char* name;
    float offset;
    bool batch, qrecal, condor;
    bool asked, shifted;
  } cases[] = {
      {"1 m is left alone", 1, false, false, false, false, false},
      {"Calibrate_Alt shifts without asking", 35, false, true, false, false, true},
      {"a batch asks nothing", 35, true, false, false, false, false},
      {"a batch shifts with Calibrate_Alt", 35, true, true, false, false, true},
      {"a simulator IGC has no baseline", 35, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    // Each case calls SetUp and TearDown by hand so that the flags and boxes start fresh.
    SetUp();
    answer("ok\nyes\n"); // the altitude notice, then the question
    quenth02.qbatch = c.batch;
    quenth00.qrecal = c.qrecal;
    quenth00.qigc_condor = c.condor;
    load_fixes(standing_then_flying(c.offset));
    const std::size_t boxes_before = box_texts().size();
    const std::string trace = run();
    EXPECT_EQ(asked(), c.asked) << c.name;
    EXPECT_FLOAT_EQ(first_altitude(), ground_msl + (c.shifted ? 0 : c.offset)) << c.name;
    EXPECT_EQ(quenth00.qrecal_done, c.shifted) << c.name;
    // Simulator files print no start baseline; every other case does.
    EXPECT_EQ(trace.find("START BASELINE : ") != std::string::npos, !c.condor) << c.name;
    EXPECT_EQ(trace.find("FINISH BASELINE : "), std::string::npos) << c.name << ": a start baseline was found";
    if (c.batch) {
      // In batch mode the run adds no boxes at all, not even the altitude notice.
      EXPECT_EQ(box_texts().size(), boxes_before) << c.name;
    }
    TearDown();
  }
}

TEST_F(AltitudeRecalibration, FinishBaselineAndAltitudeSource) {
  // Starts in the air, stands 40 m above the ground for its last 25 fixes.
  answer("ok\nno\n");
  // Selects GPS altitude, which the first notice then reports as "altitude=GPS".
  rdigc001.qgps_alt = true;
  track_builder b(10000, 10000, 1000);
  b.leg(200, 0, 25, -4.3).hold(24);
  load_fixes(b.fixes());
  const std::string trace = run();
  EXPECT_NE(trace.find("FINISH BASELINE : "), std::string::npos);
  const auto texts = box_texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "altitude=GPS");
  EXPECT_NE(texts[1].find("Altitude offset on landing : 40 m"), std::string::npos) << texts[1];

  // 20 fixes: no notice, no baseline.
  track_builder s(10000, 10000, ground_msl + 35);
  s.hold(19);
  load_fixes(s.fixes());
  const std::string short_trace = run();
  EXPECT_EQ(box_texts().size(), 2u);
  EXPECT_EQ(short_trace.find("BASELINE"), std::string::npos);
}

TEST_F(AltitudeRecalibration, FrenchTexts) {
  // qfr switches the texts to French. It is global, so it is cleared again at the end of the test.
  cmndta001.qfr = true;
  answer("ok\nyes\n"); // the altitude notice, then the question
  load_fixes(standing_then_flying(35));
  run();
  const auto texts = box_texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NE(texts[1].find("altitude au d"), std::string::npos) << texts[1];
  EXPECT_NE(texts[1].find("35 m"), std::string::npos) << texts[1];
  EXPECT_NE(texts[1].find("Recaler ?"), std::string::npos) << texts[1];
  EXPECT_NE(texts[2].find("-35m"), std::string::npos) << texts[2];
  cmndta001.qfr = false;
}

} // namespace
