/*
 * Checks the airspace text readers. The coordinate reader is checked on formats, repairs, ranges
 * and hemispheres, and on how many warning and error boxes each case shows. The height decoder is
 * checked on its conversions to metres, the class-code lookup on its codes, and the text cleaner
 * on name bytes. Each coordinate case resets the shared world first, so the boxes counted belong
 * to that case alone.
 */
#include "airspace/airspace_texts.h"

#include "tests/airspace/airspace_test_env.h"

#include <gtest/gtest.h>

#include <cmath>

// Worked case: "45:30:00 N 006:10:20 E" gives 45 + 30/60 = 45.5 and 6 + 10/60 + 20/3600 =
// 6.172222. S and W make the values negative.
TEST(AirspaceTexts, Coordinates) {
  struct Case {
    const char* text;
    int result;
    float lat, lon; // when read
    // Number of boxes with the "warning" icon that the case must raise, for example one for each
    // repaired dotted form.
    int warnings;
  } cases[] = {
      {"45:30:00 N 006:10:20 E", coord_ok, 45.5f, 6.172222f, 0},
      {"45:30:00 n 006:10:20 e", coord_ok, 45.5f, 6.172222f, 0},
      {"45.30.15.5N 006.10.20.0E", coord_ok, 45.504306f, 6.172222f, 1},
      {"45.30:00N 006:10:20E", coord_ok, 45.5f, 6.172222f, 1},   // the dot before the last colon
      {"12:00:00 S 045:00:00 W", coord_ok, -12.0f, -45.0f, 0},
      {"45.30.00N 006:10:20E", coord_ok, 45.5f, 6.172222f, 1},  // repaired to decimal minutes
      {"39:29.7 N 119:46.5 W", coord_ok, 39.495f, -119.775f, 0}, // degrees and decimal minutes
      {"39:29.7N 119:46:30.0W", coord_ok, 39.495f, -119.775f, 0},
      {"39.495 N 119.775 W", coord_ok, 39.495f, -119.775f, 0},   // decimal degrees
      {"45:30:15.123456789012345 N 006:10:20 E", coord_ok, 45.504201f, 6.172222f, 0}, // past 15 digits
      {"045.500000000000000000 N 6:10:20. E", coord_ok, 45.5f, 6.172222f, 0},
      {"45:30:00:10 N 006:10:20 E", coord_format_error, 0, 0, 0}, // four components
      {"45:30:00 006:10:20 E", coord_no_hemisphere, 0, 0, 0},
      {"45:30:00 N", coord_format_error, 0, 0, 0},               // no longitude
      {"45:30:xx N 006:10:20 E", coord_format_error, 0, 0, 0},
      {"1e300:00:00 N 006:10:20 E", coord_format_error, 0, 0, 0},
      {"45:00:00 N 180:00:01 W", coord_format_error, 0, 0, 0},
      // Minutes and seconds below 60, degrees to 90 and 180: "44:78:00" once read as 45:18.
      {"45:59:00 N 008:00:59 E", coord_ok, 45.983333f, 8.016389f, 0},
      {"45:00:59.9 N 008:59.9 E", coord_ok, 45.016639f, 8.998333f, 0},
      {"45:60:00 N 008:00:00 E", coord_format_error, 0, 0, 0},
      {"44:78:00 N 008:00:00 E", coord_format_error, 0, 0, 0},
      {"45:10:60 N 008:00:00 E", coord_format_error, 0, 0, 0},
      {"45:10:900 N 008:00:00 E", coord_format_error, 0, 0, 0},
      {"45:00:00 N 008:60:00 E", coord_format_error, 0, 0, 0},
      {"45:00:00 N 008:00:78 E", coord_format_error, 0, 0, 0},
      {"45:00:00 N 008:900 E", coord_format_error, 0, 0, 0},     // decimal minutes
      {"45:00:00 N 008:00:59.999 E", coord_ok, 45.0f, 8.016666f, 0},
      {"45:00:00 N 008:00:60.0 E", coord_format_error, 0, 0, 0},
      {"45:-10:00 N 008:00:00 E", coord_format_error, 0, 0, 0},
      {"45.78.00N 008:00:00E", coord_format_error, 0, 0, 1},      // repaired, still out of range
      {"90:00:00 N 180:00:00 E", coord_ok, 90.0f, 180.0f, 0},
      {"90:00:00 S 180:00:00 W", coord_ok, -90.0f, -180.0f, 0},
      {"91:00:00 N 008:00:00 E", coord_format_error, 0, 0, 0},
      {"45:00:00 N 181:00:00 E", coord_format_error, 0, 0, 0},
  };
  // Out-of-range parts fail instead of carrying over. 78 minutes is rejected, not read as one more
  // degree. The bounds are exactly 90 and 180: "90:00:00 N 180:00:00 E" reads, while 91 and 181
  // fail.
  for (const Case& c : cases) {
    // Clears the boxes left by the previous case; otherwise the counts below would add up across
    // cases.
    reset_airspace_world();
    // 99 is no valid result, so an unchanged 99 shows that the reader did not write the outputs.
    float lat = 99.0f, lon = 99.0f;
    EXPECT_EQ(extract_coord(c.text, lat, lon), c.result) << c.text;
    if (c.result == coord_ok) {
      EXPECT_NEAR(lat, c.lat, 1e-5) << c.text;
      EXPECT_NEAR(lon, c.lon, 1e-5) << c.text;
    } else {
      // A failed read leaves the position alone, so no point lands half-read.
      EXPECT_EQ(lat, 99.0f) << c.text;
      EXPECT_EQ(lon, 99.0f) << c.text;
    }
    int warnings = 0, errors = 0;
    // Any box whose icon is not "warning" counts as an error.
    for (const auto& b : airspace_env::boxes()) (b.icon == "warning" ? warnings : errors)++;
    EXPECT_EQ(warnings, c.warnings) << c.text;
    // Every failed read shows exactly one error box, and a successful read shows none, even when
    // it was repaired.
    EXPECT_EQ(errors, c.result == coord_ok ? 0 : 1) << c.text;
  }
}

