/*
 * Checks the long and short zone names that build_name makes from class, type, floor and ceiling,
 * in feet and in metres. Also checks the penalty-zone labels and their rounding, and the class
 * colour tables filled by init_airspace. Each case resets the world and then picks its unit
 * system.
 */
#include "airspace/penalty_zones.h"
#include "airspace/zone_names.h"

#include "tests/airspace/airspace_test_env.h"

#include <gtest/gtest.h>

namespace {

// Sets the unit category and then recomputes the conversion factor for it, so the heights in the
// names come out in that unit.
void use_feet(bool feet) {
  set_units_cat(feet ? units_imperial : units_metric);
  set_conv_fact();
}

} // namespace

TEST(ZoneNames, LongAndShortNames) {
  struct Case {
    const char* name;
    int cls;
    const char *type, *floor, *ceiling;
    bool feet;
    const char *long_name, *short_name;
  } cases[] = {
      {"ALPHA TMA", typ_d, "TMA", "FL65", "FL195", true, "ALPHA TMA (D-TMA) : 6500ft - 19500ft",
       "ALPHA TMA:6500ft-19500ft"},
      {"ALPHA TMA", typ_d, "TMA", "FL65", "FL195", false, "ALPHA TMA (D-TMA) : 1981m - 5944m",
       "ALPHA TMA:1981m-5944m"},
      {"TOWN", typ_ctr, "", "GND", "2500FT AMSL", true, "TOWN (CTR) : GND - 2500ft", "TOWN:GND-2500ft"},
      {"LOW", typ_e, "", "1000FT AGL", "SFC", true, "LOW (E) : 1000ft AGL - 0ft", "LOW:1000ft AGL-0ft"},
      {"HIGH", typ_c, "", "gnd", "UNLIMITED", true, "HIGH (C) : GND - 65617ft", "HIGH:GND-65617ft"},
      {"NORTH", typ_unc, "TMZ", "GND", "FL100", false, "NORTH (TMZ) : GND - 3048m", "NORTH:GND-3048m"},
      {"BARE", typ_unc, "", "GND", "FL100", false, "BARE () : GND - 3048m", "BARE:GND-3048m"},
      {"No name", typ_r, "", "GND", "FL100", false, "No name (R) : GND - 3048m", "No name:GND-3048m"},
      {"A NAME OF THIRTY CHARACTERS XX", typ_a, "", "GND", "FL100", false,
       "A NAME OF THIRTY CHARACTERS XX (A) : GND - 3048m", "A NAME OF THIRTY:GND-3048m"},
      {"BAD", typ_a, "", "UNL", "FL100", false, "BAD (A) : 999999m AGL - 3048m", "BAD:999999m AGL-3048m"},
  };
  // Worked case: FL65 is 6500 ft, which is 6500 * 0.3048 = 1981.2 m and shows as 1981m. FL195
  // gives 5943.6 m, shown as 5944m. UNLIMITED is 20000 m, shown as 65617ft. A GND floor shows as
  // "GND", but an SFC ceiling shows as "0ft". An unreadable floor shows as 999999m AGL. An empty
  // type leaves "()" in the long name.
  for (const Case& c : cases) {
    reset_airspace_world();
    use_feet(c.feet);
    std::string asn = c.name, assn;
    build_name(asn, assn, c.type, c.floor, c.ceiling, c.cls);
    EXPECT_EQ(asn, c.long_name);
    EXPECT_EQ(assn, c.short_name);
  }
  // Both names are cut at their field lengths.
  std::string asn(300, 'N'), assn;
  build_name(asn, assn, "", "GND", "FL100", typ_a);
  // The long name fills its field exactly, and the short name may stop below its limit.
  EXPECT_EQ(asn.size(), long_name_len);
  EXPECT_LE(assn.size(), short_name_len);
}

TEST(ZoneNames, PenaltyZoneNames) {
  reset_airspace_world();
  EXPECT_EQ(penalty_zone_name(0, 500, 1500, 2), "PZ #0 : [500-1500m] : 2p");
  // The penalty 1.5 is rounded and shown as 2p.
  EXPECT_EQ(penalty_zone_name(3, 500, 1500, 1.5f), "PZ #3 : [500-1500m] : 2p");
  // Values beyond the int range show as its ends, not as 0.
  EXPECT_EQ(penalty_zone_name(1, -1e12f, 1e12f, 1e30f), "PZ #1 : [-2147483648-2147483647m] : 2147483647p");
  use_feet(true);
  // In feet, 500 m shows as 500 / 0.3048 = 1640.4, printed 1640, and 1500 m shows as 4921.
  EXPECT_EQ(penalty_zone_name(0, 500, 1500, 2), "PZ #0 : [1640-4921ft] : 2p");
}

TEST(ZoneNames, ClassColours) {
  // Fills AS_Col, AS_SP and AS_SB before they are read.
  init_airspace();
  struct Case {
    int cls;
    float r, g, b;
  } cases[] = {
      {typ_a, 1.0f, 127 / 255.0f, 127 / 255.0f},  // pure red is lightened
      {typ_gsec, 127 / 255.0f, 1.0f, 127 / 255.0f}, // pure green too
      {typ_b, 0.0f, 0.0f, 1.0f},                  // blue only scaled
      {typ_r, 0.0f, 0.0f, 0.0f},                  // black
      {typ_e, 200 / 255.0f, 200 / 255.0f, 1.0f},
      {15, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(AS_Col[c.cls][0], c.r) << c.cls;
    EXPECT_FLOAT_EQ(AS_Col[c.cls][1], c.g) << c.cls;
    EXPECT_FLOAT_EQ(AS_Col[c.cls][2], c.b) << c.cls;
  }
  EXPECT_EQ(AS_SP[typ_gp][0], 1) << "class GP is dashed";
  EXPECT_EQ(AS_SB[typ_a][0], -1);
}
