#include "reach/reach_compute.h"
#include "reach/reach_driver.h"
#include "reach/reach_refine.h"
#include "reach/reach_results.h"
#include "reach/slope_escape.h"
#include "reach/straight_glide.h"
#include "settings/settings_records.h"
#include "state/display_globals.h"
#include "state/reach_display.h"
#include "terrain/ground_height.h"
#include "terrain/reach_guard.h"
#include "platform/proc/processes.h"
#include "tests/fixtures/message_capture.h"
#include "tests/terrain/terrain_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>
#include <functional>
#include <thread>

namespace {

// Calm air, glide ratio 40, clearance 150 m, one grid step.
reach_snapshot calm(int n, float x_land, float y, float z) {
  reach_snapshot s;
  s.n1 = s.n2 = n;
  s.x0 = s.x_glider = trn001.x_scn_mx - x_land, s.y0 = s.y_glider = y, s.z0 = z;
  s.wind.fcalc_inv = 1.0f / 40.0f;
  s.min_gri = s.max_gri = 1;
  s.qnav = false;
  return s;
}

reach_result run(const reach_snapshot& s) {
  reach_result r;
  reach_run_begin();
  EXPECT_EQ(run_live_reach(s, r), reach_status::done);
  reach_run_end();
  return r;
}

class Reach : public ::testing::Test {
protected:
  void SetUp() override {
    reach_driver = reach_driver_state{};
    reset_reach_display();
  }
  // A cancel stays raised until the next run starts; the tests that call the
  // computation directly start none, so no test leaves one behind.
  void TearDown() override { const reach_run_scope next_run; }
};

TEST_F(Reach, FlatCalmDiscHasTheGlideRadius) {
  terrain_test::flat_window(300, 300, 0.0f);
  const float cx = 150 * 90 - 45, cy = 150 * 90 - 45;
  const reach_result r = run(calm(301, cx, cy, 500.0f));
  const float radius = (500.0f - 150.0f) * 40.0f;
  int reached = 0;
  for (int jj = 1; jj <= r.n2; ++jj)
    for (int ii = 1; ii <= r.n1; ++ii) {
      const std::size_t k = static_cast<std::size_t>(ii - 1) + static_cast<std::size_t>(jj - 1) * r.n1;
      const float x = trn001.x_scn_mx - r.grid.ppp[3 * k], y = r.grid.ppp[3 * k + 1];
      const float d = std::hypot(x - cx, y - cy);
      if (r.grid.n[k] > 0) {
        ++reached;
        ASSERT_LE(d, radius + 90.0f);
      } else if (d < radius - 90.0f && ii + r.rch001.irch_1 - 1 >= 1 && jj + r.rch001.jrch_1 - 1 >= 1) {
        ADD_FAILURE() << "unreached at " << d << " state " << r.grid.n[k] << " cell " << ii << " " << jj << " z " << r.grid.ppp[3 * k + 2];
        return;
      }
    }
  EXPECT_GT(reached, 70000);
  EXPECT_NEAR(r.lim[4], radius, 90.0f);
}

// A north-south wall 1 km long, 4 km east of the start.
void ridge_world() {
  terrain_test::window(200, 200,
                       [](int i, int j) { return (i >= 55 && i <= 56 && j >= 95 && j <= 105) ? 3000.0f : 0.0f; });
}

TEST_F(Reach, RidgeIsPassedAroundItsEnds) {
  ridge_world();
  const float cx = 100 * 90 - 45, cy = 100 * 90 - 45;
  reach_snapshot s = calm(121, cx, cy, 1500.0f);
  const reach_result r = run(s);
  // Behind the wall, on the line from the start: no straight glide gets there.
  const int i_behind = 52, j_behind = 100;
  const int ii = i_behind - r.rch001.irch_1 + 1, jj = j_behind - r.rch001.jrch_1 + 1;
  const std::size_t k = static_cast<std::size_t>(ii - 1) + static_cast<std::size_t>(jj - 1) * r.n1;
  EXPECT_EQ(r.grid.n[k], rch_confirmed);
  EXPECT_GT(r.grid.lc[k], 0);
  EXPECT_GT(r.grid.ppp[3 * k + 2], 150.0f);

  // The same run on four threads gives the same grid.
  s.num_threads = 4;
  const reach_result r4 = run(s);
  EXPECT_EQ(r.grid.ppp, r4.grid.ppp);
  EXPECT_EQ(r.grid.n, r4.grid.n);
  EXPECT_EQ(r.grid.lc, r4.grid.lc);
}

// A call 1 and a neighbour pass in which one cell, marked reached through a
// neighbour 100 m over the ground (below the clearance of 150 m), fails the
// check: a corner of the window, beyond the glide, that no neighbour can
// improve. Returns the cell's state and altitude after the pass.
std::pair<int, float> force_withdrawal(int& ii, int& jj, int& i) {
  terrain_test::flat_window(200, 200, 0.0f);
  reach_snapshot s = calm(161, 100 * 90 - 45, 100 * 90 - 45, 400.0f);
  s.infile = "flight.fpl  ";
  reach_arrays a;
  EXPECT_TRUE(a.create(161, 161));
  reach_run rr(s, a.view(161, 161));
  int nex = nex_first_call;
  get_reach_p(rr, nex, 1, s.x0, s.y0, s.z0, s.t0, 0);
  ii = rr.ical_min, jj = rr.jcal_min, i = ii + rr.rch001.irch_1 - 1;
  EXPECT_EQ(rr.g.state(ii, jj), rch_not_candidate);
  rr.g.state(ii, jj) = rch_neighbour;
  rr.g.z(ii, jj) = 100.0f;
  rr.g.pred(ii, jj) = 81 + 80 * 161; // grid cell (81, 81)
  nex = 0;
  get_reach_p(rr, nex, 1, s.x0, s.y0, s.z0, s.t0, 0);
  EXPECT_FALSE(rr.cancelled);
  return {rr.g.state(ii, jj), rr.g.z(ii, jj)};
}

std::vector<std::filesystem::path> reports_in(const std::filesystem::path& logs) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(logs, ec))
    if (e.path().filename().string().rfind("QuenthalerBug_", 0) == 0) found.push_back(e.path());
  return found;
}