// A repaired coordinate raises a single box that holds the input as given, then the corrected
// colon form marked "(corrected)".
TEST(AirspaceTexts, RepairedCoordinateWarningShowsBothForms) {
  reset_airspace_world();
  float lat = 0, lon = 0;
  extract_coord("45.30.15.5N 006.10.20.0E", lat, lon);
  const auto boxes = airspace_env::boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Incorrect coordinates format:\n45.30.15.5N 006.10.20.0E\n"
                           "45:30:15.5N 006:10:20.0E (corrected)");
}

// Heights without a unit are feet, for example "1500 MSL" gives 1500 * 0.3048 = 457.2. Flight
// levels are hundreds of feet: FL95 gives 9500 ft, which is 2895.6 m. Heights above the ground
// come back negative, so "500M AGL" gives -500. Unreadable text gives alt_unreadable, and its
// negative when the text is AGL.
TEST(AirspaceTexts, Heights) {
  struct Case {
    const char* text;
    float metres;
  } cases[] = {
      {"FL95", 2895.6f},         {"FL 95", 2895.6f},      {"UNLIMITED", 20000.0f},
      {"SFC", 0.0f},             {"GND", 0.0f},           {"4500FT AMSL", 1371.6f},
      {"1500 MSL", 457.2f},      {"500M AGL", -500.0f},   {"1000 AGL", -304.8f},
      {"0 GND", 0.0f},           {"3000M", 3000.0f},      {"2500ft amsl", 762.0f},
      {"UNL", alt_unreadable},   {"FLX", alt_unreadable}, {"XX AGL", -alt_unreadable},
      {"1e300 FT", alt_unreadable},
  };
  for (const Case& c : cases) EXPECT_NEAR(decode_alt_as(c.text), c.metres, 0.01) << c.text;
  // "0 GND" must return negative zero: the sign still marks it as above the ground although the
  // value is 0.
  EXPECT_TRUE(std::signbit(decode_alt_as("0 GND"))) << "0 above the ground keeps its sign";
  // Each decode of "UNL" writes one log line. The count is read before and after the call, so
  // earlier logs do not matter.
  const int before = airspace_env::logged("decode_alt_AS : UNL");
  decode_alt_as("UNL");
  EXPECT_EQ(airspace_env::logged("decode_alt_AS : UNL"), before + 1);
}

TEST(AirspaceTexts, ClassCodes) {
  struct Case {
    const char* text;
    int code;
  } cases[] = {
      {"A", typ_a}, {"D", typ_d},     {"G", typ_g},       {"P", typ_p},          {"GSEC", typ_gsec},
      {"GP", typ_gp}, {"CTR", typ_ctr}, {"W", typ_gsec},  {"UNCLASSIFIED", typ_unc}, {"TMZ", typ_unc},
      {"d", typ_unc}, {"", 14},       {"C   ", typ_c},
  };
  // Matching depends on case, so lowercase "d" falls to typ_unc. Trailing spaces are ignored, as
  // "C   " shows. "W" maps to the same code as "GSEC".
  for (const Case& c : cases) EXPECT_EQ(get_typ(c.text), c.code) << "'" << c.text << "'";
}

TEST(AirspaceTexts, AccentsInNames) {
  std::string s = "Vall\xE9" "e \xE8 \xE0 \xEA";
  // The first accented bytes are each replaced by a plain letter. The last byte is left as it was.
  clean_text(s);
  EXPECT_EQ(s, "Vallee e a \xEA");
}
