// The per-fix flight computer on short NMEA streams: which sentences count,
// the fix history's rules, the failure texts and the values handed to the
// display side.
#include "navigation/fix_history.h"
#include "navigation/flight_computer.h"

#include "navigation/display_trajectory.h"
#include "navigation/flight_summary.h"
#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "state/flight_display.h"
#include "state/display_hooks.h"
#include "state/flight_hooks.h"
#include "support/program_state.h"
#include "support/units.h"
#include "terrain/utm.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/navigation/flight_test_support.h"
#include "tools/mkworld/demo_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace flight_test;

// A projection from the fixture landscape and an empty history of the
// set-up's size; positions are given in landscape metres.
class flight_computer_test : public ::testing::Test {
protected:
  // One projected world is built for the whole suite and shared by every test. It is deleted once
  // the suite ends.
  static void SetUpTestSuite() { world_ = projected_small_world(); }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  // The fix history is allocated to fix_history_size, and the flight plan is emptied by setting
  // nb_wp and wzcount to zero before fresh_run.
  void SetUp() override {
    ASSERT_TRUE(quenthaler_mod::ppsec.allocate(fix_history_size));
    rd_fpl_0.nb_wp = 0;
    rd_fpl_wz2.wzcount = 0;
    fresh_run();
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(out.c_str(), stderr); // the failures were captured with the trace
    // The summary test installs a lambda writing to this file's globals, so the hook is removed
    // after each test.
    set_add_c_msg_hook(nullptr);
  }

  // fix builds an NMEA chunk for a landscape position through the world's projection. Rows 0, 1
  // and 3 of ppsec hold time, x and altitude, and columns count from 1.
  static std::string fix(long t, double x, double y, double z) { return fix_chunk(*world_, t, x, y, z); }
  static float hx(int j) { return quenthaler_mod::ppsec(1, j); }
  static float ht(int j) { return quenthaler_mod::ppsec(0, j); }

  static temp_world* world_;
  message_capture messages_;
};
temp_world* flight_computer_test::world_ = nullptr;

// A lone LXWP0 stores nothing and leaves the clock alone. A lone GPRMC only sets the clock: 13 h
// 30 min gives heure 13.5, while the history, the trajectory and the start flag stay as they were.
TEST_F(flight_computer_test, EachSentenceAloneChangesOnlyWhatItMay) {
  relsh001.heure = 12.0f;
  my_nmea(lxwp0(1000).c_str());
  EXPECT_EQ(loca02.ntot, 0);
  EXPECT_FLOAT_EQ(relsh001.heure, 12.0f);
  EXPECT_FALSE(my_task.condor_started);

  double lat = 0, lon = 0;
  demo_latlon(world_->options().landscape, 30000, 20000, lat, lon);
  my_nmea(gprmc(13 * 3600 + 1800, lat, lon).c_str());
  EXPECT_FLOAT_EQ(relsh001.heure, 13.5f);
  EXPECT_EQ(loca02.ntot, 0);
  EXPECT_EQ(ntrj, 0);
  EXPECT_FALSE(my_task.condor_started);
}

// When two complete fixes come in one chunk, only the first, at 100 s, is stored.
TEST_F(flight_computer_test, TheFirstOfTwoSentencesOfAKindCounts) {
  my_nmea((fix(100, 30000, 20000, 900) + fix(105, 31000, 21000, 800)).c_str());
  ASSERT_EQ(loca02.ntot, 1);
  EXPECT_EQ(ht(1), 100.0f);
  EXPECT_NEAR(hx(1), 30000.0f, 3.0f); // minutes to three decimals
  EXPECT_EQ(quenthaler_mod::ppsec(3, 1), 900.0f);
  EXPECT_TRUE(my_task.condor_started);
  EXPECT_EQ(ntrj, 1);
}

// The debug trace of a chunk names the length of what it prints, control
// bytes escaped, so a reader of the log takes every sentence of the chunk.
TEST_F(flight_computer_test, TheChunkTraceCountsTheTextItPrints) {
  // The text captured since SetUp is set aside, so the next capture holds only this call's trace.
  // It is then written back and capture resumes for TearDown.
  quendbg00.qdbg_l_0 = true;
  const std::string chunk = fix(100, 30000, 20000, 900) + "\r\n" + fix(101, 30010, 20000, 900) + "\r\n";
  const std::string before = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  my_nmea(chunk.c_str());
  const std::string out = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  std::fputs(before.c_str(), stdout);
  quendbg00.qdbg_l_0 = false;
  const std::string tag = "MY_NMEA ";
  const std::size_t at = out.find(tag);
  ASSERT_NE(at, std::string::npos) << out;
  // The count follows "MY_NMEA ", the printed text starts one byte after it, and it runs to the
  // newline.
  std::size_t used = 0;
  const unsigned long count = std::stoul(out.substr(at + tag.size()), &used);
  const std::size_t text = at + tag.size() + used + 1;
  const std::size_t end = out.find('\n', text);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(count, end - text) << out.substr(at, end - at);
  EXPECT_EQ(out.substr(text, end - text).find('\r'), std::string::npos) << "control bytes escaped";
}

