// The fast forms of the reach against its plain forms: the direct glides that
// advance side by side against one glide at a time, and the neighbour pass
// (its neighbourhood look-over and its row wavefront on several threads)
// against the four sweeps of rech_vois in their order. Equal bit for bit.

#include "reach/direct_glides.h"
#include "reach/reach_compute.h"
#include "reach/terrain_sampler.h"
#include "terrain/ground_height.h"
#include "terrain/reach_guard.h"
#include "tests/terrain/terrain_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Hills, valleys and two walls, 180 x 180 cells of 90 m.
void rough_world() {
  terrain_test::window(180, 180, [](int i, int j) {
    const float h =
        400.0f + 300.0f * std::sin(0.21f * i) * std::cos(0.17f * j) + 200.0f * std::sin(0.05f * (i + 2 * j));
    const bool wall = (i >= 60 && i <= 62 && j >= 70 && j <= 110) || (j >= 120 && j <= 121 && i >= 80 && i <= 130);
    return wall ? 2600.0f : h;
  });
}

reach_snapshot windy_snapshot(int threads) {
  reach_snapshot s;
  s.n1 = s.n2 = 161;
  s.x0 = trn001.x_scn_mx - (90.0f * 90 - 20.0f), s.y0 = 90.0f * 90 - 70.0f, s.z0 = 1500.0f;
  s.qwind = true;
  s.wind.wnd = 12.0f, s.wind.cos_wd = 0.6f, s.wind.sin_wd = -0.8f;
  s.wind.exact_drift = true, s.wind.adjust_polar = false;
  s.wind.vtrans = 27.0f, s.wind.fcalc_inv = 1.0f / 38.0f;
  s.num_threads = threads;
  s.qnav = false;
  return s;
}

// The four sweeps and the check in their plain order, one cell at a time.
void plain_neighbour_pass(reach_run& run, int ngri) {
  neighbour_tables t;
  build_neighbour_tables(run, ngri, t);
  reach_grid& g = run.g;
  const int rows = (run.jcal_max - run.jcal_min) / ngri, cols = (run.ical_max - run.ical_min) / ngri;
  const bool rows_up[4] = {true, false, false, true}, cols_up[4] = {true, true, false, false};
  for (int s = 0; s < 4; ++s)
    for (int rj = 0; rj <= rows; ++rj) {
      const int jj = rows_up[s] ? run.jcal_min + rj * ngri : run.jcal_min + (rows - rj) * ngri;
      for (int ci = 0; ci <= cols; ++ci) {
        const int ii = cols_up[s] ? run.ical_min + ci * ngri : run.ical_min + (cols - ci) * ngri;
        if (g.state(ii, jj) == rch_candidate || g.state(ii, jj) == rch_neighbour)
          rech_vois(run, ii, jj, ii + run.rch001.irch_1 - 1, jj + run.rch001.jrch_1 - 1, ngri, 4, t);
      }
    }
  for (int jj = run.jcal_min; jj <= run.jcal_max; jj += ngri)
    for (int ii = run.ical_min; ii <= run.ical_max; ii += ngri) {
      if (g.state(ii, jj) != rch_neighbour) continue;
      const float ground = altitude::zp(ii + run.rch001.irch_1 - 1, jj + run.rch001.jrch_1 - 1);
      const bool clear = g.z(ii, jj) >= ground + run.in.sfty_g;
      g.state(ii, jj) = clear ? rch_confirmed : rch_candidate;
      if (!clear) g.z(ii, jj) = rch_z_withdrawn;
    }
}

// A run reading snapshot s with the state and a copy of the grid of from.
reach_run copy_of(const reach_snapshot& s, const reach_run& from, reach_arrays& a) {
  const std::size_t cells = static_cast<std::size_t>(from.g.n1) * static_cast<std::size_t>(from.g.n2);
  a.ppp.assign(from.g.ppp, from.g.ppp + 3 * cells);
  a.n.assign(from.g.n, from.g.n + cells);
  a.lc.assign(from.g.lc, from.g.lc + cells);
  reach_run r(s, a.view(from.g.n1, from.g.n2));
  r.rch001 = from.rch001, r.posi00 = from.posi00, r.rch003 = from.rch003;
  r.x00 = from.x00, r.y00 = from.y00, r.z00 = from.z00;
  r.ical_min = from.ical_min, r.ical_max = from.ical_max, r.jcal_min = from.jcal_min, r.jcal_max = from.jcal_max;
  r.nr1 = from.nr1, r.nex_tot = from.nex_tot, r.npa = from.npa;
  return r;
}

