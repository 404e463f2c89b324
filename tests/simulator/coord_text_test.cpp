#include "simulator/coord_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string deg(1, degree_sign);

struct format_case {
  std::string text, c_ori;
  int type;
  float value;
  std::string rewritten; // the text after the call
};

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
      {"18130.000E", "WE", 2, 181.5f, "18130.000E"},       // longitudes go to 360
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

TEST(CoordText, DegreeSignForms) {
  EXPECT_NEAR(decode_lat_lon("45" + deg + "30'15\"N"), 45.504167f, 1e-5f);
  EXPECT_NEAR(decode_lat_lon("45" + deg + "30.5'S"), -45.508333f, 1e-5f);
  EXPECT_NEAR(decode_lat_lon("45" + deg + "N"), 45.0f, 1e-6f);
  EXPECT_NEAR(decode_lat_lon("7" + deg + "05'00\"E"), 7.083333f, 1e-5f);
  EXPECT_EQ(decode_lat_lon("x" + deg + "30'N"), dms_unread);
  EXPECT_EQ(decode_lat_lon(deg + "30'N"), dms_unread);
  EXPECT_EQ(decode_lat_lon("45" + deg + "'N"), dms_unread);
}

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

struct dms_case {
  void (*fn)(float, int, std::string&);
  float value;
  int nlon;
  std::string text;
};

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

} // namespace
