// The timer tick's start-up stages, telemetry polling, simulator-stopped
// test and exits, on injected clocks, with the tick's outside steps replaced
// by doubles that record their calls.
#include "navigation/gui/frame.h"
#include "navigation/gui/stop_exit.h"
#include "navigation/gui/timer_tick.h"
#include "navigation/other_pilots.h"
#include "navigation/other_pilots_fetch.h"
#include "navigation/other_pilots_worker.h"
#include "navigation/tick_hooks.h"
#include "platform/clock/clock.h"
#include "platform/wkit/beep.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/other_pilots_display.h"
#include "state/reach_display.h"
#include "state/reach_statistics.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "support/elapsed.h"
#include "tests/fixtures/loopback_http_server.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the doubles answer and what they saw.
struct world_double {
  // The plan test's answer; it stays 0 until a test sets it to 1.
  int fpl_ready = 0;
  // Tests set 1 while the simulator flies and 0 once it stops.
  int condor = -1;      // condor_running's answer
  // 0 stands for no data on the serial port; the flying tests answer 100 bytes.
  int nmea_bytes = 0;   // read_NMEA's answer
  int allow_pda = 1;    // PDA after the set-up
  // The test that sets 101 expects ErrorStatus to read 101 afterwards.
  int setup_error = 0;  // set_error(this) in init_3 when not 0
  std::vector<std::string> calls;
  // Used to check that successive serial reads lie more than 0.4 s apart.
  std::vector<float> reads;  // elapsed seconds of each serial read
  // Only the UDP double counts here; it records no name in calls.
  int udp_reads = 0;
  int redisplays = 0;
  int reach_runs = 0;
};
// The doubles are capture-less lambdas held in a constexpr table, so they reach their answers and
// records through this global; SetUp replaces it with a fresh value before each test.
world_double w;

// Names go in call order, so tests can compare whole sequences as well as count them with
// calls_of.
void record(const char* what) { w.calls.emplace_back(what); }

// The entries follow the order of tick_steps_t: plan test, set-up, simulator test, the two later
// start-up stages, serial read and UDP read, the last answering 50 with zero airspeed.
constexpr tick_steps_t doubles{
    [] { record("fpl_ready"); return w.fpl_ready; },
    [] { record("setup"); PDA = w.allow_pda; },
    [] { record("condor"); return w.condor; },
    [] { record("init_2"); },
    [] { record("init_3"); if (w.setup_error) set_error(w.setup_error); },
    [] { record("nmea"); w.reads.push_back(elapsed_time()); return w.nmea_bytes; },
    [](int& airspeed) { airspeed = 0; ++w.udp_reads; return 50; },
};

class timer_tick_test : public ::testing::Test {
protected:
  void SetUp() override {
    // Clears the answers and records the previous test left in the global.
    w = world_double{};
    reset_startup_state();
    reset_display_globals();
    reset_timer_tick();
    reset_tick_hooks();
    // Installed after reset_tick_hooks, so the tick calls the doubles rather than the real steps.
    tick_steps = doubles;
    // Counts each redisplay the tick asks for.
    set_post_redisplay_hook([] { ++w.redisplays; });
    // A run starts as the worker's start rule says: position output on and
    // three trajectory points.
    set_start_reach_worker_hook([](int, float) {
      // No run while position output is off or fewer than three trajectory points exist; the
      // serial test sets ntrj to 5 to pass this.
      if (PDA == 0 || ntrj < 3) return false;
      ++w.reach_runs;
      return true;
    });
    // Keeps the reach worker from starting until a test or the tick leaves three points.
    ntrj = 0;
    nb_tp = 2;
    wall_ = platform::WallTime{2026, 5, 1, 12, 0, 0, 0};
    mono_ = 0;
    // Both fakes point at the fixture's own fields, so changing mono_ and wall_ is what moves time
    // for the code under test.
    platform::set_fake_monotonic_ns(&mono_);
    platform::set_fake_wall_time(&wall_);
    // Restarted after the fakes are in place, so the elapsed clocks count from monotonic 0.
    restart_elapsed_clocks();
    // Both clocks are read once at monotonic 0, before any tick.
    elapsed_time();
    elapsed_ms();
  }
  void TearDown() override {
    // The fakes go before the restart, so later tests begin on the real clocks.
    platform::set_fake_monotonic_ns(nullptr);
    platform::set_fake_wall_time(nullptr);
    restart_elapsed_clocks();
    reset_tick_steps();
    reset_tick_hooks();
    set_post_redisplay_hook(nullptr);
  }