// The run stores maxtrj + 1 fixes. After the first one, tp_n[1] is set to 5 and tp_n[2] to 0. The
// shift drops the fix at t 1, so 5 becomes 4 while 0 is left as it is.
TEST_F(flight_computer_test, Fix1801DropsTheOldestAndStoredIndicesFollow) {
  for (long t = 1; t <= maxtrj + 1; ++t) {
    my_nmea(fix(t, 30000 + 10.0 * t, 20000, 900).c_str());
    if (t == 1) task_progress.tp_n[1] = 5, task_progress.tp_n[2] = 0;
  }
  EXPECT_EQ(loca02.ntot, maxtrj);
  EXPECT_EQ(ht(1), 2.0f);
  EXPECT_EQ(ht(maxtrj), float(maxtrj + 1));
  EXPECT_EQ(task_progress.tp_n[1], 4) << "a stored fix index points at the same fix after the shift";
  EXPECT_EQ(task_progress.tp_n[2], 0);
}

TEST_F(flight_computer_test, HistoryRulesForJumpsAndTimes) {
  struct step {
    float t, x;
  };
  struct history_case {
    const char* what;
    std::vector<step> fixes;
    int ntot;
    float last_t, last_x;
  };
  // Between the rows "300 m in 2 s" and "301 m in 2 s", the jump limit lies between those two
  // distances. An older time cuts the history back to the fixes before it: two remain, the last at
  // 11 s.
  const history_case cases[] = {
      {"a 301 m jump in 2 s after two fixes is extrapolated", {{10, 30000}, {11, 30030}, {13, 30331}}, 3, 13, 30060},
      {"a 301 m jump in 2 s after one fix replaces it", {{10, 30000}, {12, 30301}}, 1, 12, 30301},
      {"a wild first fix gives way to the flight", {{10, 0}, {11, 30000}, {12, 30030}, {13, 30060}}, 3, 13, 30060},
      {"two fixes away together are still extrapolated",
       {{10, 30000}, {11, 30030}, {12, 30060}, {13, 35000}, {14, 35030}}, 5, 14, 30120},
      {"three fixes away together are the new place",
       {{10, 30000}, {11, 30030}, {12, 30060}, {13, 35000}, {14, 35030}, {15, 35060}, {16, 35090}}, 7, 16, 35090},
      {"three wild fixes that disagree stay extrapolated",
       {{10, 30000}, {11, 30030}, {12, 30060}, {13, 35000}, {14, 45000}, {15, 55000}}, 6, 15, 30150},
      {"300 m in 2 s is no jump", {{10, 30000}, {11, 30030}, {13, 30330}}, 3, 13, 30330},
      {"an equal time overwrites the newest", {{10, 30000}, {11, 30030}, {11, 30050}}, 2, 11, 30050},
      {"an older fix shortens the history", {{10, 30000}, {11, 30030}, {12, 30060}, {10, 30500}}, 2, 11, 30030},
  };
  for (const history_case& c : cases) {
    loca02.ntot = 0;
    for (const step& s : c.fixes) {
      store_fix(s.t, s.x, 20000.0f, 900.0f);
      check_fix_jump(s.t);
    }
    ASSERT_EQ(loca02.ntot, c.ntot) << c.what;
    EXPECT_EQ(ht(c.ntot), c.last_t) << c.what;
    EXPECT_EQ(hx(c.ntot), c.last_x) << c.what;
  }
  // The new place's fixes stand in their columns as they came.
  loca02.ntot = 0;
  for (const step& s : {step{10, 30000}, step{11, 30030}, step{12, 30060}, step{13, 35000}, step{14, 35030}}) {
    store_fix(s.t, s.x, 20000.0f, 900.0f);
    check_fix_jump(s.t);
  }
  store_fix(15, 35060, 20000.0f, 880.0f);
  EXPECT_EQ(check_fix_jump(15), fix_check::moved);
  EXPECT_EQ(std::vector<float>({hx(4), hx(5), hx(6)}), std::vector<float>({35000, 35030, 35060}));
  EXPECT_EQ(quenthaler_mod::ppsec(3, 6), 880.0f) << "the altitude as it came";
  // The same through the serial text, to the resolution of its minutes.
  fresh_run();
  for (const step& s : {step{10, 30000}, step{11, 30030}, step{13, 30400}})
    my_nmea(fix(long(s.t), s.x, 20000, 900).c_str());
  ASSERT_EQ(loca02.ntot, 3);
  EXPECT_NEAR(hx(3), 30060.0f, 3.0f);
}

