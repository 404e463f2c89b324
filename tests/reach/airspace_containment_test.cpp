// The reach's airspace: the winding-number test and the fast cell-index test
// (vertical limits, derogation zones with and without qfast, a zone the
// glider is in, the two sides of a crossed cell, a crossed cell without an
// edge) and the shortlist of the reach window.

#include "airspace/airspace_grid.h"
#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "reach/airspace_containment.h"
#include "reach/airspace_shortlist.h"
#include "reach/direct_glides.h"
#include "reach/reach_compute.h"
#include "settings/settings_records.h"
#include "support/geometry.h"
#include "terrain/altitude.h"
#include "terrain/terrain_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr float ground_m = 500.0f;

struct zone_spec {
  int cls;
  float floor, ceiling; // m MSL; -h: h metres above the ground
  std::vector<std::array<float, 2>> outline; // closed: the last point repeats the first
};

// Flat ground at 500 m, 120 x 120 cells of 90 m, and the zones with their
// cell index.
void airspace_world(const std::vector<zone_spec>& zones) {
  trn001 = trn001_t{};
  trn001.ni_00 = trn001.nj_00 = 120, trn001.i_00 = trn001.j_00 = 1;
  trn001.x_scn_mx = 90.0f * 120;
  altitude::zp.assign(120, 120, ground_m);
  release_airspace_mod();
  as0001 = as0001_t{};
  const int nz = static_cast<int>(zones.size());
  airspace_mod.as_nb.resize(nz);
  airspace_mod.as_act.assign(nz, 1);
  airspace_mod.as_in.assign(nz, 0);
  airspace_mod.as_is_derog.resize(nz);
  for (int z = 0; z < nz; ++z) {
    const zone_spec& s = zones[z];
    const int first = static_cast<int>(airspace_mod.as_pp.size() / 2);
    airspace_mod.as_nb[z] = {s.cls, first, static_cast<int>(s.outline.size())};
    airspace_mod.as_is_derog[z] = is_derogation_class(s.cls);
    auto& lim = as0001.as_lim[z];
    lim[lim_xmin] = lim[lim_ymin] = 1e9f, lim[lim_xmax] = lim[lim_ymax] = -1e9f;
    for (const auto& p : s.outline) {
      airspace_mod.as_pp.insert(airspace_mod.as_pp.end(), {p[0], p[1]});
      lim[lim_xmin] = std::min(lim[lim_xmin], p[0]), lim[lim_xmax] = std::max(lim[lim_xmax], p[0]);
      lim[lim_ymin] = std::min(lim[lim_ymin], p[1]), lim[lim_ymax] = std::max(lim[lim_ymax], p[1]);
    }
    lim[lim_floor] = s.floor, lim[lim_ceiling] = s.ceiling;
  }
  as0001.nb_zon = nz;
  ASSERT_TRUE(airspace_grid(nz));
}

std::vector<std::array<float, 2>> box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// C from 1000 to 3000 m; G over its north-east quarter; D from 300 m above
// the ground (800 m) to 2000 m over a triangle whose long side is x + y = 9000.
void three_zones() {
  airspace_world({{typ_c, 1000.0f, 3000.0f, box(2000, 2000, 4000, 4000)},
                  {typ_g, 0.0f, 3000.0f, box(3000, 3000, 5000, 5000)},
                  {typ_d, -300.0f, 2000.0f, {{6000, 1000}, {8000, 1000}, {6000, 3000}, {6000, 1000}}}});
}

rch003_t all_zones_listed() {
  rch003_t s;
  s.as_nb_shortlist = as0001.nb_zon;
  for (int n = 1; n <= as0001.nb_zon; ++n) s.as_shortlist[n] = n - 1;
  return s;
}

class ReachAirspace : public ::testing::Test {
protected:
  void TearDown() override {
    release_airspace_mod();
    as0001 = as0001_t{};
  }
};

