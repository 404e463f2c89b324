/*
 * Tests reading coordinate text and writing it back. what_format and decode_coord classify a
 * latitude or longitude text as a degree-sign form (1), a minutes form (2), signed decimal degrees
 * (3) or unread (0), give its value, and rewrite dotted and dotless minute texts into the usual
 * minutes form. The single-notation decoders return their own unread markers for malformed or
 * off-globe text, and the writers round and carry seconds or thousandths of a minute upward.
 * cnv_coord fills in positions that are still missing by scaling from the farthest positioned
 * point.
 */
#include "simulator/coord_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One-character string holding degree_sign, used to build degree-sign texts.
const std::string deg(1, degree_sign);

// The type is the notation number what_format should return; value is coord_unread when nothing
// reads.
struct format_case {
  std::string text, c_ori;
  int type;
  float value;
  std::string rewritten; // the text after the call
};

// A minutes text needs its dot after the degrees and minutes and a letter that fits c_ori, and
// must stay within 90 or 180 degrees (-180.0 still reads). For example 4530.1234N gives 45 +
// 30.1234/60, about 45.50206.
TEST(CoordText, WhatFormatReadsEachNotationAndChecksTheRange) {
  const format_case cases[] = {
      {"4530.1234N", "NS", 2, 45.0f + 30.1234f / 60.0f, "4530.1234N"},
      {"4530.123S", "NS", 2, -(45.0f + 30.123f / 60.0f), "4530.123S"},
      {"00730.1234E", "WE", 2, 7.0f + 30.1234f / 60.0f, "00730.1234E"},
      {"00730.500W", "WE", 2, -7.5083333f, "00730.500W"},
      {"45.30.500N", "NS", 2, 45.5083333f, "4530.500N"},   // dotted form
      {"4530500N", "NS", 2, 45.5083333f, "4530.500N"},     // dotless form
      {"-7.25", "WE", 3, -7.25f, "-7.25"},
      {"45" + deg + "30'15\"N", "NS", 1, 45.504167f, "45" + deg + "30'15\"N"},
      {"45.5N", "NS", 0, coord_unread, "45.5N"},           // no dot at the fifth place
      {"9130.000N", "NS", 0, coord_unread, "9130.000N"},   // 91.5 is no latitude
      {"18130.000E", "WE", 0, coord_unread, "18130.000E"}, // 181.5 is no longitude
      {"181.5", "WE", 0, coord_unread, "181.5"},
      {"-180.0", "WE", 3, -180.0f, "-180.0"},
      {"95.5", "NS", 0, coord_unread, "95.5"},
      {"45" + deg + "30'", "NS", 0, coord_unread, "45" + deg + "30'"}, // no letter: not a number
      {"", "NS", 0, coord_unread, ""},
      {"123N", "NS", 0, coord_unread, "123N"},             // dotless and too short for the degrees
      {"N", "NS", 0, coord_unread, "N"},
      {"4530.123X", "NS", 0, coord_unread, "4530.123X"},
  };
  for (const format_case& c : cases) {
    std::string text = c.text;
    float v = 0.0f;
    EXPECT_EQ(what_format(text, v, c.c_ori), c.type) << c.text;
    EXPECT_NEAR(v, c.value, 1e-5f) << c.text;
    EXPECT_EQ(text, c.rewritten) << c.text;
  }
}

// Minutes need three to five decimals, and a longitude needs three degree digits, so 730.123E is
// refused.
TEST(CoordText, MinuteFormsNeedTheDotAndThreeToFiveDecimals) {
  EXPECT_NEAR(decode_lat_cu("4530.12345N"), 45.0f + 30.12345f / 60.0f, 1e-5f);
  EXPECT_EQ(decode_lat_cu("4530.123456N"), cu_unread);
  EXPECT_EQ(decode_lat_cu("4530.12N"), cu_unread);
  EXPECT_EQ(decode_lat_cu("453"), cu_unread);
  EXPECT_EQ(decode_lon_cu("730.123E"), cu_unread);
  EXPECT_NEAR(decode_lon_cu("00730.12345W"), -(7.0f + 30.12345f / 60.0f), 1e-5f);
  EXPECT_EQ(decode_lon_cu("00730.123456E"), cu_unread);
  EXPECT_EQ(decode_lat_cu("4x30.123N"), cu_unread);
}