  // The start values the display start gives.
  void start(bool wait_for_plan, int period_ms = 200) {
    // Waiting starts without a plan; not waiting starts as if the plan were already there.
    WaitForFPL = wait_for_plan ? 1 : 0;
    GotFPL = wait_for_plan ? 0 : 1;
    // For example, 200 ms gives 200000000 ns per tick.
    period_ns_ = static_cast<int64_t>(period_ms) * 1000000;
  }

  // One tick, then the clocks move on by one period.
  void tick() {
    // The callback runs before time moves, so the nth tick sees (n-1) periods elapsed: with 200 ms
    // ticks, 0, 0.2, 0.4 s and so on.
    timer_callback();
    mono_ += period_ns_;
    // The wall second follows whole monotonic seconds, for example 2 at 2.2 s; values past 59 are
    // left to the conversion.
    wall_.second = static_cast<int>(mono_ / 1000000000); // normalised by the conversion
  }
  void ticks_until(float seconds) {
    while (elapsed_time() < seconds - 1e-4f) tick();
  }
  int calls_of(const std::string& what) const {
    int n = 0;
    for (const auto& c : w.calls) n += c == what;
    return n;
  }
  // Copies WaitMsg so it can be compared as a string.
  std::string wait_line() const { return WaitMsg; }

  // Records message boxes and the run log, and answers dialogs from dialogs.txt in its folder, one
  // line per box in order.
  message_capture messages_;
  platform::WallTime wall_{};
  int64_t mono_ = 0;
  // Matches start's default of 200 ms.
  int64_t period_ns_ = 200000000;
};

TEST_F(timer_tick_test, WithoutWaitingTheSetUpAndTheSimulatorTestRunOnTheFirstTick) {
  start(false);
  tick();
  EXPECT_EQ(w.calls, (std::vector<std::string>{"setup", "condor"}));
  EXPECT_EQ(Initialized, 1);
  // Without waiting, the set-up leaves GotFPL at 2.
  EXPECT_EQ(GotFPL, 2);
  EXPECT_EQ(wait_line(), "Waiting for Condor ready: 0");
  // Tested again every 2.0 s, until it flies.
  ticks_until(6.0f);
  EXPECT_EQ(calls_of("condor"), 3); // at 0, 2.2 and 4.4 s
  w.condor = 1;
  ticks_until(7.0f);
  EXPECT_EQ(calls_of("init_2"), 1);
  EXPECT_EQ(calls_of("setup"), 1);
}

TEST_F(timer_tick_test, WaitingTestsThePlanEveryTwoSecondsAndSetsUpSixSecondsLater) {
  start(true);
  tick();
  EXPECT_EQ(w.calls, std::vector<std::string>{"fpl_ready"});
  EXPECT_EQ(wait_line(), "Waiting for Condor start: 0");
  ticks_until(4.5f);
  EXPECT_EQ(calls_of("fpl_ready"), 3); // 0, 2.2, 4.4 s
  EXPECT_EQ(wait_line(), "Waiting for Condor start: 4");
  w.fpl_ready = 1;
  // The plan tests ran at 0, 2.2, 4.4 and 6.6 s; the last one finds it.
  ticks_until(6.7f); // found at 6.6 s
  EXPECT_EQ(GotFPL, 1);
  EXPECT_EQ(calls_of("setup"), 0);
  // The tick at 12.6 s, 6.0 s after the plan was found, still does not set up; the one at 12.8 s
  // does.
  ticks_until(12.7f);
  EXPECT_EQ(calls_of("setup"), 0) << "not before 6.0 s after the plan was found";
  tick(); // 12.8 s
  EXPECT_EQ(calls_of("setup"), 1);
  EXPECT_EQ(calls_of("fpl_ready"), 4);
}

