/*
 * Tests how near_as, in_as_2d, as_v_lim and get_alt_lim answer for zones over a flat 9 km terrain
 * window with the glider mostly at (5000, 5000). near_as sorts each zone as near, inside or listed
 * and reports horizontal and vertical distances. in_as_2d marks zones under a cursor, as_v_lim
 * returns the restricted layers above a point, and get_alt_lim returns the free altitude band
 * around a height. Each test installs zones through testworld::set_zones, which TearDown empties.
 * SetUp resets as0002 and as0003, sets the near distances to 1000 m across and 200 m up or down
 * with factor 1, and calls rearm_zone_overflow_log so the overflow message can be counted per
 * test.
 */
#include "reach/airspace_proximity.h"

#include "tests/fixtures/message_capture.h"
#include "tests/reach/airspace_test_world.h"
#include "tests/terrain/terrain_window.h"

#include <gtest/gtest.h>

namespace {

using testworld::zone;

class AirspaceProximity : public ::testing::Test {
protected:
  void SetUp() override {
    terrain_test::flat_window(100, 100, 400.0f); // 9 km square, ground 400 m
    as0002 = as0002_t{};
    as0002.as_ver_near = 200.0f, as0002.as_hor_near = 1000.0f, as0002.as_near_fact = 1.0f;
    as0003 = as0003_t{};
    rearm_zone_overflow_log();
  }
  void TearDown() override { testworld::set_zones({}); }
};

TEST_F(AirspaceProximity, NearInsideAndListedZones) {
  struct row {
    const char* what;
    std::vector<zone> zones;
    float zz;
    bool infobox;
    int result, mark0;
    float hdist, vdist;
  };
  // d_over lies over the glider with its floor at 1500 m, so at 1350 m the glider is 150 m below
  // it. That is within the 200 m vertical near distance, which makes it near with only a vertical
  // distance.
  const zone d_over{typ_d, 4000, 4000, 6000, 6000, 1500, 3000};
  // g_cover holds d_over inside it. With G present, the glider inside D is marked near rather than
  // inside, at distances 0.
  const zone g_cover{typ_g, 3000, 3000, 7000, 7000, 0, 5000};
  const zone d_far{typ_d, 6500, 4000, 8000, 6000, 1000, 3000}; // 1500 m west of the glider
  const row rows[] = {
      {"150 m below the floor, inside the outline", {d_over}, 1350, false, 1, as_trig_near, no_near_hdist, 150},
      {"inside class D alone", {d_over}, 2000, false, 1, as_trig_inside, 0, 0},
      {"inside class D that class G also covers", {d_over, g_cover}, 2000, false, 1, as_trig_near, 0, 0},
      {"1500 m away: listed only with the wide listing distance", {d_far}, 2000, false, 0, as_trig_none, no_near_hdist, no_near_vdist},
      {"1500 m away, information box listing 30 km", {d_far}, 2000, true, 0, as_trig_near_2, 1500, no_near_vdist},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    testworld::set_zones(r.zones);
    as0003.qfplinfobox = r.infobox;
    // The d_far rows differ only in qfplinfobox. Without it, 1500 m is beyond the 1000 m near
    // distance and nothing is marked; with it, the zone is listed at 1500 m.
    as0002.as_near_lis_dist = 30000.0f;
    // h and v start at -1 so rows expecting no_near values show that near_as wrote them.
    float h = -1, v = -1;
    EXPECT_EQ(near_as(5000, 5000, r.zz, h, v), r.result);
    EXPECT_EQ(AS_Trig[0], r.mark0);
    EXPECT_EQ(airspace_mod.as_in[0], r.mark0 == as_trig_inside ? 1 : 0);
    EXPECT_EQ(airspace_mod.as_near[0], r.mark0 == as_trig_near ? 1 : 0);
    EXPECT_NEAR(h, r.hdist, 1.0f);
    EXPECT_NEAR(v, r.vdist, 1.0f);
  }
}

TEST_F(AirspaceProximity, AZoneWhoseNearestPointIsOffTheTerrainDoesNotHideTheNextOne) {
  // Zone 0 lies west of the window (x beyond 9000 m) within the listing
  // distance; the glider is inside zone 1. The check once stopped at zone 0.
  testworld::set_zones({{typ_d, 9100, 4000, 9500, 5000, 0, 5000}, {typ_c, 8000, 4000, 8950, 5000, 0, 5000}});
  float h = 0, v = 0;
  // The glider at x 8500 is inside zone 1 (8000 to 8950), while zone 0 starts at 9100 m, past the
  // window's 9000 m.
  EXPECT_EQ(near_as(8500, 4500, 1000, h, v), 1);
  EXPECT_EQ(AS_Trig[1], as_trig_inside);
  EXPECT_EQ(airspace_mod.as_in[1], 1);
}

TEST_F(AirspaceProximity, OutsideTheTerrainWindowNothingIsAsked) {
  testworld::set_zones({{typ_d, 0, 0, 20000, 20000, 0, 5000}});
  float h = 7, v = 8;
  // x 9500 is off the window: the result is 0 and h and v keep 7 and 8, so near_as left them
  // untouched.
  EXPECT_EQ(near_as(9500, 4500, 1000, h, v), 0);
  EXPECT_EQ(h, 7);
  EXPECT_EQ(v, 8);
}

TEST_F(AirspaceProximity, HoverMarksEveryZoneHoldingTheCursor) {
  testworld::set_zones({{typ_d, 4000, 4000, 6000, 6000, 0, 5000},
                        {typ_d, 7000, 7000, 8000, 8000, 0, 5000},
                        {typ_e, 3000, 3000, 7000, 7000, 0, 5000, false}}); // class not shown, inactive
  // in_as_2d takes the screen x, trn001.x_scn_mx minus the landscape x, as the get_alt_lim calls
  // below do. Zone 1 does not hold the cursor; zone 2 is marked though inactive.
  in_as_2d(trn001.x_scn_mx - 5000, 5000);
  EXPECT_EQ(AS_Trig[0], as_trig_mark);
  EXPECT_EQ(AS_Trig[1], as_trig_none);
  EXPECT_EQ(AS_Trig[2], as_trig_mark);
  EXPECT_EQ(cur_zon, 2);
}

TEST_F(AirspaceProximity, VerticalLimitsOfTheLayersAbove) {
  // n fills an empty layer pair and u a pair dropped after a band cuts a layer. For example, G at
  // 1500 to 2500 over D at 1000 to 2000 leaves 1000 to 1500 and drops the second pair.
  constexpr float n = no_airspace_layer, u = upper_layer_dropped;
  struct row {
    const char* what;
    std::vector<std::pair<int, std::pair<float, float>>> zones; // class, floor, ceiling
    std::array<float, 4> zlim;
  };
  const row rows[] = {
      {"no zone", {}, {n, n, n, n}},
      {"two separate layers", {{typ_d, {1000, 2000}}, {typ_c, {3000, 4000}}}, {1000, 2000, 3000, 4000}},
      {"a third zone merges them", {{typ_d, {1000, 2000}}, {typ_c, {3000, 4000}}, {typ_d, {1800, 3200}}}, {1000, 4000, n, n}},
      {"a band inside the layer splits it", {{typ_d, {1000, 2500}}, {typ_g, {1500, 1700}}}, {1000, 1500, 1700, 2500}},
      {"a band over the top", {{typ_d, {1000, 2000}}, {typ_g, {1500, 2500}}}, {1000, 1500, u, u}},
      {"a band over the bottom", {{typ_d, {1000, 2000}}, {typ_gsec, {500, 1500}}}, {1500, 2000, u, u}},
      {"a band above the layer", {{typ_d, {1000, 2000}}, {typ_g, {2000, 2500}}}, {1000, 2000, u, u}},
      {"a band covering the whole layer: no restriction", {{typ_d, {1000, 2000}}, {typ_g, {500, 2500}}}, {n, n, n, n}},
      {"a band alone", {{typ_g, {500, 2500}}}, {n, n, n, n}},
      {"a floor 300 m above the ground", {{typ_d, {-300, 2000}}}, {700, 2000, n, n}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<zone> zs;
    // All zones share the box around (5000, 5000); a negative floor lies above the 400 m ground,
    // so -300 gives 700.
    for (const auto& z : r.zones) zs.push_back({z.first, 4000, 4000, 6000, 6000, z.second.first, z.second.second});
    testworld::set_zones(zs);
    std::array<float, 4> zlim{};
    as_v_lim(5000, 5000, zlim);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(zlim[k], r.zlim[k]) << k;
  }
  std::array<float, 4> zlim{};
  as_v_lim(9500, 5000, zlim); // off the terrain window
  EXPECT_EQ(zlim, (std::array<float, 4>{n, n, n, n}));
}

TEST_F(AirspaceProximity, MoreThanAHundredZonesKeepTheFirstAndLogOnce) {
  message_capture messages;
  // max_zones_at_point equal zones are followed by one more at 5000 to 6000. Only the 1000 to 2000
  // layer appears, get_alt_lim at 3000 m finds no ceiling above, and the overflow is logged once
  // for both calls.
  std::vector<zone> zs(max_zones_at_point, zone{typ_d, 4000, 4000, 6000, 6000, 1000, 2000});
  zs.push_back({typ_d, 4000, 4000, 6000, 6000, 5000, 6000}); // the 101st: left out
  testworld::set_zones(zs);
  std::array<float, 4> zlim{};
  as_v_lim(5000, 5000, zlim);
  EXPECT_EQ(zlim, (std::array<float, 4>{1000, 2000, no_airspace_layer, no_airspace_layer}));
  float zmi, zma;
  get_alt_lim(trn001.x_scn_mx - 5000, 5000, 3000, zmi, zma);
  EXPECT_FLOAT_EQ(zmi, 2000);
  EXPECT_FLOAT_EQ(zma, no_airspace_ceiling);
  EXPECT_EQ(messages.logged("airspace zones at one point"), 1);
}

TEST_F(AirspaceProximity, FreeAltitudeBand) {
  struct row {
    const char* what;
    std::vector<zone> zones;
    float zz, zmi, zma;
  };
  const float nl = no_airspace_layer;
  // When inside a zone, both limits equal the glider's height. G at 1000 to 2000 cuts D at 500 to
  // 1500 down to 500 to 1000, so at 1200 m the free band starts at 1000 m.
  const row rows[] = {
      {"no airspace at all", {}, 1000, 400, no_airspace_ceiling},
      {"under a zone from 1500 m", {{typ_d, 4000, 4000, 6000, 6000, 1500, 3000}}, 1000, 400, 1500},
      {"inside it", {{typ_d, 4000, 4000, 6000, 6000, 1500, 3000}}, 2000, 2000, 2000},
      {"a band from 1000 m lowers the ceiling of a zone below to 1000 m",
       {{typ_d, 4000, 4000, 6000, 6000, 500, 1500}, {typ_g, 4000, 4000, 6000, 6000, 1000, 2000}}, 1200, 1000, no_airspace_ceiling},
      {"a band from 1000 m lifts the floor of a zone above to 2000 m",
       {{typ_d, 4000, 4000, 6000, 6000, 1500, 3000}, {typ_g, 4000, 4000, 6000, 6000, 1000, 2000}}, 1200, 400, 2000},
      {"a zone inside the band is free", {{typ_d, 4000, 4000, 6000, 6000, 1200, 1800}, {typ_g, 4000, 4000, 6000, 6000, 1000, 2000}}, 1500, 400, no_airspace_ceiling},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    testworld::set_zones(r.zones);
    float zmi = 0, zma = 0;
    get_alt_lim(trn001.x_scn_mx - 5000, 5000, r.zz, zmi, zma);
    EXPECT_FLOAT_EQ(zmi, r.zmi);
    EXPECT_FLOAT_EQ(zma, r.zma);
  }
  float zmi = 0, zma = 0;
  // Off the window both limits come back as no_airspace_layer.
  get_alt_lim(trn001.x_scn_mx - 9500, 5000, 1000, zmi, zma);
  EXPECT_FLOAT_EQ(zmi, nl);
  EXPECT_FLOAT_EQ(zma, nl);
}

} // namespace