TEST_F(Reach, InconsistentCellIsWithdrawnAndReported) {
  message_capture capture;
  // The report goes to the Logs folder beside the program (%INST%).
  const std::filesystem::path exe = platform::own_executable();
  const std::filesystem::path logs = exe.parent_path() / "Logs";
  const bool had_logs = std::filesystem::exists(logs);
  int ii, jj, i;
  if (!had_logs) {
    // No folder for the report: a warning, and the run goes on.
    const auto [state, z] = force_withdrawal(ii, jj, i);
    EXPECT_EQ(state, rch_candidate);
    EXPECT_EQ(capture.logged("Reach consistency report not written"), 1);
    std::filesystem::create_directory(logs);
  }
  for (const auto& old : reports_in(logs)) std::filesystem::remove(old);
  const auto [state, z] = force_withdrawal(ii, jj, i);
  EXPECT_EQ(state, rch_candidate);
  EXPECT_EQ(z, rch_z_withdrawn);

  const std::vector<std::filesystem::path> reports = reports_in(logs);
  ASSERT_EQ(reports.size(), 1u);
  const std::string name = reports[0].filename().string(); // QuenthalerBug_yyyy_mm_dd_hh_mm_ss.txt
  EXPECT_EQ(name.size(), std::string("QuenthalerBug_2024_05_06_13_45_07.txt").size()) << name;
  std::ifstream in(reports[0]);
  std::string first, second, cell;
  std::getline(in, first);
  std::getline(in, second);
  std::getline(in, cell);
  in.close();
  EXPECT_EQ(first, "flight.fpl");
  std::istringstream fields(cell);
  int f_ii = 0, f_jj = 0, f_i = 0, f_j = 0, f_ip = 0, f_jp = 0;
  float x = 0, y = 0, dh = 0;
  fields >> f_ii >> f_jj >> f_i >> f_j >> x >> y >> dh >> f_ip >> f_jp;
  EXPECT_EQ(f_ii, ii);
  EXPECT_EQ(f_jj, jj);
  EXPECT_EQ(f_i, i);
  EXPECT_FLOAT_EQ(dh, 100.0f);
  EXPECT_EQ(f_ip, 81);
  EXPECT_EQ(f_jp, 81);
  std::filesystem::remove(reports[0]);
  if (!had_logs) std::filesystem::remove(logs);
}

