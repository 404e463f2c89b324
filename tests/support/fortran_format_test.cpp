/*
 * Tests Fortran-style I/O: list-directed reads of integers, reals and texts with their ok, end and
 * error statuses; single I, Z, F and E edit descriptors written into fixed-width fields; whole
 * format texts with literals, tabs and repeats; and formatted reads of fixed fields. Each table
 * pairs an input with the expected status and value. A target the read does not reach keeps its
 * sentinel, so the tables also show which values a failing or short read leaves untouched.
 */
#include "support/fortran_format.h"

#include <gtest/gtest.h>

#include <cmath>

// Expected texts of the writes and the statuses of the reads below were
// checked against a Fortran compiler's run-time library where the two agree.

TEST(FreeRead, IntegerItems) {
  struct Case {
    const char* text;
    io_status status;
    int value;  // -77: left unchanged
  } cases[] = {
      {"12 34", io_ok, 12},     {"1,5", io_ok, 1},      {"  7  ", io_ok, 7},
      {"+5", io_ok, 5},         {"12/", io_ok, 12},     {"", io_end, -77},
      {"   ", io_end, -77},     {",7", io_ok, -77},     {"/7", io_ok, -77},
      {"1.5", io_error, -77},   {"1e3", io_error, -77}, {"12abc", io_error, -77},
      {"-", io_error, -77},     {"2*3", io_error, -77}, {"99999999999", io_error, -77},
      {"-2147483648", io_ok, -2147483647 - 1},          {"\t42\r", io_ok, 42},
  };
  // A leading comma gives a null item (status ok, value unchanged), and a slash ends the read.
  // Blanks alone count as end of input. Any text that is not a whole integer in range is an error
  // and leaves the value unchanged.
  for (const Case& c : cases) {
    int v = -77;
    EXPECT_EQ(read_free(c.text, v), c.status) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(FreeRead, RealItems) {
  struct Case {
    const char* text;
    io_status status;
    double value;  // -77: left unchanged
  } cases[] = {
      {"1.5E3", io_ok, 1500},   {"1,5", io_ok, 1},     {"12 34", io_ok, 12},  {".5", io_ok, 0.5},
      {"5.", io_ok, 5},         {"1.5d2", io_ok, 150}, {"1+3", io_ok, 1000},  {"-2.5e-1", io_ok, -0.25},
      {"1e-999", io_ok, 0},     {"", io_end, -77},     {",7", io_ok, -77},    {"1.5e", io_error, -77},
      {".", io_error, -77},     {"abc", io_error, -77}, {"nan", io_error, -77}, {"inf", io_error, -77},
      {"1e999", io_error, -77}, {"1.5E+03x", io_error, -77}, {"1.2.3", io_error, -77},
  };
  // A d exponent letter works like e, and a sign with no letter starts an exponent, so 1+3 reads
  // as 1000. Underflow gives 0, while overflow, nan, inf and trailing characters are errors.
  for (const Case& c : cases) {
    double v = -77;
    EXPECT_EQ(read_free(c.text, v), c.status) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  float f = 0;
  EXPECT_EQ(read_free("0.1", f), io_ok);
  // The text is read straight to float rather than through a double, so the result equals the
  // literal 0.1f.
  EXPECT_EQ(f, 0.1f);  // rounded once, straight to single precision
  EXPECT_EQ(read_free("1e39", f), io_error);  // beyond single precision
}

TEST(FreeRead, SeveralValuesAndSeparators) {
  struct Case {
    const char* text;
    io_status status;
    double a, b;  // -1: left unchanged
  } cases[] = {
      {"3 , 4", io_ok, 3, 4}, {"3\t4", io_ok, 3, 4}, {"3", io_end, 3, -1},     {"3,", io_end, 3, -1},
      {"3 /", io_ok, 3, -1},  {"3,,4", io_ok, 3, -1}, {" , 4", io_ok, -1, 4}, {"3 x", io_error, 3, -1},
  };
  // With two targets, end of input after the first returns end and leaves the second unchanged. A
  // slash stops the read without error. Two commas in a row give the second target a null value,
  // so 3,,4 leaves b at -1.
  for (const Case& c : cases) {
    double a = -1, b = -1;
    EXPECT_EQ(read_free(c.text, a, b), c.status) << c.text;
    EXPECT_EQ(a, c.a) << c.text;
    EXPECT_EQ(b, c.b) << c.text;
  }
  int day = 0, year = 0;
  std::string month;
  // Mixed targets are read in order, and an unquoted word fills the string between the two
  // integers.
  EXPECT_EQ(read_free("21 Jun 2024", day, month, year), io_ok);
  EXPECT_EQ(day, 21);
  EXPECT_EQ(month, "Jun");
  EXPECT_EQ(year, 2024);
}

TEST(FreeRead, TextItems) {
  struct Case {
    const char* text;
    io_status status;
    const char* value;
  } cases[] = {
      {"'a b' x", io_ok, "a b"}, {"ab,c", io_ok, "ab"}, {"\"it\"\"s\"", io_ok, "it\"s"},
      {"abc/d", io_ok, "abc"},   {"'abc", io_ok, "abc"}, {"", io_end, "zz"},
  };
  // Single or double quotes work, with a doubled quote inside standing for one. Unquoted text
  // stops at a comma or a slash, and a missing closing quote takes the rest.
  for (const Case& c : cases) {
    std::string s = "zz";
    EXPECT_EQ(read_free(c.text, s), c.status) << c.text;
    EXPECT_EQ(s, c.value) << c.text;
  }
}

TEST(EditWrite, SingleDescriptors) {
  // A minimum digit count pads with zeros. -42 needs six places in a field of five, so the field
  // fills with asterisks. Zero with a minimum of 0 prints only blanks, and width 0 uses just the
  // digits needed.
  EXPECT_EQ(write_i(42, 5, 5), "00042");
  EXPECT_EQ(write_i(-42, 5, 5), "*****");
  EXPECT_EQ(write_i(0, 3, 0), "   ");
  EXPECT_EQ(write_i(123, 2), "**");
  EXPECT_EQ(write_i(-123, 0), "-123");
  EXPECT_EQ(write_i(20240621, 8), "20240621");
  // Hex digits are right-justified in the field, and a negative value fills it with asterisks.
  EXPECT_EQ(write_z(255, 6), "    FF");
  EXPECT_EQ(write_z(255, 6, 6), "0000FF");
  EXPECT_EQ(write_z(-1, 6), "******");
  EXPECT_EQ(write_z(10, 4, 2), "  0A");
  EXPECT_EQ(write_z(10, 0), "A");

  struct FCase {
    double v;
    int w, d;
    const char* text;
  } fcases[] = {
      {0.25f, 4, 1, " 0.2"},  {0.35f, 4, 1, " 0.3"},     {0.125, 5, 2, " 0.12"},  {0.375, 8, 2, "    0.38"},
      {-0.001f, 8, 2, "   -0.00"}, {0.5, 3, 2, ".50"}, {-0.5, 4, 2, "-.50"},   {-0.5, 5, 2, "-0.50"},
      {0.5, 0, 2, ".50"},     {2.5, 8, 0, "      2."}, {3.5, 8, 0, "      4."}, {0.4, 2, 0, "0."},
      {12345.5, 10, 6, "**********"}, {3.0e9f, 16, 6, "****************"}, {123456.5, 16, 3, "      123456.500"},
      {0.1f, 20, 15, "   0.100000001490116"}, {9.96f, 3, 1, "***"}, {-0.0, 6, 2, " -0.00"},
  };
  // Exact ties round to the even digit: 0.125 gives 0.12, 2.5 gives 2. and 3.5 gives 4. 0.35f
  // rounds down because its float value lies just below 0.35. The leading zero is dropped when the
  // field has no room for it, a negative zero keeps its sign, and 9.96f in F3.1 rounds to 10.0,
  // which does not fit.
  for (const FCase& c : fcases) EXPECT_EQ(write_f(c.v, c.w, c.d), c.text) << c.v << " F" << c.w << "." << c.d;

  struct ECase {
    double v;
    int w, d, k, e;
    const char* text;
  } ecases[] = {
      {1.5, 16, 9, 1, 0, " 1.500000000E+00"}, {1.5, 16, 9, 0, 0, " 0.150000000E+01"},
      {-1.5e-120, 16, 9, 1, 0, "-1.500000000-120"}, {0.1f, 16, 9, 1, 0, " 1.000000015E-01"},
      {0.0, 10, 3, 1, 0, " 0.000E+00"},     {0.5, 9, 3, 0, 0, "0.500E+00"}, {0.5, 8, 3, 0, 0, ".500E+00"},
      {1234.5, 12, 3, 2, 0, "   12.34E+02"},   {1234.5, 12, 3, -1, 0, "   0.012E+05"},
      {1234.5, 12, 3, 0, 3, "  0.123E+004"},   {1.0e15, 12, 4, 0, 1, "************"},
      {9.96f, 8, 1, 0, 0, " 0.1E+02"},          {9.96f, 8, 1, 1, 0, " 1.0E+01"}, {9.96f, 6, 1, 1, 0, "******"},
      {1.0e100, 10, 3, 0, 0, " 0.100+101"},    {1.0e-100, 10, 3, 0, 0, " 0.100E-99"},
      {-0.0, 10, 3, 0, 0, "-0.000E+00"},
  };
  // The scale factor k sets the digits before the point: 0 gives a leading 0., 1 gives one digit,
  // and 2 gives 12.34 with one fewer digit after the point. When e is 0, a three-digit exponent
  // drops its E letter, while -99 still fits with it.
  for (const ECase& c : ecases) EXPECT_EQ(write_e(c.v, c.w, c.d, c.k, c.e), c.text) << c.v;
}

TEST(EditWrite, FormatTexts) {
  EXPECT_EQ(fmt_text("(1PE16.9)", {1.5f}), " 1.500000000E+00");
  EXPECT_EQ(fmt_text("('#',Z6.6)", {0x00FF00}), "#00FF00");
  EXPECT_EQ(fmt_text("(I2.2,':',I2.2,':',I2.2)", {1, 2, 100}), "01:02:**");
  EXPECT_EQ(fmt_text("(I3,':',I3)", {1}), "  1:");  // stops at the descriptor without a value
  // T16 tabs to column 16, and 1X adds a single blank.
  EXPECT_EQ(fmt_text("(A,T16,A,1X,A,I5)", {"ab", "cd", "e", 7}), "ab             cd e    7");
  EXPECT_EQ(fmt_text("(A,1X,A,3(1X,F6.0))", {"x", "y", 1.0, 2.0, 3.0}), "x y     1.     2.     3.");
  EXPECT_EQ(fmt_text("(F5.1,'%')", {12.345f}), " 12.3%");
  // The 1P set for the E field still applies to the later F field, so 1.5 prints as 15.00 there.
  EXPECT_EQ(fmt_text("(1PE12.3,F8.2)", {1.5, 1.5}), "   1.500E+00   15.00");  // the scale factor stays
  EXPECT_EQ(fmt_text("(i3.3, ':', i2.2)", {7, 5}), "007:05");
  EXPECT_EQ(fmt_text("(2I3)", {1, 2}), "  1  2");
  // T2 moves back to column 2, so ab and ] fill blanks that 4X left ahead of the I3 field already
  // written.
  EXPECT_EQ(fmt_text("('[',4X,I3,T2,'ab',']')", {1}), "[ab]   1");
  // A5 right-justifies a short text with blanks, and A1 keeps only the first character of xy.
  EXPECT_EQ(fmt_text("(A5,A1)", {"ab", "xy"}), "   abx");
  EXPECT_EQ(fmt_text("('It''s')", {}), "It's");

  std::string out;
  struct Bad {
    const char* format;
  } bad[] = {{"I5"}, {"(I5"}, {"(Q5)"}, {"(F8)"}, {"(I5,/,I5)"}, {"('open)"}};
  // A format without parentheses, with a missing closing parenthesis or quote, an unknown letter,
  // an F without decimals, or a slash record break is an error.
  for (const Bad& b : bad) EXPECT_EQ(write_fmt(out, b.format, {1}), io_error) << b.format;
  EXPECT_EQ(write_fmt(out, "(F8.2)", {1}), io_error);  // an integer for F
  EXPECT_EQ(write_fmt(out, "(I5)", {1, 2}), io_error);  // a value left over
  // The failing write still leaves behind the text formatted before the leftover value.
  EXPECT_EQ(out, "    1");
}

TEST(EditRead, Fields) {
  struct ICase {
    const char* text;
    const char* format;
    io_status status;
    int value;  // -7: left unchanged
  } icases[] = {
      {"  12  ", "(I8)", io_ok, 12},  {"1 2", "(I8)", io_ok, 12},     {"   ", "(I8)", io_ok, 0},
      {"", "(I5)", io_ok, 0},         {"1.5", "(I8)", io_error, -7},  {"12345678", "(I5)", io_ok, 12345},
      {"- 12", "(I5)", io_ok, -12},   {"+", "(I5)", io_error, -7},    {"1e2", "(I5)", io_error, -7},
      {"FFF   ", "(Z6)", io_ok, 4095}, {"ff8000", "(Z6)", io_ok, 0xFF8000}, {"GG0000", "(Z6)", io_error, -7},
      {"FFFFFFFF", "(Z8)", io_ok, -1}, {"100000000", "(Z9)", io_error, -7},
      {"20240621", "(I8)", io_ok, 20240621}, {"12", "(F8.2)", io_error, -7},
  };
  for (const ICase& c : icases) {
    int v = -7;
    EXPECT_EQ(read_fmt(c.text, c.format, {v}), c.status) << c.text << " " << c.format;
    EXPECT_EQ(v, c.value) << c.text << " " << c.format;
  }

  struct FCase {
    const char* text;
    const char* format;
    io_status status;
    double value;
  } fcases[] = {
      {"12345", "(F8.2)", io_ok, 123.45},  {"1.5", "(F8.2)", io_ok, 1.5},   {"15E2", "(F8.2)", io_ok, 15},
      {"1.5", "(1PE8.2)", io_ok, 0.15},    {"15", "(1PE8.2)", io_ok, 0.015}, {"1.5e1", "(1PE8.2)", io_ok, 15},
      {"1.5+2", "(F8.2)", io_ok, 150},     {"  ", "(F8.2)", io_ok, 0},      {"1 5", "(F8.2)", io_ok, 0.15},
      {"1.5 E 2", "(F8.2)", io_ok, 150},   {"1.5E", "(F8.2)", io_error, -7}, {"12,5", "(F8.2)", io_error, -7},
  };
  // A field without a point takes its last d digits as decimals: 12345 under F8.2 is 123.45, and
  // 15E2 is 0.15 times 100. 1P divides by ten only when no exponent is given, so 1.5 reads 0.15
  // but 1.5e1 reads 15.
  for (const FCase& c : fcases) {
    double v = -7;
    EXPECT_EQ(read_fmt(c.text, c.format, {v}), c.status) << c.text << " " << c.format;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text << " " << c.format;
  }

  int a = 0, b = 0;
  std::string s;
  // 2X skips the 4 and 5, so a gets 123 and b gets 678.
  EXPECT_EQ(read_fmt("12345678", "(I3,2X,I3)", {a, b}), io_ok);
  EXPECT_EQ(a, 123);
  EXPECT_EQ(b, 678);
  // Both A items fill the same string, so s ends with the second field, the characters after A3.
  EXPECT_EQ(read_fmt("ab  cd", "(A3,A)", {s, s}), io_ok);
  EXPECT_EQ(s, " cd");
  EXPECT_EQ(read_fmt("12", "(I5)", {a, b}), io_end);  // targets left over
  // A quoted literal in a read format is an error.
  EXPECT_EQ(read_fmt("12", "('x',I5)", {a}), io_error);
}
