/*
 * Checks the text forms of values: reals through Fortran-style F and 1PE formats with trailing
 * zeros and a bare point dropped, integers within a field width, hours as hh:mm:ss and logicals as
 * 1 or 0, each written into a std::string with its length, and degrees and seconds as labels in
 * char buffers. A value too wide for its field comes out as asterisks.
 */
#include "support/value_texts.h"

#include <gtest/gtest.h>

#include <string>

TEST(ValueTexts, FixedAndExponentFormsOfReals) {
  struct Case {
    float value;
    const char* format;
    const char* text;
  } const cases[] = {
      {2.5f, "(F8.2)", "2.5"},
      {3.0f, "(F8.1)", "3"},
      {0.0f, "(F8.2)", "0"},
      {-0.25f, "(F8.3)", "-0.25"},
      {0.1f, "(F16.6)", "0.1"},
      {1.0f, "(F8.6)", "1"},                 // exactly 1 is not capped
      {123456.5f, "(F16.6)", "123456.5"},    // capped to 3 decimals
      {1234.5678f, "(F16.6)", "1234.56775"}, // nine significant digits
      {12345.5f, "(F10.6)", "12345.5"},      // overflows the width until capped
      {3.0e9f, "(F16.6)", "3000000000"},     // no decimals left, and no point
      {-123.0f, "(F3.0)", "***"},            // does not fit and cannot be capped
      {1.5f, "(1PE16.9)", "1.500000000E+00"},
      {-2500.0f, "(1PE16.9)", "-2.500000000E+03"},
  };
  for (const Case& c : cases) {
    // Non-empty text and a length of -1 to begin with show that f2b replaces both.
    std::string buff = "old";
    int lb = -1;
    f2b(c.value, buff, c.format, lb);
    EXPECT_EQ(buff, c.text) << c.value << " " << c.format;
    EXPECT_EQ(lb, static_cast<int>(buff.size()));
  }
}

TEST(ValueTexts, IntegersTimesAndLogicals) {
  struct Case {
    int value;
    int field;
    const char* text;
  } const cases[] = {
      {12345, 16, "12345"}, {-7, 16, "-7"}, {-2147483647 - 1, 256, "-2147483648"}, {123456, 4, "****"}, {-12, 3, "-12"},
  };
  // buff and lb are reused across all cases and the calls after them, so each call must overwrite
  // what the one before left.
  std::string buff;
  int lb = 0;
  for (const Case& c : cases) {
    i2b(c.value, buff, lb, c.field);
    EXPECT_EQ(buff, c.text) << c.value;
    EXPECT_EQ(lb, static_cast<int>(buff.size()));
  }
  t2b(1.5f, buff, lb);
  EXPECT_EQ(buff, "01:30:00");
  t2b(12.2525f, buff, lb); // 908.9985 s past the hour: seconds are cut, not rounded
  EXPECT_EQ(buff, "12:15:08");
  // 100 hours need three digits, so only the hour field becomes "**" and the length stays 8.
  t2b(100.0f, buff, lb);
  EXPECT_EQ(buff, "**:00:00");
  EXPECT_EQ(lb, 8);
  l2b(true, buff, lb);
  // Text and length in one compare: "1" with length 1.
  EXPECT_EQ(buff + std::to_string(lb), "11");
  l2b(false, buff, lb);
  EXPECT_EQ(buff + std::to_string(lb), "01");
}

TEST(ValueTexts, DegreeLabels) {
  struct Case {
    float deg;
    int islat;
    const char* text;
  } const cases[] = {
      {10.999999f, 1, "11\xB0" "00'N"}, // 60 seconds carry into minutes, then degrees
      {45.5f, 1, "45\xB0" "30'N"},
      {0.0f, 1, "00\xB0" "00'S"},
      {-7.25f, 0, "007\xB0" "15'W"},
      {12.3456f, 0, "012\xB0" "20'44\"E"},
      {-45.0125f, 1, "45\xB0" "00'45\"S"},
  };
  for (const Case& c : cases) {
    char text[32];
    d2dms(c.deg, c.islat, text);
    EXPECT_STREQ(text, c.text) << c.deg;
  }
  char small[5];
  d2dms(45.5f, 1, small); // cut to the buffer, still terminated
  EXPECT_STREQ(small, "45\xB0" "3");
}

TEST(ValueTexts, TimeLabels) {
  struct Case {
    float secs;
    const char* text;
  } const cases[] = {
      {-0.5f, "-00:00"},   {3600.0f, "01:00:00"}, {-3599.0f, "-59:59"},     {-3600.0f, "-01:00:00"},
      {59.9f, "00:59"},    {3599.9f, "59:59"},    {360000.0f, "100:00:00"},
  };
  // Under an hour the label is mm:ss, from an hour on hh:mm:ss, with fractions of a second cut:
  // 59.9 gives "00:59".
  for (const Case& c : cases) {
    char text[32];
    s2hms(c.secs, text);
    EXPECT_STREQ(text, c.text) << c.secs;
  }
}