// Points off the globe do not read: they used to give 90.3, 507.4 or, for
// 75 minutes, a quarter degree more.
TEST(CoordText, MinuteFormsStayOnTheGlobe) {
  // Minutes of 60 or more, a negative minute or anything past 90 or 180 degrees is refused, while
  // exactly 9000.000S gives -90.
  const struct {
    const char* text;
    float value; // cu_unread: refused
  } lat_cases[] = {
      {"9018.969N", cu_unread}, {"4575.000N", cu_unread}, {"4560.000S", cu_unread}, {"9000.001N", cu_unread},
      {"45-1.000N", cu_unread}, {"9000.000S", -90.0f},    {"4559.999N", 45.0f + 59.999f / 60.0f},
  }, lon_cases[] = {
      {"50725.617E", cu_unread}, {"18000.001W", cu_unread}, {"00775.000E", cu_unread},
      {"18000.000W", -180.0f},   {"17959.999E", 179.0f + 59.999f / 60.0f},
  };
  for (const auto& c : lat_cases) EXPECT_NEAR(decode_lat_cu(c.text), c.value, 1e-4f) << c.text;
  for (const auto& c : lon_cases) EXPECT_NEAR(decode_lon_cu(c.text), c.value, 1e-4f) << c.text;
  EXPECT_EQ(decode_lat_lon("45" + deg + "75'N"), dms_unread);
  EXPECT_EQ(decode_lat_lon("45" + deg + "30'60\"N"), dms_unread);
  float lat = 0, lon = 0;
  int type = -1;
  // decode_coord refuses the same out-of-range latitude and reports notation_unread.
  decode_coord("9018.969N", "00730.000E", lat, lon, type); // the serial fix's reader
  EXPECT_EQ(type, notation_unread);
}

// Seconds and minutes are optional, minutes may carry decimals, and the degrees must be a number
// while a minutes mark needs a number before it.
TEST(CoordText, DegreeSignForms) {
  EXPECT_NEAR(decode_lat_lon("45" + deg + "30'15\"N"), 45.504167f, 1e-5f);
  EXPECT_NEAR(decode_lat_lon("45" + deg + "30.5'S"), -45.508333f, 1e-5f);
  EXPECT_NEAR(decode_lat_lon("45" + deg + "N"), 45.0f, 1e-6f);
  EXPECT_NEAR(decode_lat_lon("7" + deg + "05'00\"E"), 7.083333f, 1e-5f);
  EXPECT_EQ(decode_lat_lon("x" + deg + "30'N"), dms_unread);
  EXPECT_EQ(decode_lat_lon(deg + "30'N"), dms_unread);
  EXPECT_EQ(decode_lat_lon("45" + deg + "'N"), dms_unread);
}

// The pair's type is the weaker of the two: an empty longitude or a latitude letter in the
// longitude drops it to 0 and marks the longitude unread.
TEST(CoordText, DecodeCoordTakesTheWeakerType) {
  float lat = 0, lon = 0;
  int type = -1;
  decode_coord("4530.123N", "00730.123E", lat, lon, type);
  EXPECT_EQ(type, 2);
  EXPECT_NEAR(lat, 45.50205f, 1e-5f);
  EXPECT_NEAR(lon, 7.50205f, 1e-5f);
  decode_coord("4530.123N", "", lat, lon, type);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(lon, coord_unread);
  decode_coord("45.25", "4530.123N", lat, lon, type); // a latitude letter in a longitude
  EXPECT_EQ(type, 0);
}

// nlon 1 writes a latitude with two degree digits and N or S, 2 a longitude with three degree
// digits and E or W; zero is written as S or W.
struct dms_case {
  void (*fn)(float, int, std::string&);
  float value;
  int nlon;
  std::string text;
};

// Trace for 45.99999: 0.99999 × 60 = 59.9994 minutes, whose seconds 59.96 round to 60, carry into
// 60 minutes and so into 46 degrees.
TEST(CoordText, DmsTextsCarrySecondsIntoMinutesAndDegrees) {
  const dms_case cases[] = {
      {dms, 45.504167f, 1, "45" + deg + "30'15\"N"},
      {dms, 45.99999f, 1, "46" + deg + "00'00\"N"},  // 60 s carry into 60 min, into 46 degrees
      {dms, -7.5f, 2, "007" + deg + "30'00\"W"},
      {dms, 0.0f, 2, "000" + deg + "00'00\"W"},
      {dms_oa, 45.504167f, 1, "45:30:15 N"},
      {dms_oa, 7.083333f, 2, "007:05:00 E"},
      {dms_oa, 0.0f, 1, "00:00:00 S"},
      {dms_oa, -0.5f, 1, "00:30:00 S"},
      {dms_d, 1.0f + 2.0f / 60.0f + 3.25f / 3600.0f, 1, "01" + deg + "02'03.25\"N"},
      {dms_d, 0.5f + 15.995f / 3600.0f, 1, "00" + deg + "30'16.00\"N"}, // 0.995 s makes the next second
      {dms_d, 1.0f - 0.004f / 3600.0f, 2, "001" + deg + "00'00.00\"E"},   // 59.996 s carry to a degree
  };
  for (const dms_case& c : cases) {
    std::string text;
    c.fn(c.value, c.nlon, text);
    EXPECT_EQ(text, c.text) << c.value;
  }
}