TEST_F(timer_tick_test, ASimulatorFlyingBeforeTheSetUpWaitsForIt) {
  start(true);
  w.fpl_ready = 1;
  w.condor = 1;
  ticks_until(10.0f);
  ASSERT_EQ(calls_of("setup"), 1);
  ASSERT_EQ(calls_of("init_2"), 1);
  // Compares positions in the call record: the set-up must come first.
  EXPECT_LT(std::find(w.calls.begin(), w.calls.end(), "setup"), std::find(w.calls.begin(), w.calls.end(), "init_2"))
      << "the serial step needs the set-up's PDA";
}

TEST_F(timer_tick_test, SerialAtMostEveryFourTenthsWhileForwardedUdpEveryTick) {
  // 50 ms ticks, so several ticks fall inside each 0.4 s serial gap.
  start(false, 50);
  w.condor = 1;
  IsUDP = IsFwdPort = 1;
  ticks_until(2.2f); // serial step at 0, UDP step after 2.0 s
  ASSERT_EQ(calls_of("init_3"), 1);
  const int udp_before = w.udp_reads;
  w.nmea_bytes = 100;
  ntrj = 5; // as the flight computer leaves it
  ticks_until(5.0f);
  ASSERT_GE(w.reads.size(), 6u);
  for (std::size_t i = 1; i < w.reads.size(); ++i) EXPECT_GT(w.reads[i] - w.reads[i - 1], 0.4f);
  // Ticks at 2.2, 2.25 up to 4.95 s: (4.95 - 2.2) / 0.05 + 1 = 56 UDP reads.
  EXPECT_EQ(w.udp_reads - udp_before, 56); // every 50 ms tick from 2.2 to 5.0 s
  EXPECT_EQ(GotNMEA, 1);
  EXPECT_GT(w.reach_runs, 0);
}

TEST_F(timer_tick_test, WaitTextsThroughTheStages) {
  start(false);
  w.condor = 1;
  tick();
  EXPECT_EQ(calls_of("init_2"), 1);
  ticks_until(2.1f);
  // The tick at 2.0 s does not yet run the third stage; the one at 2.2 s does.
  EXPECT_EQ(calls_of("init_3"), 0);
  tick();
  EXPECT_EQ(calls_of("init_3"), 1);
  ticks_until(3.5f);
  EXPECT_EQ(wait_line(), "Waiting for NMEA data: 1");
  EXPECT_EQ(status_line(), "Waiting for NMEA data: 1");
  // 21 bytes are enough for the tick to count NMEA data as arrived.
  w.nmea_bytes = 21;
  ticks_until(4.5f);
  EXPECT_EQ(GotNMEA, 1);
  EXPECT_EQ(wait_line(), "");
}

TEST_F(timer_tick_test, WithoutPositionOutputTheMapComesWithoutReach) {
  start(false);
  w.condor = 1;
  w.allow_pda = 0;
  // tp_pp is indexed by coordinate first: these set x, y and height of turnpoint 0, the take-off.
  tp_pp[0][0] = 1234.0f;
  tp_pp[1][0] = 5678.0f;
  tp_pp[2][0] = 220.0f;
  ticks_until(3.0f);
  EXPECT_EQ(GotNMEA, 1);
  EXPECT_EQ(calls_of("nmea"), 0);
  ticks_until(6.0f);
  EXPECT_EQ(ntrj, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pptrj[i][1], 1234.0f);
    EXPECT_EQ(pptrj[i][2], 5678.0f);
    // Trajectory rows hold x, y and height in columns 1 to 3.
    EXPECT_EQ(pptrj[i][3], 220.0f) << "the take-off, not past the turnpoint table";
  }
  EXPECT_EQ(XPla, 1234.0f) << "the views centre on the still glider";
  EXPECT_EQ(YPla, 5678.0f);
  EXPECT_EQ(w.reach_runs, 0);
  EXPECT_EQ(ShoRch, 0);
}

