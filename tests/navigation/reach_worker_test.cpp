#include "navigation/reach_worker.h"
#include "navigation/task_progress_records.h"

#include "display/draw_arrival_altitude.h"
#include "display/draw_markers.h"
#include "reach/wind_factor.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/record_resets.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_layer_inputs.h"
#include "state/map_view.h"
#include "state/map_inputs.h"
#include "state/reach_display.h"
#include "state/reach_worker_state.h"
#include "state/shared_mod.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "tests/fixtures/message_capture.h"
#include "tests/terrain/terrain_window.h"
#include "terrain/ground_height.h"
#include "terrain/reach_guard.h"
#include "tests/fixtures/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr int grid = 21; // reach grid cells per side, over window cells 1..21

float centre(int i) { return 90.0f * static_cast<float>(i) - 45.0f; }
float map_x(int i) { return trn001.x_scn_mx - centre(i); }

// What the stand-in computations saw and how they end.
std::atomic<bool> release_stuck{false};
std::atomic<int> computations{0};
reach_snapshot seen; // written by the worker before ThreadDone
bool reach_everything = true;
int unreached_from = 0; // columns from this one on stay unreached (0: none)

reach_status hand_grid(const reach_snapshot& in, reach_result& r) {
  seen = in;
  ++computations;
  r.n1 = in.n1, r.n2 = in.n2;
  r.grid.create(in.n1, in.n2);
  reach_grid g = r.grid.view(in.n1, in.n2);
  r.rch001.irch_1 = r.rch001.jrch_1 = 1;
  r.ngri = 1;
  for (int j = 1; j <= in.n2; ++j)
    for (int i = 1; i <= in.n1; ++i) {
      g.x(i, j) = map_x(i), g.y(i, j) = centre(j);
      if (reach_everything && !(unreached_from > 0 && i >= unreached_from))
        g.state(i, j) = rch_direct, g.z(i, j) = 500.0f, g.pred(i, j) = rch_from_start;
    }
  return reach_status::done;
}

reach_status until_cancelled(const reach_snapshot& in, reach_result&) {
  seen = in;
  ++computations;
  while (!reach_cancel_requested()) std::this_thread::sleep_for(std::chrono::microseconds(100));
  return reach_status::cancelled;
}