void expect_same_grid(const reach_grid& a, const reach_grid& b, const char* what) {
  const std::size_t cells = static_cast<std::size_t>(a.n1) * static_cast<std::size_t>(a.n2);
  int differ = 0;
  for (std::size_t k = 0; k < cells; ++k)
    differ += a.n[k] != b.n[k] || a.lc[k] != b.lc[k] || a.ppp[3 * k + 2] != b.ppp[3 * k + 2];
  EXPECT_EQ(differ, 0) << what;
}

TEST(ReachReference, SamplerIsTheGroundLookup) {
  rough_world();
  const terrain_sampler ground(altitude::zp);
  for (float x = -200.0f; x < 90.0f * 185; x += 37.3f)
    for (float y = -150.0f; y < 90.0f * 185; y += 411.7f)
      ASSERT_EQ(ground(x, y), z_ground_p(x, y, altitude::zp)) << x << " " << y;
}

TEST(ReachReference, GlidesSideBySideEqualOneAtATime) {
  rough_world();
  for (int ngri : {1, 2, 4}) {
    // Eight glides to a register where the processor allows it, four otherwise.
    wide_glide_lanes(ngri != 2);
    const reach_snapshot s = windy_snapshot(3);
    reach_arrays a;
    ASSERT_TRUE(a.create(s.n1, s.n2));
    reach_run run(s, a.view(s.n1, s.n2));
    const reach_run_scope active; // started as every run starts: no cancel left from before
    int nex = nex_first_call;
    get_reach_p(run, nex, ngri, s.x0, s.y0, s.z0, s.t0, 0);
    ASSERT_GT(nex, 1000);
    int direct = 0, failed = 0;
    for (int jj = run.jcal_min; jj <= run.jcal_max; jj += ngri)
      for (int ii = run.ical_min; ii <= run.ical_max; ii += ngri) {
        const int st = run.g.state(ii, jj);
        const float xt = trn001.x_scn_mx - run.g.x(ii, jj), yt = run.g.y(ii, jj);
        if (st < 0 || std::hypot(xt - run.x00, yt - run.y00) <= 90.0f) continue;
        float z = 0.0f;
        const bool reached = direct_glide(run, xt, yt, z);
        ASSERT_EQ(reached, st == rch_direct) << ii << " " << jj;
        if (reached) {
          ASSERT_EQ(z, run.g.z(ii, jj)) << ii << " " << jj;
        }
        (reached ? direct : failed) += 1;
      }
    EXPECT_EQ(direct, nex);
    EXPECT_GT(failed, 20) << "the walls and hills stop some glides";
  }
  wide_glide_lanes(true);
}

TEST(ReachReference, NeighbourPassEqualsThePlainSweepsOnAnyThreadCount) {
  rough_world();
  for (int ngri : {1, 2}) {
    const reach_snapshot s1 = windy_snapshot(1), s3 = windy_snapshot(3);
    reach_arrays a;
    ASSERT_TRUE(a.create(s1.n1, s1.n2));
    reach_run first(s1, a.view(s1.n1, s1.n2));
    const reach_run_scope active; // started as every run starts: no cancel left from before
    int nex = nex_first_call;
    get_reach_p(first, nex, ngri, s1.x0, s1.y0, s1.z0, s1.t0, 0);

    reach_arrays a_plain, a_one, a_three;
    reach_run plain = copy_of(s1, first, a_plain), one = copy_of(s1, first, a_one), three = copy_of(s3, first, a_three);
    plain_neighbour_pass(plain, ngri);
    int nex1 = 0, nex3 = 0;
    get_reach_p(one, nex1, ngri, s1.x0, s1.y0, s1.z0, s1.t0, 0);
    get_reach_p(three, nex3, ngri, s3.x0, s3.y0, s3.z0, s3.t0, 0);
    EXPECT_GT(nex1, 100) << "cells behind the walls come through neighbours";
    EXPECT_EQ(nex1, nex3);
    expect_same_grid(plain.g, one.g, "one thread");
    expect_same_grid(plain.g, three.g, "three threads");
  }
}

} // namespace
