#include "analysis/check_run.h"
#include "analysis/landing_zone_labels.h"

#include "airspace/airspace_grid.h"
#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "tests/analysis/check_local_test_support.h"
#include "tests/analysis/clearance_terrain.h"

#include <gtest/gtest.h>

namespace {

// A glider at 1000 m over flat ground at 100 m, no slope near.
class ZoneClasses : public check_test {
protected:
  check_run moment() {
    use_terrain();
    check_run r;
    r.gs = clearance_test::calm();
    r.gs.wind.fcalc_inv = 1.0f / 20.0f;
    r.fcalc = 20.0f;
    EXPECT_TRUE(allocate_check_work(r.w, {lz0000.nb_lnd, 100, 10, 10}).empty());
    r.xx00 = r.xx01 = 10000.0f;
    r.yy00 = r.yy01 = 10000.0f;
    r.zz00 = r.zz01 = 1000.0f;
    return r;
  }
  void examine(check_run& r) {
    examine_zones(r);
    choose_zone(r);
  }
  int status(const check_run& r, int na) const { return r.w.za_sta[static_cast<std::size_t>(na - 1)]; }
};

TEST_F(ZoneClasses, StatusOfEachZoneAndTheZoneOfTheMoment) {
  add_zone(12000, 10000, ground_msl, "Near field");   // 1: outlanding field at 2000 m
  add_zone(15000, 10000, ground_msl, "Airfield A");   // 2: 5000 m
  add_zone(10000, 15000, ground_msl, "Airfield B");   // 3: 5000 m exactly as far
  add_zone(16000, 10000, ground_msl, "Airfield C");   // 4: 6000 m
  add_zone(13000, 10000, 900.0f, "High strip");       // 5: 3000 m, 50 m too high on flat ground
  add_zone(10000, 11000, ground_msl, "Unselected");   // 6
  for (int na = 1; na <= 5; ++na) lz0000.apt[static_cast<std::size_t>(na)].sel = true;
  lz0000.apt[1].stl = outlanding_field;
  check_run r = moment();
  examine(r);
  EXPECT_EQ(status(r, 1), zone_reached);
  EXPECT_EQ(status(r, 2), zone_reached);
  EXPECT_EQ(status(r, 3), zone_reached) << "as far as the nearest airfield: examined";
  EXPECT_EQ(status(r, 4), zone_not_examined);
  EXPECT_EQ(status(r, 5), zone_out_of_glide);
  EXPECT_EQ(status(r, 6), zone_not_selected);
  EXPECT_EQ(r.nb_ok, 3);
  EXPECT_EQ(r.nb_ae, 2);
  EXPECT_EQ(r.na_ok, 2) << "the nearest airfield, not the nearer field";
  EXPECT_FLOAT_EQ(r.dhg_ok, r.w.za_dhg[1]);
  EXPECT_EQ(r.dhmismin, 0.0f);

  // The field alone: chosen when no airfield is reached.
  lz0000.apt[2].sel = lz0000.apt[3].sel = lz0000.apt[4].sel = false;
  examine(r);
  EXPECT_EQ(r.na_ok, 1);

  // An arrival margin equal to the safety height is too low.
  r.sfty_h = r.w.za_dhg[0];
  examine(r);
  EXPECT_EQ(status(r, 1), zone_reached_low);
  EXPECT_EQ(r.nb_ok, 0);
  EXPECT_EQ(r.na_lo, 1);
  EXPECT_EQ(r.dhmismin, 0.0f);
}

TEST_F(ZoneClasses, RidgeBlocksTheStraightGlide) {
  with_ridge();
  add_zone(10000, 34000, ground_msl, "North Field");
  lz0000.apt[1].sel = true;
  check_run r = moment();
  r.yy00 = r.yy01 = 25000.0f;
  r.zz00 = r.zz01 = 1000.0f;
  examine(r);
  EXPECT_EQ(status(r, 1), zone_path_on_ground);
  EXPECT_EQ(r.na_gd, 1);
  // By hand: the ridge top (1300 m) runs from 1955 m to 2855 m north of the
  // glider and must be passed 150 m up. At 1:20 the glide loses 142.75 m to
  // its north edge; near the ground the glide is checked every 90 m, so its
  // last check on the top lies 2765 m out at the least (138.25 m lost). The
  // glider needs 1588.25 to 1592.75 m, so 588.25 to 592.75 m more, found to
  // within 10 m above.
  EXPECT_GE(r.dhmismin, 588.25f);
  EXPECT_LE(r.dhmismin, 602.75f);
}

TEST(ZoneLabels, ElevationPartStaysWhole) {
  units = units_t{};
  unitc = unitc_t{};
  lz0000.nb_lnd = 2;
  lz0000.apt[1].nam = "Demo Field";
  lz0000.apt[1].z = 220.0f;
  lz0000.apt[2].nam = std::string(36, 'N');
  lz0000.apt[2].z = 1234.0f;
  EXPECT_EQ(zone_label(1), "Demo Field (220 m)");
  EXPECT_EQ(zone_label(2), std::string(30, 'N') + " (1234 m)");
  units.fcvalt = 3.28084f;
  unitc.cunitalt = "ft  ";
  EXPECT_EQ(zone_label(2), std::string(29, 'N') + " (4049 ft)");
  units = units_t{};
  unitc = unitc_t{};
  lz0000.nb_lnd = 0;
}

class CheckAirspace : public check_test {
protected:
  void TearDown() override {
    release_airspace_mod();
    as0001 = as0001_t{};
    check_test::TearDown();
  }
};

TEST_F(CheckAirspace, EveryAirspaceTestInsideTheZoneAddsItsInterval) {
  // North at 25 m/s from y = 10000: fixes 21..61 lie in the zone (y 10490 to
  // 11510); the tests every 5 s from the release fall on fixes 1, 6, 11, ...
  release_airspace_mod();
  as0001 = as0001_t{};
  airspace_mod.as_pp = {5000, 10490, 15000, 10490, 15000, 11510, 5000, 11510, 5000, 10490};
  airspace_mod.as_nb = {{typ_c, 0, 5}};
  airspace_mod.as_act = {1};
  airspace_mod.as_in = {0};
  airspace_mod.as_is_derog = {0};
  airspace_mod.as_nm = {"Test zone"};
  auto& lim = as0001.as_lim[0];
  lim[lim_xmin] = 5000, lim[lim_xmax] = 15000, lim[lim_ymin] = 10490, lim[lim_ymax] = 11510;
  lim[lim_floor] = 0.0f, lim[lim_ceiling] = 3000.0f;
  as0001.nb_zon = 1;
  ASSERT_TRUE(airspace_grid(1));
  as0003.qcheckas = true;
  for (float sfty_f : {200.0f, 0.0f}) {
    airspace_mod.as_dt = {123.0f};
    loca00.sfty_f = sfty_f;
    track_builder b(10000, 10000, 1100);
    b.leg(100, 0, 25, 0);
    load_fixes(b.fixes());
    ASSERT_EQ(run(), 1);
    EXPECT_FLOAT_EQ(airspace_mod.as_dt[0], 45.0f) << sfty_f;
    EXPECT_FLOAT_EQ(last_check_outcome().figures.as_dt_tot, 45.0f) << sfty_f;
    const std::vector<int>& assec = last_check_outcome().assec;
    for (int j = 1; j <= 101; ++j) {
      const bool tested_inside = j >= 21 && j <= 61 && (j - 1) % 5 == 0;
      EXPECT_EQ(assec[static_cast<std::size_t>(j - 1)], tested_inside ? 0 : -999) << j << " " << sfty_f;
    }
  }
}

} // namespace
