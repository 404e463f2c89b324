/*
 * Checks the unit settings: set_units under the key "Units" picks a category that sets
 * per-quantity unit flags, conversion factors and four label texts, the decoders read value texts
 * with an optional unit, and convert_and_round applies a factor. The fixture clears qfr and calls
 * init_units before and after each test, so no test inherits another's language or category. Table
 * cases run in order on that shared state, so a row that changes nothing shows the state left by
 * the row before it.
 */
#include "support/units.h"

#include "support/program_state.h"

#include <gtest/gtest.h>

namespace {

struct UnitsTest : ::testing::Test {
  void SetUp() override {
    cmndta001.qfr = false;
    init_units();
  }
  void TearDown() override {
    cmndta001.qfr = false;
    init_units();
  }
};

} // namespace

TEST_F(UnitsTest, CategoriesSetFlagsFactorsAndTexts) {
  // init_units alone already gives the metric speed label.
  EXPECT_EQ(unitc.cunitv, "kph ");
  struct Case {
    const char* value;
    int nunit, alt, dis, v, vz;
    const char *calt, *cdis, *cv, *cvz;
  } const cases[] = {
      {"Imperial", 1, 1, 1, 1, 1, "ft  ", "NM  ", "kt  ", "kt  "},
      {"metric", 1, 1, 1, 1, 1, "ft  ", "NM  ", "kt  ", "kt  "}, // no match: category kept
      {"Australian", 2, 1, 0, 1, 1, "ft  ", "km  ", "kt  ", "kt  "},
      {"Metric", 0, 0, 0, 0, 0, "m   ", "km  ", "kph ", "m/s "},
      {"", 0, 0, 0, 0, 0, "m   ", "km  ", "kph ", "m/s "},
  };
  // The empty value gives category 0, the same result as "Metric", so an empty setting falls back
  // to metric.
  for (const Case& c : cases) {
    set_units("Units", c.value);
    EXPECT_EQ(units.nunit, c.nunit) << c.value;
    EXPECT_EQ(units.nunitalt, c.alt) << c.value;
    EXPECT_EQ(units.nunitdis, c.dis) << c.value;
    EXPECT_EQ(units.nunitv, c.v) << c.value;
    EXPECT_EQ(units.nunitv_z, c.vz) << c.value;
    EXPECT_EQ(unitc.cunitalt, c.calt);
    EXPECT_EQ(unitc.cunitdis, c.cdis);
    EXPECT_EQ(unitc.cunitv, c.cv);
    EXPECT_EQ(unitc.cunitv_z, c.cvz);
  }
  // Vertical speed goes from m/s to kt as 3.6 / 1.852 = 1.9438444, while distance and speed both
  // use 1 / 1.852 = 0.5399568.
  set_units("Units", "Imperial");
  EXPECT_FLOAT_EQ(units.fcvalt, 3.2808399f);
  EXPECT_FLOAT_EQ(units.fcvdis, 0.5399568f);
  EXPECT_FLOAT_EQ(units.fcvv, 0.5399568f);
  EXPECT_FLOAT_EQ(units.fcvv_z, 1.9438444f);
  set_units("Unit", "Metric"); // another key only recomputes
  // The key differs from "Units", so category 1 from the Imperial call stays.
  EXPECT_EQ(units.nunit, 1);
  int a = -1, d = -1, v = -1, z = -1;
  set_units_c(2, a, d, v, z);
  // The four flags packed as digits: 1011 is altitude 1, distance 0, speed 1, vertical speed 1,
  // the Australian row; km distance then takes factor 1.
  EXPECT_EQ(a * 1000 + d * 100 + v * 10 + z, 1011);
  EXPECT_FLOAT_EQ(units.fcvdis, 1.0f);
  set_units_cat(7);
  EXPECT_EQ(units.nunit, 7);
  // 7 is no listed category: nunit keeps it as given, but each of the four flags comes out 0.
  EXPECT_EQ(units.nunitalt + units.nunitdis + units.nunitv + units.nunitv_z, 0);
}

TEST_F(UnitsTest, SpeedTextFollowsTheLanguage) {
  cmndta001.qfr = true;
  set_conv_fact();
  EXPECT_EQ(unitc.cunitv, "km/h");
  // init_units with qfr cleared restores the label, as the fixture does between tests.
  cmndta001.qfr = false;
  init_units();
  EXPECT_EQ(unitc.cunitv, "kph ");
}