TEST_F(Reach, RowChunksAndLimits) {
  const auto c = split_rows(1, 101, 4, 1);
  ASSERT_EQ(c.size(), 4u);
  const int rows[4] = {25, 25, 25, 26};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c[k].j2 - c[k].j1 + 1, rows[k]) << k;
  EXPECT_EQ(c[0].j1, 1);
  EXPECT_EQ(c[3].j2, 101);

  // An empty box becomes the whole grid; a box is shrunk onto the lattice.
  int imin = 1121, imax = 1, jmin = 1121, jmax = 1;
  adjust_limits(1121, 1121, 2000, 2000, 1, 1, 8, imin, imax, jmin, jmax);
  EXPECT_EQ(imin, 1);
  EXPECT_EQ(imax, 1121);
  imin = 3, imax = 20, jmin = 9, jmax = 17;
  adjust_limits(1121, 1121, 2000, 2000, 1, 1, 8, imin, imax, jmin, jmax);
  EXPECT_EQ(imin, 9);
  EXPECT_EQ(imax, 17);
  EXPECT_EQ(jmin, 9);
  EXPECT_EQ(jmax, 17);
}

TEST_F(Reach, FastFlightEastShiftsTheGridAhead) {
  terrain_test::flat_window(200, 200, 0.0f);
  const float x = 100 * 90 - 45, y = 100 * 90 - 45;
  reach_snapshot s = calm(1121, x, y, 300.0f);
  s.qdecentr = true;
  s.max_gri = 8;
  s.t0 = 100.0f;
  s.fixes.clear();
  s.fixes.push_back({});
  for (int k = 0; k <= 100; ++k) // due east (x falls) at 90 m/s
    s.fixes.push_back({static_cast<float>(k), x + 90.0f * (100 - k), y, 300.0f});
  reach_arrays a;
  ASSERT_TRUE(a.create(1121, 1121));
  reach_run rr(s, a.view(1121, 1121));
  int nex = nex_first_call;
  get_reach_p(rr, nex, 8, s.x0, s.y0, s.z0, s.t0, 0);
  EXPECT_EQ(100 - rr.rch001.irch_1 + 1, 841);
  EXPECT_EQ(100 - rr.rch001.jrch_1 + 1, 561);
  EXPECT_FLOAT_EQ(rr.xdcnt, 1.0f);
  EXPECT_FLOAT_EQ(rr.ydcnt, 0.0f);
}

TEST_F(Reach, DriverAdaptsTheStep) {
  terrain_test::flat_window(100, 100, 0.0f);
  reach_snapshot s = calm(41, 50 * 90 - 45, 50 * 90 - 45, 400.0f);
  s.min_gri = 1, s.max_gri = 8;
  struct step_case {
    float rchtim;
    int start, killed, want;
  };
  const step_case cases[] = {
      {0.0f, 2, 0, 8},  // first run
      {0.5f, 2, 1, 8},  // after a kill
      {0.2f, 4, 0, 2},  // fast: a step finer
      {0.2f, 1, 0, 1},  // already the finest
      {1.2f, 2, 0, 4},  // slow: a step coarser
      {1.2f, 8, 0, 8},  // already the coarsest
      {0.5f, 4, 0, 4},  // inside the band
  };
  for (const auto& c : cases) {
    reach_driver.rchtim = c.rchtim;
    reach_driver.start_gri = c.start;
    s.killed = c.killed;
    reach_result r = run(s);
    EXPECT_EQ(reach_driver.start_gri, c.want) << c.rchtim << " " << c.start;
    EXPECT_EQ(r.ngri, c.want);
    EXPECT_EQ(reach_calls_last_run(), 2);
  }
  // Refining: two calls per step down to the finest.
  s.qrefgri = true;
  s.killed = true;
  reach_result r = run(s);
  EXPECT_EQ(r.ngri, 1);
  EXPECT_EQ(reach_calls_last_run(), 8);
}