TEST_F(ReachAirspace, BothTestsAnswerTheTable) {
  three_zones();
  const rch003_t shortlist = all_zones_listed();
  struct point_case {
    float x, y, z;
    bool qfast, free;
    const char* what;
  };
  const point_case cases[] = {
      {2500, 2500, 1500, false, false, "inside C"},
      {2500, 2500, 1000, false, false, "at C's floor"},
      {2500, 2500, 3000, false, false, "at C's ceiling"},
      {2500, 2500, 990, false, true, "below C's floor"},
      {2000, 2500, 1500, false, false, "on C's box edge"},
      {3500, 3500, 1500, false, true, "C and G without qfast: G lifts C"},
      {3500, 3500, 1500, true, false, "C and G with qfast: C blocks"},
      {4500, 4500, 1500, true, true, "G alone"},
      {6500, 1500, 790, false, true, "below the floor 300 m above ground"},
      {6500, 1500, 810, false, false, "above the floor 300 m above ground"},
      {7500, 2500, 1500, false, true, "in D's box, beyond its long side"},
      {9000, 9000, 1500, false, true, "outside every box"},
  };
  for (const auto& c : cases) {
    int k_wn, k_gr;
    EXPECT_EQ(check_as_wn(c.x, c.y, c.z, c.qfast, true, false, 0.0f, k_wn), c.free) << c.what;
    EXPECT_EQ(check_as_gr(c.x, c.y, c.z, c.qfast, k_gr, shortlist, airspace_mod.as_in.data()), c.free) << c.what;
    EXPECT_EQ(k_gr, k_typ_none) << c.what;
  }
  int k;
  check_as_wn(2500, 2500, 1500, false, true, false, 0.0f, k);
  EXPECT_EQ(k, 0) << "one zone: its index";

  // A zone the glider is in does not cut the reach; the polygon test still sees it.
  std::vector<std::uint8_t> in_c = {1, 0, 0};
  EXPECT_TRUE(check_as_gr(2500, 2500, 1500, false, k, shortlist, in_c.data()));
  EXPECT_FALSE(check_as_wn(2500, 2500, 1500, false, true, false, 0.0f, k));
  // An empty shortlist: free.
  EXPECT_TRUE(check_as_gr(2500, 2500, 1500, false, k, rch003_t{}, nullptr));
}

TEST_F(ReachAirspace, CrossedCellsFollowTheOutline) {
  three_zones();
  const rch003_t shortlist = all_zones_listed();
  const auto& lim = as0001.as_lim[2];
  const auto& dim = airspace_mod.as_gr_dim[2];
  auto cell_of = [&](float x, float y) -> as_grid_cell& {
    const int ic = std::clamp(static_cast<int>(lim[8] * (x - lim[lim_xmin])) + 1, 1, dim[1]);
    const int jc = std::clamp(static_cast<int>(lim[10] * (y - lim[lim_ymin])) + 1, 1, dim[2]);
    return airspace_mod.as_gr[static_cast<std::size_t>(dim[0]) + static_cast<std::size_t>(jc - 1) * dim[1] + ic];
  };
  // Points across the long side x + y = 9000, a metre apart.
  int crossed_in = 0, crossed_out = 0;
  for (float t = -40.0f; t <= 40.0f; t += 1.0f) {
    const float x = 7000.0f + t * 0.7071f, y = 2000.0f + t * 0.7071f;
    int k;
    const bool by_outline = check_as_wn(x, y, 1500, false, true, false, 0.0f, k);
    ASSERT_EQ(check_as_gr(x, y, 1500, false, k, shortlist, nullptr), by_outline) << t;
    if (cell_of(x, y).corner() > 0) (by_outline ? crossed_out : crossed_in) += 1;
  }
  EXPECT_GT(crossed_in, 0) << "points on the zone's side of a crossed cell";
  EXPECT_GT(crossed_out, 0) << "points beyond the edge in a crossed cell";

  // A crossed cell without an edge falls back to the outline.
  auto& cell = cell_of(6997.0f, 1998.0f);
  ASSERT_GT(cell.corner(), 0);
  cell = {cell.corner(), as_cell_no_edge};
  int k;
  EXPECT_FALSE(check_as_gr(6997.0f, 1998.0f, 1500, false, k, shortlist, nullptr));
  EXPECT_TRUE(check_as_gr(7003.0f, 2002.0f, 1500, false, k, shortlist, nullptr));
}

