// Airspace nearness with the near distances widened by a factor, the
// horizontal and vertical limits far apart so that a mix-up of the two shows;
// and the containment of a zone from sea level to a ceiling above the
// ground, over sloping ground. Expected values are worked out by hand from
// the zones' boxes and the ground.

#include "airspace/airspace_grid.h"
#include "reach/airspace_containment.h"
#include "reach/airspace_proximity.h"
#include "tests/reach/airspace_test_world.h"
#include "tests/terrain/terrain_window.h"

#include <gtest/gtest.h>

namespace {

using testworld::zone;

class AirspaceLimitsApart : public ::testing::Test {
protected:
  void SetUp() override {
    as0002 = as0002_t{};
    as0003 = as0003_t{};
  }
  void TearDown() override {
    testworld::set_zones({});
    as0002 = as0002_t{};
  }
};

TEST_F(AirspaceLimitsApart, NearnessWithAFactorAboveOne) {
  // Near: 1000 m across, 200 m up or down. The factor 3 lists zones up to
  // 3000 m across and 600 m up or down. The glider at (5000, 5000), 2000 m,
  // over flat ground at 400 m.
  terrain_test::flat_window(100, 100, 400.0f);
  as0002.as_hor_near = 1000.0f, as0002.as_ver_near = 200.0f, as0002.as_near_fact = 3.0f;
  struct row {
    const char* what;
    zone z;
    int result, mark;
    float hdist, vdist;
  } rows[] = {
      {"800 m west, level with it: near", {typ_d, 5800, 4000, 7000, 6000, 1000, 3000}, 1, as_trig_near, 800,
       no_near_vdist},
      {"1500 m west, level with it: listed", {typ_d, 6500, 4000, 8000, 6000, 1000, 3000}, 0, as_trig_near_2, 1500,
       no_near_vdist},
      {"3100 m west: beyond the listing distance", {typ_d, 8100, 4000, 8900, 6000, 1000, 3000}, 0, as_trig_none,
       no_near_hdist, no_near_vdist},
      {"floor 150 m above, overhead: near", {typ_d, 4000, 4000, 6000, 6000, 2150, 3000}, 1, as_trig_near,
       no_near_hdist, 150},
      {"floor 400 m above, overhead: listed", {typ_d, 4000, 4000, 6000, 6000, 2400, 3000}, 0, as_trig_near_2,
       no_near_hdist, 400},
      {"floor 700 m above: beyond the listing height", {typ_d, 4000, 4000, 6000, 6000, 2700, 3000}, 0,
       as_trig_none, no_near_hdist, no_near_vdist},
      {"ceiling 400 m below, underneath: listed", {typ_d, 4000, 4000, 6000, 6000, 0, 1600}, 0, as_trig_near_2,
       no_near_hdist, 400},
      {"1500 m west, floor 150 m above: listed", {typ_d, 6500, 4000, 8000, 6000, 2150, 3000}, 0, as_trig_near_2,
       1500, 150},
      {"1500 m west, floor 400 m above: counted, not listed", {typ_d, 6500, 4000, 8000, 6000, 2400, 3000}, 0,
       as_trig_none, 1500, 400},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    testworld::set_zones({r.z});
    float h = -1.0f, v = -1.0f;
    EXPECT_EQ(near_as(5000, 5000, 2000, h, v), r.result);
    EXPECT_EQ(AS_Trig[0], r.mark);
    EXPECT_EQ(airspace_mod.as_near[0], r.mark == as_trig_near ? 1 : 0);
    EXPECT_NEAR(h, r.hdist, 1.0f);
    EXPECT_NEAR(v, r.vdist, 1.0f);
  }
}

// Ground rising westward: at landscape x it lies at (x + 45) / 9 m, 500 m at
// x = 4455 and 1000 m at x = 8955.
float ground_at_x(float x) { return (x + 45.0f) / 9.0f; }
void rising_ground() {
  terrain_test::window(120, 120, [](int i, int) { return 10.0f * static_cast<float>(i); });
}

TEST_F(AirspaceLimitsApart, SeaLevelFloorAndCeilingAboveTheGround) {
  rising_ground();
  // From sea level to 1000 m above the ground.
  testworld::set_zones({{typ_c, 3000, 3000, 10000, 6000, 0.0f, -1000.0f}});
  ASSERT_TRUE(airspace_grid(1));
  rch003_t shortlist;
  shortlist.as_nb_shortlist = 1;
  shortlist.as_shortlist[1] = 0;
  ASSERT_NEAR(z_ground_p(4455, 4500, altitude::zp), 500.0f, 0.01f);
  ASSERT_NEAR(z_ground_p(8955, 4500, altitude::zp), 1000.0f, 0.01f);
  struct row {
    float x, z;
    bool free;
    const char* what;
  } rows[] = {
      {4455, 520, false, "just over the ground"},
      {4455, 1400, false, "below the ceiling at 1500 m"},
      {4455, 1500, false, "at the ceiling"},
      {4455, 1600, true, "above the ceiling"},
      {8955, 1900, false, "over higher ground, below its ceiling at 2000 m"},
      {8955, 2100, true, "over higher ground, above its ceiling"},
      {2500, 1000, true, "west of the zone"},
  };
  for (const row& r : rows) {
    int k = 0;
    EXPECT_EQ(check_as_wn(r.x, 4500, r.z, false, true, false, 0.0f, k), r.free) << r.what;
    EXPECT_EQ(check_as_gr(r.x, 4500, r.z, false, k, shortlist, airspace_mod.as_in.data()), r.free) << r.what;
  }

  // Next to it, the ceiling is placed over the ground of the outline's
  // nearest point, not the glider's: 500 m east of the zone, 100 m above
  // its ceiling there.
  as0002.as_hor_near = 1000.0f, as0002.as_ver_near = 200.0f, as0002.as_near_fact = 1.0f;
  const float ceiling_at_edge = ground_at_x(3000.0f) + 1000.0f;
  float h = -1.0f, v = -1.0f;
  EXPECT_EQ(near_as(2500, 4500, ceiling_at_edge + 100.0f, h, v), 1);
  EXPECT_NEAR(h, 500.0f, 1.0f);
  EXPECT_NEAR(v, 100.0f, 1.0f);

  // Its floor stays at sea level there: 300 m is above the glider's ground
  // (283 m) and below the ground at the edge (338 m), yet level with the
  // zone, not under a floor on that ground.
  h = -1.0f, v = -1.0f;
  EXPECT_EQ(near_as(2500, 4500, 300.0f, h, v), 1);
  EXPECT_NEAR(h, 500.0f, 1.0f);
  EXPECT_NEAR(v, no_near_vdist, 1.0f);
}

TEST_F(AirspaceLimitsApart, SeaLevelFloorNeedsNoGround) {
  // A zone from sea level to 3000 m reaching west past the terrain window:
  // its limits need no ground height, so both the reach's fast test and the
  // full one still find a point out there inside it.
  rising_ground();
  testworld::set_zones({{typ_c, 9000, 3000, 12000, 6000, 0.0f, 3000.0f}});
  ASSERT_TRUE(airspace_grid(1));
  rch003_t shortlist;
  shortlist.as_nb_shortlist = 1;
  shortlist.as_shortlist[1] = 0;
  struct row {
    float x, z;
    bool free;
    const char* what;
  } rows[] = {
      {11500, 2000, false, "past the window, below the ceiling"},
      {11500, 3100, true, "past the window, above the ceiling"},
      {9500, 2000, false, "inside the window, below the ceiling"},
  };
  for (const row& r : rows) {
    int k = 0;
    EXPECT_EQ(check_as_gr(r.x, 4500, r.z, false, k, shortlist, airspace_mod.as_in.data()), r.free) << r.what;
    EXPECT_EQ(check_as_wn(r.x, 4500, r.z, false, true, false, 0.0f, k), r.free) << r.what;
  }
}

} // namespace