TEST_F(Reach, CancelLeavesNothingToPublish) {
  terrain_test::flat_window(100, 100, 0.0f);
  reach_snapshot s = calm(81, 50 * 90 - 45, 50 * 90 - 45, 400.0f);
  reach_result r;
  reach_run_begin();
  request_reach_cancel();
  EXPECT_EQ(run_live_reach(s, r), reach_status::cancelled);
  reach_run_end();
  EXPECT_EQ(ReachDone, 0);
}

// A cancel from another thread: the run starts at most one more lattice row
// per thread, whether it comes before the first row, during the candidate
// marking or during the direct glides.
TEST_F(Reach, CancelFromAnotherThreadEndsWithinALatticeRow) {
  constexpr int n = 1121, threads = 2;
  terrain_test::flat_window(n, n, 0.0f);
  reach_snapshot s = calm(n, 561 * 90 - 45, 561 * 90 - 45, 3000.0f);
  s.num_threads = threads;
  struct cancel_case {
    const char* when;
    long long rows_before_cancel; // -1: raised before the run starts
  };
  const cancel_case cases[] = {{"before the first row", -1}, {"in the candidate marking", 1}, {"in the direct glides", n + 20}};
  reach_result r;
  for (const cancel_case& c : cases) {
    SCOPED_TRACE(c.when);
    reach_driver = reach_driver_state{};
    const long long start = reach_rows_started();
    reach_run_begin();
    if (c.rows_before_cancel < 0) request_reach_cancel();
    reach_status status = reach_status::done;
    std::thread worker([&] { status = run_live_reach(s, r); });
    long long at_cancel = start;
    if (c.rows_before_cancel >= 0) {
      while (reach_rows_started() - start < c.rows_before_cancel) std::this_thread::yield();
      request_reach_cancel();
      at_cancel = reach_rows_started();
    }
    worker.join();
    reach_run_end();
    EXPECT_EQ(status, reach_status::cancelled);
    EXPECT_LE(reach_rows_started() - at_cancel, threads);
  }
}

TEST_F(Reach, ComputeRchReallocatesAfterASizeChange) {
  terrain_test::flat_window(100, 100, 0.0f);
  RcDim1 = RcDim2 = 41;
  RchGriMin = 1, RchGriMax = 2, max_pass = 1;
  reach_snapshot s = calm(41, 50 * 90 - 45, 50 * 90 - 45, 400.0f);
  Compute_Rch(s);
  EXPECT_EQ(ReachDone, 1);
  EXPECT_EQ(RchGri, 1);
  RcDim1 = RcDim2 = 61; // a configuration load
  Compute_Rch(s);
  EXPECT_EQ(ppp_rch.size(), 3u * 61 * 61);
  EXPECT_EQ(reachable_mod::l_connect.size(), 61u * 61);
  EXPECT_EQ(RcDim1_00, 61);
  // From 400 m at 1:40 the glide reaches 10 km with the clearance: every cell
  // of the 61-cell grid (30 cells of 90 m each way from the start). The
  // range is the grid's corner, 2700 sqrt 2 m away.
  EXPECT_NEAR(ppp_rch_lim[4], 3818.38f, 0.1f);
}

TEST_F(Reach, AGridOfNoSizeComputesNothing) {
  terrain_test::flat_window(100, 100, 0.0f);
  reach_snapshot s = calm(41, 50 * 90 - 45, 50 * 90 - 45, 400.0f);
  for (const auto& [d1, d2] : {std::pair{0, 0}, {0, 41}, {41, 2}, {-5, 41}}) {
    RcDim1 = d1, RcDim2 = d2, ReachDone = 0;
    Compute_Rch(s);
    EXPECT_EQ(ReachDone, 0) << d1 << " x " << d2;
    EXPECT_EQ(reach_runs_active(), 0);
  }
}