TEST_F(UnitsTest, ValueTextsWithUnits) {
  using Decoder = int (*)(std::string_view, int, float&);
  // convert_length takes no default unit, so a non-capturing lambda that ignores it fits the
  // Decoder pointer type.
  const Decoder length = [](std::string_view t, int, float& x) { return convert_length(t, x); };
  struct Case {
    const char* what;
    Decoder decode;
    const char* text;
    int default_unit;
    float value; // 42 means left unchanged
    int status;  // 2 means any non-zero status
  } const cases[] = {
      {"alt", decode_alt, "1500ft", 0, 457.2f, 0},
      {"alt", decode_alt, "500m", 1, 500.0f, 0},
      {"alt", decode_alt, "500 m", 1, 500.0f, 0},
      {"alt", decode_alt, "1500", 0, 1500.0f, 0},
      {"alt", decode_alt, "1500", 1, 457.2f, 0},
      {"alt", decode_alt, "1.5E3", 0, 1500.0f, 0},
      {"alt", decode_alt, "ft", 0, -9999.0f, 1},
      {"alt", decode_alt, "", 0, 42.0f, 2},
      {"alt", decode_alt, "abc", 0, 42.0f, 2},
      {"dist", decode_dist, "12km", 1, 12000.0f, 0},
      {"dist", decode_dist, "5nm", 0, 9260.0f, 0},
      {"dist", decode_dist, "5 NM", 0, 9260.0f, 0}, // as the settings are written
      {"dist", decode_dist, "5NM", 0, 9260.0f, 0},
      {"dist", decode_dist, "NM", 1, -9999.0f, 1},
      {"dist", decode_dist, "800m", 1, 800.0f, 0},
      {"dist", decode_dist, "20", 0, 20000.0f, 0},
      {"dist", decode_dist, "20", 1, 37040.0f, 0},
      {"dist", decode_dist, "3 km", 1, 3000.0f, 0},
      {"dist", decode_dist, "3 KM", 0, 3000.0f, 0}, // upper case is no unit
      {"dist", decode_dist, "3KM", 0, -9999.0f, 1},
      {"dist", decode_dist, "1,5km", 0, 1000.0f, 0},
      {"dist", decode_dist, "km", 0, -9999.0f, 1},
      {"dist", decode_dist, "", 0, -9999.0f, 1},
      {"speed", decode_speed, "90km/h", 1, 90.0f, 0},
      {"speed", decode_speed, "90kmh", 1, 90.0f, 0},
      {"speed", decode_speed, "90kph", 1, 90.0f, 0},
      {"speed", decode_speed, "50kt", 0, 92.6f, 0},
      {"speed", decode_speed, "100", 0, 100.0f, 0},
      {"speed", decode_speed, "100", 1, 185.2f, 0},
      {"speed", decode_speed, "kt", 0, -9999.0f, 1},
      {"speed", decode_speed, "", 0, 42.0f, 2},
      {"length", length, "1200ft", 0, 365.76f, 0},
      {"length", length, "1.5nm", 0, 2778.0f, 0},
      {"length", length, "1.2nm", 0, 2222.4f, 0},
      {"length", length, "2ml", 0, 3218.688f, 0},
      {"length", length, "300m", 0, 300.0f, 0},
      {"length", length, "500", 0, 500.0f, 0},
      {"length", length, "ft", 0, 42.0f, 2},
      {"length", length, "15FT", 0, 4.572f, 0}, // units in either case
      {"length", length, "0.5NM", 0, 926.0f, 0},
      {"length", length, "2Ml", 0, 3218.688f, 0},
      {"length", length, "488.0M", 0, 488.0f, 0},
      {"length", length, "FT", 0, 42.0f, 2},
  };
  for (const Case& c : cases) {
    // x starts at 42 so each case can tell whether the decoder wrote it; for empty text
    // decode_dist writes -9999, while decode_alt and decode_speed leave 42.
    float x = 42.0f;
    // Worked: "1500ft" gives 1500 * 0.3048 = 457.2; a bare "20" reads as km with default unit 0
    // (20000) and as NM with default unit 1 (20 * 1852 = 37040).
    const int status = c.decode(c.text, c.default_unit, x);
    SCOPED_TRACE(std::string(c.what) + " \"" + c.text + "\"");
    if (c.status == 2)
      EXPECT_NE(status, 0);
    else
      EXPECT_EQ(status, c.status);
    EXPECT_NEAR(x, c.value, 1e-3);
  }
}

TEST_F(UnitsTest, ConvertAndRoundRoundsOnlyBelow10000) {
  struct Case {
    float value, factor, result;
  } const cases[] = {
      {1000.0f, 3.2808399f, 3281.0f},
      {-1000.0f, 3.2808399f, -3281.0f},
      {12000.0f, 3.2808399f, 12000.0f * 3.2808399f}, // not rounded
      {0.5f, 1.0f, 1.0f},                            // halves away from zero
      {-0.5f, 1.0f, -1.0f},
      {3281.0f, 0.3048f, 1000.0f},
  };
  for (const Case& c : cases) {
    float rv = c.value;
    convert_and_round(rv, c.factor);
    EXPECT_FLOAT_EQ(rv, c.result) << c.value;
  }
}