// Each unreadable chunk must log its text exactly once and leave the history empty.
TEST_F(flight_computer_test, UnreadableFixesAreLoggedAndChangeNothing) {
  double lat = 0, lon = 0;
  demo_latlon(world_->options().landscape, 30000, 20000, lat, lon);
  const std::string good = gprmc(100, lat, lon);
  struct failure {
    std::string chunk, text;
  };
  const failure cases[] = {
      {"$GPRMC,1a0000.00,A,4510.000,N,00900.000,E,1,1,1,,,A*00\r\n" + lxwp0(900),
       "$GPRMC error reading time: 1a0000.00"}, // the log breaks the line at the slash
      {good + "$LXWP0,Y,120.0,high,-1.0*00\r\n", "MY_NMEA-$LXWP0 error reading altitude: high"},
      {"$GPRMC,120000.00,A,north,N,00900.000,E,1,1,1,,,A*00\r\n" + lxwp0(900),
       "MY_NMEA-$GPRMC decode lat_lon error : northN 00900.000E"},
  };
  for (const failure& c : cases) {
    my_nmea(c.chunk.c_str());
    EXPECT_EQ(messages_.logged(c.text), 1) << c.text;
    EXPECT_EQ(loca02.ntot, 0) << c.text;
  }
  // Clearing utm001.initialized makes the latitude-longitude conversion fail. It is set again
  // straight after the call.
  utm001.initialized = false;
  my_nmea((good + lxwp0(900)).c_str());
  utm001.initialized = true;
  EXPECT_EQ(messages_.logged("MY_NMEA-$GPRMC convert lat-lon error: "), 1);
  EXPECT_EQ(loca02.ntot, 0);
  EXPECT_EQ(ntrj, 0);
}

// Serial noise never picks a log level: before, a chunk starting "{F}" ended
// the map and "{E}" or "{W}" wrote error-log entries.
TEST_F(flight_computer_test, SerialNoiseNeverChoosesALogLevel) {
  // Each level prefix is tried with a broken GPRMC. No error log may appear and no "+ " banner.
  // The chunk is logged once, with the carriage return escaped as \x0D and the newline breaking
  // the line.
  for (const char* level : {"{F}", "{E}", "{W}", "{I}"}) {
    for (const std::string tail : {"$GPRMC,ab", "$GPRMC,1a/00\r00\nCREATE x.log\r\n"}) {
      my_nmea((level + tail).c_str());
      EXPECT_EQ(loca02.ntot, 0);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(messages_.folder().at("Logs/ErrorLog.txt")));
  EXPECT_EQ(messages_.logged("+ "), 0) << messages_.run_log(); // no banner
  EXPECT_EQ(messages_.logged("NMEA chunk:\n {F}$GPRMC,1a/00\\x0D00\n CREATE x.log\n"), 1) << messages_.run_log();
}

// Filled by the add-c-msg hook that the summary test installs.
std::string summary_sent;
int summaries = 0;

// What the track and the barogram draw: no wild fix, wherever it comes.
TEST_F(flight_computer_test, AWildFixLeavesNoLongSegmentInTheTrack) {
  struct wild_case {
    const char* what;
    long wild_t; // the fix 150 km east
  };
  // A fix 150 km east comes either mid-flight or first. Every drawn segment must stay within 150 m
  // per second of its time gap, and the altitude within 2 m of 900 - t.
  for (const wild_case& c : {wild_case{"in the middle of the flight", 6}, wild_case{"the first fix", 1}}) {
    SCOPED_TRACE(c.what);
    fresh_run();
    ntrj = 0;
    for (long t = 1; t <= 10; ++t) {
      const double east = t == c.wild_t ? 150000.0 : 0.0;
      my_nmea(fix(t, 30000 + 30.0 * t + east, 20000, 900 - 1.0 * t).c_str());
    }
    ASSERT_GE(ntrj, 9);
    for (int i = 1; i < ntrj; ++i) {
      const trajectory_point& a = pptrj[static_cast<std::size_t>(i - 1)];
      const trajectory_point& b = pptrj[static_cast<std::size_t>(i)];
      const float lim = 150.0f * (b[trj_time] - a[trj_time]);
      EXPECT_LE(std::fabs(b[trj_x] - a[trj_x]), lim) << "segment " << i << " at " << b[trj_time] << " s";
      EXPECT_LE(std::fabs(b[trj_y] - a[trj_y]), lim) << "segment " << i;
      EXPECT_NEAR(b[trj_z], 900.0f - b[trj_time], 2.0f) << "the barogram keeps the glide, point " << i;
    }
  }
}

// Four good fixes send the summary line once, matching summary_line(). The airspace distances stay
// at -4.0e7, the value the live-values test also expects.
TEST_F(flight_computer_test, FirstFixSendsTheSummaryOnceAndNoAirspaceShows) {
  summaries = 0;
  set_add_c_msg_hook([](std::string_view line, std::string_view, std::string_view) {
    ++summaries;
    summary_sent = line;
  });
  for (long t = 1; t <= 4; ++t) my_nmea(fix(t, 30000 + 30.0 * t, 20000, 900).c_str());
  EXPECT_EQ(summaries, 1);
  EXPECT_EQ(summary_sent, summary_line());
  EXPECT_EQ(AS_hdist, -4.0e7f);
  EXPECT_EQ(AS_vdist, -4.0e7f);
  EXPECT_EQ(ntrj, 4);
}

} // namespace