TEST_F(Reach, RefinementEdgeRules) {
  terrain_test::flat_window(20, 20, 0.0f);
  reach_snapshot s = calm(5, 0, 0, 1000.0f);
  reach_arrays a;
  ASSERT_TRUE(a.create(5, 5));
  reach_run rr(s, a.view(5, 5));
  rr.rch001.irch_1 = rr.rch001.jrch_1 = 1;
  reach_grid& g = rr.g;
  for (int jj = 1; jj <= 5; ++jj)
    for (int ii = 1; ii <= 5; ++ii) g.x(ii, jj) = trn001.x_scn_mx - (90.0f * ii - 45), g.y(ii, jj) = 90.0f * jj - 45;
  // 00 and 20 share their predecessor: the new cell takes their mean.
  g.state(1, 1) = g.state(3, 1) = 1;
  g.pred(1, 1) = g.pred(3, 1) = 0;
  g.z(1, 1) = 900, g.z(3, 1) = 700;
  // 02 and 22 reached, 22 not: no centre.
  g.state(1, 3) = 1, g.pred(1, 3) = 0, g.z(1, 3) = 500;
  int nex = 0;
  refine_reach(rr, nex, 1, 0, 0, 1000.0f);
  EXPECT_EQ(g.state(2, 1), rch_interpolated);
  EXPECT_FLOAT_EQ(g.z(2, 1), 800.0f);
  EXPECT_EQ(g.state(1, 2), rch_interpolated);
  EXPECT_NE(g.state(2, 2), rch_interpolated);
  EXPECT_EQ(nex, 2);
}

// Ties between the candidates of different predecessors: on an edge the
// other corner wins; at the centre they go in the order 00, 20, 22, 02.
TEST_F(Reach, RefinementTiesOnTheEdgeAndAtTheCentre) {
  terrain_test::flat_window(20, 20, 0.0f);
  reach_snapshot s = calm(5, 0, 0, 1000.0f);
  auto fresh_grid = [&](reach_arrays& a) {
    EXPECT_TRUE(a.create(5, 5));
    reach_grid g = a.view(5, 5);
    for (int jj = 1; jj <= 5; ++jj)
      for (int ii = 1; ii <= 5; ++ii) g.x(ii, jj) = trn001.x_scn_mx - (90.0f * ii - 45), g.y(ii, jj) = 90.0f * jj - 45;
    return g;
  };
  auto k = [](int ii, int jj) { return ii + (jj - 1) * 5; };
  {
    // 00 and 20 come from (1, 5) and (3, 5), as high and as far from the new cell.
    reach_arrays a;
    reach_grid g = fresh_grid(a);
    for (int ii : {1, 3}) g.state(ii, 5) = 1, g.z(ii, 5) = 900.0f, g.pred(ii, 5) = 0;
    g.state(1, 1) = g.state(3, 1) = 1;
    g.z(1, 1) = g.z(3, 1) = 800.0f;
    g.pred(1, 1) = k(1, 5), g.pred(3, 1) = k(3, 5);
    reach_run rr(s, g);
    rr.rch001.irch_1 = rr.rch001.jrch_1 = 1;
    int nex = 0;
    refine_reach(rr, nex, 1, 0, 0, 1000.0f);
    EXPECT_EQ(g.pred(2, 1), k(3, 5)) << "a tie on the edge goes to the other corner";
  }
  // Each corner comes from the opposite one, all as far from the centre: the
  // candidate of a corner is its opposite's altitude less the same loss.
  struct centre_case {
    const char* what;
    float z00, z20, z02, z22;
    int winner_i, winner_j; // the corner whose predecessor the centre takes
  };
  const centre_case cases[] = {
      {"all equal: 00", 800, 800, 800, 800, 1, 1},
      {"20 alone highest", 800, 800, 810, 800, 3, 1},
      {"00 and 20 equal and highest: 00", 800, 800, 810, 810, 1, 1},
      {"22 and 02 equal and highest: 22", 810, 810, 800, 800, 3, 3},
  };
  for (const centre_case& c : cases) {
    SCOPED_TRACE(c.what);
    reach_arrays a;
    reach_grid g = fresh_grid(a);
    const int corners[4][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}};
    const float z[4] = {c.z00, c.z20, c.z02, c.z22};
    for (int n = 0; n < 4; ++n) {
      const int ii = corners[n][0], jj = corners[n][1];
      g.state(ii, jj) = 1, g.z(ii, jj) = z[n];
      g.pred(ii, jj) = k(4 - ii, 4 - jj);
    }
    reach_run rr(s, g);
    rr.rch001.irch_1 = rr.rch001.jrch_1 = 1;
    int nex = 0;
    refine_reach(rr, nex, 1, 0, 0, 1000.0f);
    EXPECT_EQ(g.state(2, 2), rch_interpolated);
    EXPECT_EQ(g.pred(2, 2), g.pred(c.winner_i, c.winner_j));
  }
}