TEST_F(ReachAirspace, GlidesKeepOutOfZonesAlikeOnEveryPath) {
  three_zones();
  // Start south-west of the zones at 1600 m: C (from 1000 m) and the D
  // triangle (from 800 m) cut glides, G lifts C where they overlap.
  reach_snapshot s;
  s.n1 = s.n2 = 101;
  s.x0 = trn001.x_scn_mx - 1000.0f, s.y0 = 1500.0f, s.z0 = 1600.0f;
  s.wind.fcalc_inv = 1.0f / 40.0f;
  s.qnav = true; // builds the shortlist
  s.qcheckas_trj = true;
  s.as_in.assign(3, 0);
  std::vector<reach_arrays> grids(2);
  int reached[2], confirmed[2];
  for (int t = 0; t < 2; ++t) {
    s.num_threads = t == 0 ? 1 : 3;
    ASSERT_TRUE(grids[t].create(101, 101));
    reach_run run(s, grids[t].view(101, 101));
    int nex = nex_first_call;
    get_reach_p(run, nex, 1, s.x0, s.y0, s.z0, s.t0, 0);
    ASSERT_GT(run.rch003.as_nb_shortlist, 0);
    reached[t] = nex;
    int blocked = 0;
    for (int jj = run.jcal_min; jj <= run.jcal_max; ++jj)
      for (int ii = run.ical_min; ii <= run.ical_max; ++ii) {
        const float xt = trn001.x_scn_mx - run.g.x(ii, jj), yt = run.g.y(ii, jj);
        if (run.g.state(ii, jj) < 0 || std::hypot(xt - run.x00, yt - run.y00) <= 90.0f) continue;
        float z = 0.0f;
        const bool ok = direct_glide(run, xt, yt, z);
        ASSERT_EQ(ok, run.g.state(ii, jj) == rch_direct) << ii << " " << jj;
        if (ok) {
          ASSERT_EQ(z, run.g.z(ii, jj));
        } else {
          ++blocked;
        }
      }
    EXPECT_GT(blocked, 100) << "the zones stop glides over flat ground";
    nex = 0;
    get_reach_p(run, nex, 1, s.x0, s.y0, s.z0, s.t0, 0);
    confirmed[t] = nex;
  }
  EXPECT_EQ(reached[0], reached[1]);
  EXPECT_EQ(confirmed[0], confirmed[1]);
  EXPECT_GT(confirmed[0], 0);
  EXPECT_EQ(grids[0].ppp, grids[1].ppp);
  EXPECT_EQ(grids[0].n, grids[1].n);
  EXPECT_EQ(grids[0].lc, grids[1].lc);
}

TEST_F(ReachAirspace, ShortlistOfTheWindow) {
  // The window R: 0..10000 x 4000..5000, start at its middle at 2000 m.
  rch001_t r;
  r.xrch_min = 0, r.xrch_max = 10000, r.yrch_min = 4000, r.yrch_max = 5000;
  glide_wind_inputs calm;
  calm.fcalc_inv = 1.0f / 40.0f;
  struct shortlist_case {
    zone_spec zone;
    bool kept;
    const char* what;
  };
  const shortlist_case cases[] = {
      {{typ_c, 0.0f, 3000.0f, box(-1000, 4400, 11000, 4600)}, true, "a narrow zone crossing R"},
      {{typ_c, 0.0f, 3000.0f, box(4000, 4200, 6000, 4800)}, true, "inside R"},
      {{typ_c, 0.0f, 3000.0f, box(-5000, -5000, 15000, 15000)}, true, "R inside the zone"},
      {{typ_c, 2100.0f, 3000.0f, box(4000, 4200, 6000, 4800)}, false, "floor above the start"},
      {{typ_c, 1900.0f, 3000.0f, box(9000, 4900, 12000, 8000)}, false, "a corner in R reached only below the floor"},
      {{typ_c, 0.0f, 3000.0f, box(20000, 4200, 22000, 4800)}, false, "beside R"},
  };
  for (const auto& c : cases) {
    airspace_world({c.zone});
    rch003_t out;
    nav_airspace(5000.0f, 4500.0f, 2000.0f, r, false, calm, out);
    EXPECT_EQ(out.as_nb_shortlist, c.kept ? 1 : 0) << c.what;
  }
  airspace_world({});
  rch003_t out;
  out.as_nb_shortlist = 7;
  nav_airspace(5000.0f, 4500.0f, 2000.0f, r, false, calm, out);
  EXPECT_EQ(out.as_nb_shortlist, 0) << "no zones";
}

} // namespace