// Flying, then the simulator stops; StopWait decides.
class stop_wait_test : public timer_tick_test {
protected:
  void fly_then_stop(int stop_wait) {
    StopWait = stop_wait;
    // A stop is confirmed by question only for StopWait 0 or more.
    ConfirmStop = stop_wait >= 0 ? 1 : 0;
    start(false);
    w.condor = 1;
    w.nmea_bytes = 100;
    // Four seconds of flight and data, so CondorStarted is set before the stop.
    ticks_until(4.0f);
    ASSERT_EQ(CondorStarted, 1);
    w.condor = 0;
    w.nmea_bytes = 0;
  }
};

TEST_F(stop_wait_test, BelowMinusOneNeverTests) {
  fly_then_stop(-2);
  const int before = calls_of("condor");
  ticks_until(60.0f);
  EXPECT_EQ(calls_of("condor"), before);
}

TEST_F(stop_wait_test, MinusOneExitsAtOnceWithoutAQuestion) {
  fly_then_stop(-1);
  // EXPECT_EXIT runs the tick in a child process and checks its exit code.
  EXPECT_EXIT(tick(), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(messages_.boxes().empty());
}

TEST_F(stop_wait_test, ThirtyAsksThirtySecondsAfterTheStopAndCancelReArms) {
  fly_then_stop(30);
  messages_.folder().write("dialogs.txt", "cancel\n");
  // Data stopped at 4.0 s; no question through 33.8 s, one by 34.4 s, about 30 s later.
  ticks_until(33.8f);
  EXPECT_TRUE(messages_.boxes().empty());
  ticks_until(34.4f);
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_EQ(messages_.boxes()[0].text, "Condor has stopped\nDo you want to exit ?");
  EXPECT_EQ(CondorStarted, 0);
  // Data again, a stop again: asked at once, the stop time being kept.
  ticks_until(40.0f);
  EXPECT_EQ(messages_.boxes().size(), 1u) << "asked once while no data flows";
  w.condor = 1;
  w.nmea_bytes = 100;
  ticks_until(41.0f);
  ASSERT_EQ(CondorStarted, 1);
  w.condor = 0;
  w.nmea_bytes = 0;
  // The second stop is asked at once, and this answer exits.
  messages_.folder().write("dialogs.txt", "ok\n");
  EXPECT_EXIT(tick(), ::testing::ExitedWithCode(0), "");
}

TEST_F(timer_tick_test, AStartUpErrorEndsTheRunTenSecondsLaterWithTheFatalStatus) {
  platform::wkit::RecordingBeeper beeper;
  platform::wkit::set_beeper(&beeper);
  start(false);
  w.condor = 1;
  w.setup_error = 101;
  // The third stage runs after 2.0 s and raises the error there.
  ticks_until(2.5f);
  platform::wkit::set_beeper(nullptr);
  ASSERT_EQ(ErrorStatus, 101);
  ASSERT_EQ(beeper.tones.size(), 1u) << "the error beep";
  EXPECT_EQ(beeper.tones[0].frequency_hz, 880);
  EXPECT_EQ(beeper.tones[0].duration_ms, 500);
  EXPECT_EQ(status_line(), "UDP could not be intialised");
  EXPECT_EQ(std::string(TmpMsg), "UDP could not be intialised");
  // At 12.2 s the run still goes on; the exit with code 9 comes before 14.0 s.
  ticks_until(12.2f);
  EXPECT_EQ(WeAreClosing, 0);
  EXPECT_EXIT(ticks_until(14.0f), ::testing::ExitedWithCode(9), "");
}

TEST_F(timer_tick_test, AStopRequestIsCarriedOutByTheNextTickInOrder) {
  start(false);
  w.condor = 1;
  ticks_until(1.0f);
  messages_.folder().write("dialogs.txt", "cancel\nok\n");
  // The first request asks and takes the first answer, cancel.
  check_stop();
  tick();
  EXPECT_EQ(WeAreClosing, 0) << "Cancel keeps running";
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_EQ(messages_.boxes()[0].text, "Do you really want to stop ?");

  const std::filesystem::path before = std::filesystem::current_path();
  // Runs in the scratch folder, so the statistics file is made there; the old folder comes back
  // afterwards.
  std::filesystem::current_path(messages_.folder().path());
  ASSERT_TRUE(open_reach_statistics(false));
  append_reach_statistics("1,2,3");
  set_stop_workers_hook([](int timeout_ms) { log_message_f("workers stopped " + std::to_string(timeout_ms)); });
  KbdHookEnabled = 1;
  // With the second answer, ok, the request only sets the closing flags; the tick that follows
  // does the clean-up and exits.
  check_stop();
  EXPECT_EQ(WeAreClosing, 1);
  EXPECT_EQ(Closing, 1);
  EXPECT_EXIT(tick(), ::testing::ExitedWithCode(0), "");
  close_reach_statistics();
  std::filesystem::current_path(before);

  const std::string log = messages_.run_log();
  std::size_t at = 0;
  // Each line is searched from where the previous one was found, so the log must hold them in this
  // order.
  for (const char* line : {"Cleanup started", "Release Hook", "Close UDP", "Exit main loop", "workers stopped 2000",
                           "Exiting"}) {
    const std::size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " in order, in:\n" << log;
    at = found;
  }
  // The header is written when the file opens, followed by the appended row.
  EXPECT_EQ(testkit::ScratchFolder::read(messages_.folder().at(reach_statistics_file_name)),
            "t,Z,D,G,90m,180m,360m,720m\n1,2,3\n");
}

} // namespace