TEST_F(Reach, ResultsCodesAndStatisticsRow) {
  terrain_test::flat_window(100, 100, 0.0f);
  EXPECT_EQ(reach_stats_row(12.5f, 1500.0f, 0.0f, 2, 0.25f, false), "    12.5,  1500.0,     0.0,180,, 2.500E-01");
  EXPECT_EQ(reach_stats_row(12.5f, 1500.0f, 34000.0f, 8, 0.25f, true), "    12,5;  1500,0; 34000,0;720;;;; 2,500E-01");

  reach_snapshot s = calm(41, 50 * 90 - 45, 50 * 90 - 45, 400.0f);
  s.XPla = s.x0, s.YPla = s.y0, s.ZPla = 2000.0f, s.WGR = 40.0f;
  s.N_ArrHei = 2;
  s.landings = {
      {s.x0, s.y0 + 40000.0f, 500.0f, 0, true, "far"},      // 40 km, 1500 m below: -100500
      {s.x0 + 1e6f, s.y0, 0.0f, 0, true, "off terrain"},     // -1000000
  };
  reach_result r = run(s);
  EXPECT_FLOAT_EQ(r.apt_rch[2], apt_outside_terrain);
  // 40 km lies in the terrain only when the window holds it: make it so.
  terrain_test::flat_window(100, 600, 0.0f);
  r = run(s);
  EXPECT_FLOAT_EQ(r.apt_rch[1], apt_outside_reach);
  rch001_t win;
  win.irch_1 = win.jrch_1 = 1;
  win.irch_min = win.jrch_min = 1;
  win.irch_max = win.jrch_max = 600;
  std::array<float, max_landing_areas + 1> apt{};
  s.landings.resize(1);
  s.landings[0] = {trn001.x_scn_mx - 45.0f, 45.0f + 40000.0f, 500.0f, 0, true, "far"};
  s.XPla = trn001.x_scn_mx - 45.0f, s.YPla = 45.0f;
  reach_arrays big;
  ASSERT_TRUE(big.create(100, 600));
  reach_grid gb = big.view(100, 600);
  Reachable_Apts(s, gb, win, 1, apt);
  EXPECT_FLOAT_EQ(apt[1], -100500.0f);
  // Without a working glide ratio there is no estimate: the grid's value stays.
  for (float wgr : {0.0f, -40.0f}) {
    s.WGR = wgr;
    apt[1] = 1.0f;
    Reachable_Apts(s, gb, win, 1, apt);
    EXPECT_FLOAT_EQ(apt[1], rch_z_reset) << "WGR " << wgr;
  }
}

