/*
 * Tests the airspace store's globals directly: proximity marks set by trig_as with AS_IN and
 * AS_NEAR, the under-cursor list CZ, zone names, and the derogation boxes read by notinderog.
 */
#include "airspace/airspace_mod.h"
#include "airspace/derogation.h"
#include "state/airspace_store.h"

#include "tests/airspace/airspace_test_env.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(AirspaceStore, ProximityStates) {
  struct Case {
    const char* what;
    // Each pair is (zone, value) passed to trig_as.
    std::vector<std::pair<int, int>> calls; // after (-1, 0)
    int trig0, trig1, trig2, in, near;
  } cases[] = {
      {"inside", {{1, 1}}, 0, 1, 0, 1, 0},
      {"near", {{2, -1}}, 0, 0, -1, 0, 1},
      {"inside listed before near keeps near down", {{0, 1}, {2, -1}}, 1, 0, -1, 1, 0},
      {"near listed before inside raises both", {{0, -1}, {2, 1}}, -1, 0, 1, 1, 1},
      {"near and under the cursor", {{1, -1}, {1, 100}}, 0, 99, 0, 0, 1},
      {"marks removed", {{1, -1}, {1, 100}, {0, 100}, {-1, -100}}, 0, -1, 0, 0, 1},
      {"the further state", {{0, -2}}, -2, 0, 0, 0, 0},
      {"a new value replaces the mark", {{0, 100}, {0, 1}}, 1, 0, 0, 1, 0},
      {"zones outside the store are ignored", {{3000, 1}, {-7, 1}}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    AS_Nbzon = 3;
    cur_zon = 0;
    // trig_as(-1, 0) clears the marks before each case.
    trig_as(-1, 0);
    for (auto [nn, val] : c.calls) trig_as(nn, val);
    EXPECT_EQ(AS_Trig[0], c.trig0) << c.what;
    EXPECT_EQ(AS_Trig[1], c.trig1) << c.what;
    EXPECT_EQ(AS_Trig[2], c.trig2) << c.what;
    EXPECT_EQ(AS_IN, c.in) << c.what;
    EXPECT_EQ(AS_NEAR, c.near) << c.what;
  }
}

TEST(AirspaceStore, ElevenZonesUnderTheCursor) {
  AS_Nbzon = 20;
  cur_zon = 0;
  trig_as(-1, 0);
  // Each value of 100 also adds the zone to CZ.
  for (int k = 0; k < 11; ++k) trig_as(k, 100);
  EXPECT_EQ(cur_zon, 9);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(CZ[k], k);
  // CZ holds ten entries and cur_zon stops at 9, so the eleventh zone lands in CZ[9].
  EXPECT_EQ(CZ[9], 10) << "a further mark overwrites the tenth entry";
  for (int k = 0; k < 11; ++k) EXPECT_EQ(AS_Trig[k], 100);
}

TEST(AirspaceStore, NamesAndReset) {
  add_as_name(5, "LONG NAME (D) : GND - 1000m", "LONG:GND-1000m");
  add_as_name(as_store_zones, "beyond", "beyond");
  std::string nam;
  int ll = 0;
  get_as_name(5, nam, ll);
  EXPECT_EQ(nam, "LONG NAME (D) : GND - 1000m");
  // The full name has 27 characters.
  EXPECT_EQ(ll, 27);
  EXPECT_EQ(AS_ShortNam[5], "LONG:GND-1000m");
  get_as_name(-1, nam, ll);
  EXPECT_EQ(ll, 0);
  AS_Zon[5][2] = 9;
  // init_airspace clears the names and AS_Zon.
  init_airspace();
  get_as_name(5, nam, ll);
  EXPECT_EQ(ll, 0);
  EXPECT_EQ(AS_Zon[5][2], 0);
}

TEST(AirspaceStore, DerogationBoxes) {
  release_airspace_mod();
  EXPECT_TRUE(notinderog(0, 0)) << "no airspace";
  // Zone 0 class G, zone 1 class D, zone 2 class GSEC.
  const int classes[3] = {typ_g, typ_d, typ_gsec};
  // Each box lists xmin, xmax, ymin, ymax, copied from lim_xmin onward.
  const float boxes[3][4] = {{0, 100, 0, 100}, {200, 300, 0, 100}, {400, 500, 0, 100}};
  airspace_mod.as_nb.resize(3);
  for (int k = 0; k < 3; ++k) {
    airspace_mod.as_nb[k] = {classes[k], 0, 0};
    for (int r = 0; r < 4; ++r) as0001.as_lim[k][lim_xmin + r] = boxes[k][r];
  }
  as0001.nb_zon = 3;
  struct Case {
    float x, y;
    bool outside;
  } cases[] = {
      {50, 50, false}, {100, 100, false}, {0, 50, false}, {100.5f, 50, true},
      {250, 50, true}, {400, 0, false},   {450, 101, true},
  };
  for (const Case& c : cases) EXPECT_EQ(notinderog(c.x, c.y), c.outside) << c.x << "," << c.y;
  release_airspace_mod();
}