namespace {

// Other-pilots fetches through the real worker, each taking about a second
// of real time (some ticks): the next one starts no sooner than 10 s after
// the previous one ended, however long it took.
std::vector<float> cnb_starts, cnb_ends;  // elapsed s
// Wall seconds from CurrentTime, to check the 10 s gap in the program's own clock.
std::vector<long long> cnb_start_seconds, cnb_end_seconds; // wall s

TEST_F(timer_tick_test, OtherPilotsAreFetchedAgainNoSoonerThanTenSecondsAfterTheLastFetchEnded) {
  testkit::LoopbackHttpServer server;
  cnb_service.host = server.url("");
  // The server answers the query path that cnb_query_url builds under the loopback host.
  server.set(cnb_query_url().substr(server.url("").size()), {200, {}, "\n", static_cast<size_t>(-1), 150});
  cnb_list_path = messages_.folder().at("CUNIMB_TMP.xml");
  cnb_starts.clear();
  cnb_ends.clear();
  cnb_start_seconds.clear();
  cnb_end_seconds.clear();
  // The hooks wrap the real worker start and merge, recording when each fetch began.
  set_start_cnb_worker_hook([] {
    cnb_starts.push_back(elapsed_time());
    cnb_start_seconds.push_back(CurrentTime);
    start_cnb_worker();
  });
  set_merge_cnb_list_hook([] {
    const int before = ThreadCNBDone;
    merge_cnb_list();
    // A fetch is counted as ended only when ThreadCNBDone turns from 0 to non-zero, so each
    // completed fetch is recorded once.
    if (before == 0 && ThreadCNBDone != 0) {
      cnb_ends.push_back(elapsed_time());
      cnb_end_seconds.push_back(CurrentTime);
    }
  });
  Cunimb = 1;
  start(false);
  w.condor = 1;
  w.nmea_bytes = 100;
  while (elapsed_time() < 30.0f) {
    tick();
    // Real sleep gives the worker thread time, so a fetch spans several simulated ticks.
    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // the fetch spans ticks
  }
  // The worker is stopped before the records are checked.
  stop_cnb_worker(3000);
  ASSERT_GE(cnb_starts.size(), 3u);
  for (std::size_t i = 1; i < cnb_starts.size(); ++i) {
    ASSERT_GE(cnb_ends.size(), i);
    EXPECT_GT(cnb_ends[i - 1], cnb_starts[i - 1] + 0.3f) << "the fetch spanned ticks";
    // In wall seconds the next start comes exactly 10 s after the previous end.
    EXPECT_EQ(cnb_start_seconds[i] - cnb_end_seconds[i - 1], 10) << i;
    EXPECT_GT(cnb_starts[i] - cnb_ends[i - 1], 9.0f) << i;
  }
  EXPECT_EQ(server.requests().size(), cnb_starts.size());
  EXPECT_EQ(CnbError, 0);
  // Clears the other-pilots state and service so later tests start without it.
  reset_other_pilots();
  reset_cnb_service();
}

} // namespace