// Nothing reached: the extents stay at the glider's position (not at the
// reach start, the next turnpoint when the target is two ahead), the range
// and the row's D field are 0.
TEST_F(Reach, NothingReachedLeavesTheExtentsAtTheGlider) {
  terrain_test::flat_window(100, 100, 0.0f);
  reach_snapshot s = calm(41, 50 * 90 - 45, 50 * 90 - 45, 100.0f); // below the clearance
  s.x_glider = s.x0 + 900.0f, s.y_glider = s.y0 - 450.0f;
  static std::vector<std::string> rows;
  rows.clear();
  set_reach_stats_writer([](const std::string& row) { rows.push_back(row); });
  const reach_result r = run(s);
  set_reach_stats_writer(nullptr);
  const std::array<float, 6> want{s.x_glider, s.y_glider, s.x_glider, s.y_glider, 0.0f, 0.0f};
  EXPECT_EQ(r.lim, want);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(18, 8), "     0.0") << rows[0];
}

TEST_F(Reach, StraightGlideAndSlopeCases) {
  terrain_test::flat_window(100, 100, 100.0f);
  glide_settings gs;
  gs.wind.fcalc_inv = 1.0f / 40.0f;
  float x = 4000, y = 4000, z = 1000, zg, dhg;
  EXPECT_TRUE(ligne_droite(true, true, x, y, z, 4100, 4000, altitude::zp, zg, dhg, gs));
  EXPECT_FLOAT_EQ(x, 4100.0f); // one move to a target closer than 108 m
  EXPECT_NEAR(z, 1000.0f - 100.0f / 40.0f, 1e-3);
  x = -50000, y = 4000, z = 1000;
  EXPECT_FALSE(ligne_droite(true, true, x, y, z, 4000, 4000, altitude::zp, zg, dhg, gs));
  EXPECT_EQ(zg, z_outside_window);
  EXPECT_EQ(x, -50000.0f); // nothing written back
  // The arrival ramp when the safety height is below the clearance.
  gs.sfty_h = 50.0f;
  x = 4000, y = 4000, z = 100.0f + 150.0f + 500.0f / 40.0f + 5.0f;
  EXPECT_TRUE(ligne_droite(false, true, x, y, z, 4500, 4000, altitude::zp, zg, dhg, gs));
  // 100 m out, arriving 60 m over the target: only the ramp lets it through.
  for (const auto& [sfty_h, reached] : {std::pair{50.0f, true}, {300.0f, false}}) {
    gs.sfty_h = sfty_h;
    x = 4000, y = 4000, z = 100.0f + 60.0f + 100.0f / 40.0f;
    EXPECT_EQ(ligne_droite(false, true, x, y, z, 4100, 4000, altitude::zp, zg, dhg, gs), reached) << sfty_h;
  }
  gs.sfty_h = 300.0f;

  // A wall beyond the target: the steps of 90, 180, .. 450 m leave 250 m
  // at 1350 m, and the next step stops at the target instead of testing
  // the wall 290 m behind it.
  terrain_test::window(100, 100, [](int i, int) { return 90.0f * i - 45.0f >= 2700.0f ? 5000.0f : 100.0f; });
  x = 900, y = 4000, z = 2100;
  EXPECT_TRUE(ligne_droite(true, true, x, y, z, 2500, 4000, altitude::zp, zg, dhg, gs));
  EXPECT_FLOAT_EQ(x, 2500.0f);
  EXPECT_NEAR(dhg, 2000.0f - 1600.0f / 40.0f, 0.01f);
  terrain_test::flat_window(100, 100, 100.0f);

  float sx = 4000, sy = 4000, sz = 150, sdhg;
  int n;
  slope(sx, sy, sz, 150.0f, altitude::zp, sdhg, n, false, gs.wind);
  EXPECT_EQ(n, 1); // flat: no move
  EXPECT_EQ(sx, 4000.0f);
  // A long even slope: the escape stops 1000 m away.
  terrain_test::window(100, 100, [](int i, int) { return 10.0f * i; });
  sx = 4000, sy = 4000, sz = 400;
  slope(sx, sy, sz, 1000.0f, altitude::zp, sdhg, n, false, gs.wind);
  EXPECT_GT(std::hypot(sx - 4000, sy - 4000), 1000.0f);
  EXPECT_LT(sx, 4000.0f); // downhill is eastward, x falls
}

} // namespace