reach_status stuck(const reach_snapshot& in, reach_result&) {
  seen = in;
  ++computations;
  while (!release_stuck.load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
  return reach_status::cancelled;
}

bool wait_thread_done() {
  return testkit::wait_until([] { return ThreadDone.load() != 0; }, std::chrono::milliseconds(1));
}

class ReachWorker : public ::testing::Test {
protected:
  void SetUp() override {
    terrain_test::flat_window(64, 64, 0.0f);
    reset_reach_display();
    reset_reach_worker_state();
    reset_flight_display();
    RcDim1 = RcDim2 = grid;
    PDA = 1;
    TEZ = 0;
    quenth00.num_threads = 1;
    quenth00.min_gri = 1, quenth00.max_gri = 2;
    loca00.fcalc_inv = 1.0f / 40.0f;
    WGR = 40.0f;
    WindSpeed = 0.0f;
    // Calm air and no polar: every glide at the working ratio, whatever
    // flight an earlier test set up.
    wnd000 = wnd000_t{};
    gggpol = gggpol_t{};
    gggmas = gggmas_t{};
    init_wp(); // no turnpoint floors but the test's own: a flight set-up leaves its plan's
    opt_sect = 0;
    nb_tp = 0;
    reach_everything = true;
    unreached_from = 0;
    rd_fpl_4.finishminalt = 0.0f;
    release_stuck = false;
    computations = 0;
    set_reach_compute(hand_grid);
    // The glider flies east along row 10 at 1000 m, over cell 5 now.
    ntrj = 3;
    for (int k = 0; k < 3; ++k) pptrj[static_cast<std::size_t>(k)] = {float(k), map_x(5) - 40.0f * float(2 - k), centre(10), 1000.0f, 0.0f, 0.0f, 0.0f};
  }
  void TearDown() override {
    release_stuck = true;
    stop_reach_worker_bounded();
    set_reach_compute(nullptr);
  }
  // One whole run: start, end, publish.
  void fly_one(float ttt = 0.0f) {
    ASSERT_TRUE(start_reach_worker_if_due(21, ttt));
    ASSERT_TRUE(wait_thread_done());
    watch_reach_worker(ttt);
    ASSERT_TRUE(publish_reach_if_done());
  }
};

TEST_F(ReachWorker, TwentyBytesStartNoRunTwentyOneDo) {
  EXPECT_FALSE(start_reach_worker_if_due(20, 0.0f));
  EXPECT_EQ(computations.load(), 0);
  fly_one();
  EXPECT_EQ(computations.load(), 1);
  EXPECT_EQ(ReachDone, 1);
  EXPECT_EQ(Computed, 1);
  EXPECT_FLOAT_EQ(XRch, map_x(5));
  EXPECT_FLOAT_EQ(seen.x0, map_x(5));
  EXPECT_EQ(RchDbg, 2);
}

TEST_F(ReachWorker, TargetTwoAheadAndTheGliderHighStartsAtTheNextTurnpoint) {
  Next_WP = 2, Tgt_WP = 3;
  tp_pp_o[0][2] = map_x(12), tp_pp_o[1][2] = centre(14);
  ZTrg = 600.0f, z_NxtWP_LD = 800.0f;
  fly_one();
  EXPECT_FLOAT_EQ(seen.x0, map_x(12));
  EXPECT_FLOAT_EQ(seen.y0, centre(14));
  EXPECT_FLOAT_EQ(seen.z0, 800.0f);
  EXPECT_FLOAT_EQ(seen.x_glider, map_x(5)) << "the view extents start at the glider";
  EXPECT_FLOAT_EQ(seen.y_glider, centre(10));
  z_NxtWP_LD = 500.0f; // below the turnpoint's height: from the glider
  fly_one();
  EXPECT_FLOAT_EQ(seen.x0, map_x(5));
}

TEST_F(ReachWorker, RouteToTheTargetWithArrivalHeights) {
  Next_WP = Tgt_WP = 1, nb_tp = 3;
  dz_tp[2] = 100.0f;
  XTrg = map_x(15), YTrg = centre(10);
  fly_one();
  EXPECT_EQ(Next_TP_Reachable, 1);
  ASSERT_EQ(nman, 2);
  EXPECT_EQ(Is_WPman[1], 1);
  const float d = 90.0f * 10.0f;
  EXPECT_NEAR(z_TgtWP, 1000.0f - d / 40.0f, 0.1f);
  EXPECT_NEAR(dd_TgtWP, d, 0.1f);
  EXPECT_NEAR(z_FinWP, z_TgtWP - 100.0f, 0.01f);
  EXPECT_EQ(np_deg, 2);
  EXPECT_EQ(np_gnd, 12); // 900 m at 90 m: 11 steps and the end point
  EXPECT_FLOAT_EQ(zBf_Tgt, z_TgtWP);
  EXPECT_EQ(RchDeg, 1);
}

TEST_F(ReachWorker, WithoutARouteTheProfileIsAStraightGlideAtTheWorkingRatio) {
  reach_everything = false;
  Next_WP = Tgt_WP = 2, nb_tp = 5;
  XTrg = map_x(18), YTrg = centre(14);
  struct row {
    const char* what;
    float wind_kmh;
    bool wind_counts;
  };
  const row rows[] = {{"calm", 0.0f, false}, {"1.8 km/h is not above 0.5 m/s", 1.8f, false}, {"36 km/h", 36.0f, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    WindSpeed = r.wind_kmh;
    wnd000.wnd = r.wind_kmh / 3.6f, wnd000.cos_wd = 1.0f, wnd000.sin_wd = 0.0f;
    fly_one();
    EXPECT_EQ(Next_TP_Reachable, 0);
    ASSERT_EQ(nman, 2);
    const float dx = XTrg - XPla, dy = YTrg - YPla, d = std::hypot(dx, dy);
    const float f = r.wind_counts ? fmod_f(-dx / d, dy / d, current_glide_wind_inputs()).factor : 1.0f;
    if (r.wind_counts) {
      EXPECT_NE(f, 1.0f);
    }
    EXPECT_FLOAT_EQ(ppman[0][2], 1000.0f);
    EXPECT_NEAR(ppman[1][2], 1000.0f - f * d / 40.0f, 0.01f);
    EXPECT_EQ(Is_WPman[1], 1);
  }
  wnd000 = wnd000_t{};
}

TEST_F(ReachWorker, AimPointOnTheFinishInEveryRunOnAnInnerTurnpointOnlyWithoutARoute) {
  opt_sect = 1;
  Next_WP = Tgt_WP = 2;
  // The zone: five samples across row 10, the middle one nearest the glider.
  tp_sec_num[2] = 5;
  const int cells[5][2] = {{16, 12}, {15, 11}, {15, 10}, {15, 9}, {16, 8}};
  for (int k = 0; k < 5; ++k) tp_sec_pp[0][k][2] = map_x(cells[k][0]), tp_sec_pp[1][k][2] = centre(cells[k][1]);
  struct row {
    const char* what;
    int nb_tp;
    bool target_reached;
    float finish_min_alt;
    bool aim_runs, moved;
  };
  const row rows[] = {
      {"finish, target reached", 3, true, 0.0f, true, true},
      {"inner turnpoint, target reached", 5, true, 0.0f, false, false},
      {"inner turnpoint, no route to the target", 5, false, 0.0f, true, true},
      {"finish below its minimum altitude", 3, true, 2000.0f, true, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    nb_tp = r.nb_tp;
    unreached_from = r.target_reached ? 0 : 17;
    rd_fpl_4.finishminalt = r.finish_min_alt;
    XTrg = map_x(18), YTrg = centre(10);
    ::testing::internal::CaptureStdout();
    fly_one();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("optim_finish") != std::string::npos, r.aim_runs);
    EXPECT_EQ(XTrg != map_x(18), r.moved);
    EXPECT_EQ(Next_TP_Reachable, r.moved || (r.target_reached && !r.aim_runs) ? 1 : 0);
    if (r.moved) {
      // The walk between the neighbours of (15, 10) ends there.
      EXPECT_NEAR(XTrg, map_x(15), 1.0f);
      EXPECT_NEAR(YTrg, centre(10), 1.0f);
      EXPECT_EQ(tp_min_alt[1][2], 0.0f);
      EXPECT_FLOAT_EQ(ppman[static_cast<std::size_t>(nman - 1)][0], XTrg) << "the route ends at the aim point";
      XTrg = map_x(18);
      fly_one();
      EXPECT_NEAR(XTrg, map_x(15), 1.0f) << "and again in the next run";
    }
  }
}

TEST_F(ReachWorker, WatchdogCancelsALongRunAndTheNextStartsAfterTheKill) {
  message_capture messages;
  set_reach_compute(until_cancelled);
  ASSERT_TRUE(start_reach_worker_if_due(21, 100.0f));
  const int run = Thread1; // the runs are counted over the process
  EXPECT_FALSE(start_reach_worker_if_due(21, 101.0f)) << "one run at a time";
  watch_reach_worker(109.9f);
  EXPECT_EQ(ThreadDone.load(), 0);
  watch_reach_worker(110.5f);
  EXPECT_EQ(ThreadKilled, 1);
  // The cancelled run ends within a row; on a loaded machine that can take
  // longer than the watchdog's short join, and then it ends on its own.
  ASSERT_TRUE(wait_thread_done());
  EXPECT_EQ(Thread1, 0);
  EXPECT_NEAR(RchTim, 10.5f, 1e-3f);
  EXPECT_TRUE(publish_reach_if_done());
  EXPECT_EQ(ReachDone, 0) << "a cancelled run publishes nothing";
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_NE(messages.boxes()[0].text.find("Elapsed time = 10.5"), std::string::npos);
  EXPECT_NE(messages.boxes()[0].text.find("TerminateThread " + std::to_string(run)), std::string::npos);
  watch_reach_worker(111.0f);
  EXPECT_EQ(ThreadKilled, 0);
  set_reach_compute(hand_grid);
  fly_one(112.0f);
  EXPECT_TRUE(seen.killed) << "the run after a kill starts at the coarsest step";
  EXPECT_EQ(ReachDone, 1);
  fly_one(113.0f);
  EXPECT_FALSE(seen.killed);
  EXPECT_EQ(messages.boxes().size(), 1u);
}

TEST_F(ReachWorker, AStuckRunBlocksNewRunsWithoutHoldingTheTick) {
  message_capture messages;
  set_reach_compute(stuck);
  ASSERT_TRUE(start_reach_worker_if_due(21, 0.0f));
  // The run stays stuck until the test releases it below: every call here
  // returning at all shows the tick does not wait for it.
  watch_reach_worker(10.5f);
  EXPECT_FALSE(start_reach_worker_if_due(21, 11.0f));
  EXPECT_FALSE(publish_reach_if_done());
  watch_reach_worker(30.0f); // no second warning: the run was given up
  EXPECT_EQ(ThreadDone.load(), 0);
  EXPECT_EQ(reach_runs_active(), 1);
  EXPECT_EQ(messages.logged("TerminateThread Error"), 1);
  EXPECT_EQ(messages.boxes().size(), 1u);
  release_stuck = true;
  ASSERT_TRUE(wait_thread_done());
  EXPECT_TRUE(publish_reach_if_done());
  EXPECT_EQ(ReachDone, 0) << "the abandoned run publishes nothing";
  set_reach_compute(hand_grid);
  fly_one(31.0f);
  EXPECT_EQ(ReachDone, 1);
}

TEST_F(ReachWorker, ASetUpDuringARunCancelsItAndGoesOn) {
  message_capture messages;
  set_reach_compute(until_cancelled);
  ASSERT_TRUE(start_reach_worker_if_due(21, 0.0f));
  wait_until_no_reach_run("Flight set-up");
  EXPECT_EQ(reach_runs_active(), 0);
  ASSERT_TRUE(wait_thread_done());
  EXPECT_TRUE(publish_reach_if_done());
  EXPECT_EQ(ReachDone, 0);
  EXPECT_EQ(messages.logged("Flight set-up waited"), 1);
}

// The pilot's marker among the map's landing list gets its arrival height
// from the live run and from the recomputation, with no arrival heights
// asked for the landing areas; its label shows it.
TEST_F(ReachWorker, AMarkerGetsItsArrivalHeightFromBothDrivers) {
  set_reach_compute(nullptr);
  quenth00.min_gri = quenth00.max_gri = 1;
  quenth00.qdecentr = quenth00.qwind = false;
  RchGriMin = RchGriMax = 1, max_pass = 1;
  N_ArrHei = 0;
  ShoRch = 1;
  reset_landing_display();
  reset_map_layer_inputs();
  store_apt(2, 0, "Field A", map_x(8), centre(12), 0.0f, 0, 1);
  store_apt(2, 1, "Field B", map_x(9), centre(4), 0.0f, 1, 1);
  // South-west of the glider (cell 5, row 10), so the marker's own cell is
  // the lowest arrival of its square: a straight glide over the flat.
  ASSERT_TRUE(append_marker(map_x(2), centre(6), 0.0f, "M"));
  const float hand = 1000.0f - std::hypot(270.0f, 360.0f) / 40.0f;
  resol = 10.0f, xwMmin = ywMmin = 0.0f;
  NUnitAlt = 0;
  auto check = [&](const char* driver) {
    SCOPED_TRACE(driver);
    EXPECT_NEAR(apt_rch[3], hand, 0.1f);
    EXPECT_EQ(apt_rch[1], -7.0f) << "landing areas keep their value";
    EXPECT_EQ(apt_rch[2], -7.0f);
    const std::optional<number_label> label = plan_arrival(2);
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(label->text, std::to_string(static_cast<int>(hand + 0.5f)) + "m");
  };
  apt_rch.fill(-7.0f);
  fly_one();
  check("live run");
  apt_rch.fill(-7.0f);
  Compute_Rch(take_reach_snapshot(quenthaler_mod::ppsec, loca02.ntot));
  check("recomputation");
  reset_landing_display();
  reset_map_layer_inputs();
}

// Markers set while a run is under way were not in its snapshot: the run's
// publication gives them no height of another entry's.
TEST_F(ReachWorker, MarkersSetDuringARunGetNoHeightFromIt) {
  set_reach_compute(nullptr);
  quenth00.min_gri = quenth00.max_gri = 1;
  quenth00.qdecentr = quenth00.qwind = false;
  RchGriMin = RchGriMax = 1, max_pass = 1;
  N_ArrHei = 0;
  ShoRch = 1;
  reset_landing_display();
  reset_map_layer_inputs();
  resol = 10.0f, xwMmin = ywMmin = 0.0f;
  NUnitAlt = 0;
  ASSERT_TRUE(append_marker(map_x(2), centre(6), 0.0f, "M1"));
  fly_one();
  ASSERT_TRUE(plan_arrival(0).has_value()) << "a run computed the marker";
  apt_rch[2] = 350.0f; // the height of a marker removed earlier

  ASSERT_TRUE(start_reach_worker_if_due(21, 1.0f)); // its snapshot holds M1 only
  ASSERT_TRUE(wait_thread_done());
  remove_last_marker();
  ASSERT_TRUE(append_marker(map_x(12), centre(15), 0.0f, "M2")); // M1's entry, elsewhere
  ASSERT_TRUE(append_marker(map_x(14), centre(3), 0.0f, "M3"));  // a new entry
  watch_reach_worker(1.0f);
  ASSERT_TRUE(publish_reach_if_done());
  EXPECT_FALSE(plan_arrival(0).has_value()) << "M1's height on M2: " << plan_arrival(0)->text;
  EXPECT_FALSE(plan_arrival(1).has_value()) << "an old height on M3: " << plan_arrival(1)->text;

  fly_one(2.0f); // the next run computes both
  EXPECT_TRUE(plan_arrival(0).has_value());
  EXPECT_TRUE(plan_arrival(1).has_value());
  reset_landing_display();
  reset_map_layer_inputs();
}

// Many hand-overs with the real reach while the main thread reads what is
// published (the thread-checking build runs this one).
TEST_F(ReachWorker, HandOverCycles) {
  set_reach_compute(nullptr);
  XTrg = map_x(15), YTrg = centre(12);
  Next_WP = Tgt_WP = 1, nb_tp = 3;
  float sum = 0.0f;
  for (int cycle = 0; cycle < 50; ++cycle) {
    ASSERT_TRUE(start_reach_worker_if_due(21, float(cycle)));
    while (!publish_reach_if_done()) {
      sum += ppp_rch.empty() ? 0.0f : ppp_rch[0];
      sum += z_TgtWP + p2gnd[0][1] + static_cast<float>(nman + np_gnd);
      watch_reach_worker(float(cycle));
      std::this_thread::yield();
    }
    ASSERT_EQ(ReachDone, 1);
  }
  EXPECT_EQ(Next_TP_Reachable, 1);
  EXPECT_GT(z_TgtWP, 0.0f);
  EXPECT_TRUE(std::isfinite(sum));
}

} // namespace
