/*
 * Checks that sort_lz reorders the global landing-zone table lz0000 by ascending distance from a
 * point, with ties kept in their input order and whole entries moved. set_zones fills the table,
 * order() reads the names back, and each case also checks the count and that
 * quenthaler_mod::apt_dist is left empty.
 */
#include "analysis/landing_zone_order.h"

#include "terrain/landing_zones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Slots are 1-based, so zone i goes to apt[i + 1] and apt[0] is never written. Each slot is reset
// to airport{} first so that sel or dif from an earlier case cannot follow a zone, and z holds the
// 0-based input index as a second way to identify a moved entry.
void set_zones(const std::vector<std::array<float, 2>>& xy) {
  lz0000.nb_lnd = static_cast<int>(xy.size());
  for (std::size_t i = 0; i < xy.size(); ++i) {
    airport& a = lz0000.apt[i + 1];
    a = airport{};
    a.x = xy[i][0];
    a.y = xy[i][1];
    a.z = static_cast<float>(i);
    a.nam = "Z" + std::to_string(i + 1);
  }
}

// Every name is followed by a space, so expected strings end in one and an empty table gives "".
std::string order() {
  std::string names;
  for (int i = 1; i <= lz0000.nb_lnd; ++i) names += lz0000.apt[static_cast<std::size_t>(i)].nam + " ";
  return names;
}

TEST(LandingZoneOrder, AscendingDistanceFromThePoint) {
  struct Case {
    const char* name;
    std::vector<std::array<float, 2>> xy;
    std::string sorted;
  } cases[] = {
      {"nearest first", {{3000, 0}, {1000, 0}, {0, 2000}, {-500, 0}}, "Z4 Z2 Z3 Z1 "},
      {"equal distances keep their order", {{0, 1000}, {500, 0}, {1000, 0}, {-1000, 0}, {0, -1000}}, "Z2 Z1 Z3 Z4 Z5 "},
      {"a zone at the point comes first", {{10, 0}, {0, 0}}, "Z2 Z1 "},
      {"one zone", {{5000, 5000}}, "Z1 "},
      {"none", {}, ""},
  };
  for (const Case& c : cases) {
    set_zones(c.xy);
    // Distances are taken from (0, 0). In the first case they are 3000, 1000, 2000 and 500, giving
    // Z4 Z2 Z3 Z1. In the second, Z2 at 500 leads and the four zones at 1000 stay in input order.
    sort_lz(0, 0);
    EXPECT_EQ(order(), c.sorted) << c.name;
    EXPECT_EQ(lz0000.nb_lnd, static_cast<int>(c.xy.size())) << c.name;
    EXPECT_TRUE(quenthaler_mod::apt_dist.empty()) << c.name << ": released after the sort";
  }
  // Entries move whole.
  set_zones({{2000, 0}, {1000, 0}});
  // Z1 is marked before the sort. At 2000 it falls behind Z2 at 1000 into slot 2, and its sel, dif
  // and z must go with it.
  lz0000.apt[1].sel = true;
  lz0000.apt[1].dif = 3;
  sort_lz(0, 0);
  EXPECT_EQ(lz0000.apt[2].nam, "Z1");
  EXPECT_TRUE(lz0000.apt[2].sel);
  EXPECT_EQ(lz0000.apt[2].dif, 3);
  EXPECT_FLOAT_EQ(lz0000.apt[2].z, 0.0f);
  // Empties the table for whatever runs after this test.
  lz0000.nb_lnd = 0;
}

} // namespace