// The cu writers give degrees and minutes with three decimals and no separator, the cndr writers
// put a dot between degrees and minutes; 30.9999 minutes rounds to 31.000.
TEST(CoordText, MinuteTextsOfTheWaypointFileAndTheDottedForm) {
  using writer = void (*)(float, std::string&);
  const struct {
    writer fn;
    float value;
    const char* text;
  } cases[] = {
      {lat_cu, 45.0f + 30.123f / 60.0f, "4530.123N"},
      {lon_cu, 7.0f + 30.123f / 60.0f, "00730.123E"},
      {lat_cndr, 45.0f + 30.123f / 60.0f, "45.30.123N"},
      {lon_cndr, 7.0f + 30.123f / 60.0f, "007.30.123E"},
      {lat_cu, -(12.0f + 5.5f / 60.0f), "1205.500S"},
      {lon_cndr, -(120.0f + 0.25f / 60.0f), "120.00.250W"},
      {lat_cu, 0.0f, "0000.000N"},
      {lon_cu, 0.0f, "00000.000E"},
      {lat_cu, 45.0f + 30.9999f / 60.0f, "4531.000N"},     // thousandths round to 1000: next minute
      {lon_cndr, 7.0f + 59.9999f / 60.0f, "008.00.000E"},  // and 60 minutes the next degree
  };
  for (const auto& c : cases) {
    std::string text;
    c.fn(c.value, text);
    EXPECT_EQ(text, c.text) << c.value;
  }
  // The waypoint-file texts read back.
  std::string text;
  lat_cu(-45.5f, text);
  EXPECT_NEAR(decode_lat_cu(text), -45.5f, 1e-5f);
  lon_cu(-179.99f, text);
  EXPECT_NEAR(decode_lon_cu(text), -179.99f, 1e-4f);
}

// Point 0 sits at x = y = 0 and point 2 is the farthest, so longitude changes by 1/10000 per unit
// of x and latitude by 1/20000 per unit of y: point 3 at (5000, 5000) gets 7.5 and 45.25, point 4
// at (-10000, 40000) gets 6.0 and 47.0.
TEST(CoordText, MissingPositionsInterpolatedFromTheFarthestPoint) {
  cnv_array<int> wpnum{};
  cnv_array<float> x{}, y{}, lat{}, lon{};
  // Point 0 and two positioned points; 2 is the farthest from 0.
  lat[0] = 45.0f, lon[0] = 7.0f;
  wpnum[1] = 1, x[1] = 1000, y[1] = 500, lat[1] = 45.1f, lon[1] = 7.1f;
  wpnum[2] = 1, x[2] = 10000, y[2] = 20000, lat[2] = 46.0f, lon[2] = 8.0f;
  x[3] = 5000, y[3] = 5000; // no position yet
  x[4] = -10000, y[4] = 40000;
  ASSERT_TRUE(cnv_coord(5, wpnum, x, y, lat, lon));
  EXPECT_NEAR(lon[3], 7.5f, 1e-5f);
  EXPECT_NEAR(lat[3], 45.25f, 1e-5f);
  EXPECT_NEAR(lon[4], 6.0f, 1e-5f);
  EXPECT_NEAR(lat[4], 47.0f, 1e-5f);
  EXPECT_EQ(lat[1], 45.1f); // positioned points keep theirs

  // No positioned point apart from point 0 on both axes: nothing changes
  // (the interpolation would divide by zero), and the program goes on.
  for (const float y2 : {0.0f, 20000.0f}) {
    cnv_array<float> lat2 = lat, lon2 = lon, x2 = x, y2s = y;
    x2[2] = y2 == 0.0f ? 10000.0f : 0.0f;
    y2s[2] = y2;
    wpnum[1] = 0;
    x2[1] = y2s[1] = 0.0f;
    EXPECT_FALSE(cnv_coord(5, wpnum, x2, y2s, lat2, lon2));
    EXPECT_EQ(lat2, lat);
    EXPECT_EQ(lon2, lon);
    wpnum[1] = 1;
  }
  // With a count of 1 only point 0 exists, so there is nothing to scale from.
  EXPECT_FALSE(cnv_coord(1, wpnum, x, y, lat, lon));
}

} // namespace
