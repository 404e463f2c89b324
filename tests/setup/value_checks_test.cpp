/*
 * Tests how the form checks a typed value by the input's type: integers, reals, ticks, key codes,
 * colours, list entries and file paths are read, with each refusal's reason and the French decimal
 * comma. It also covers numeric limits, the step and equality tables, and stepping with the
 * arrows. The fixture reads a form holding one input of each type. Each helper fills the shared
 * text buffer, then calls the checker with a zero-based index. Results land in the text store
 * frmi02 and the value store frmi03, both indexed by the one-based input number. The French flag
 * and the application hook are global, so tests that set them reset them.
 */
#include "setup/value_checks.h"

#include "setup/f_eq.h"
#include "setup/form_records.h"
#include "setup/form_window_link.h"
#include "tests/setup/form_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace {

using form_test::form_fixture;
using form_test::input;

// Input numbers counted from 1, in the order SetUp adds the inputs; in_ddl is also the input
// count.
enum : int { in_int = 1, in_flt, in_chr, in_tck, in_key, in_col, in_ifp, in_ofp, in_fld, in_ddl };

// One input of every type, in type order, as the window holds it.
class value_checks_test : public form_fixture {
protected:
  void SetUp() override {
    form_fixture::SetUp();
    // The list input is given its entries through Txt; the other inputs need only a label and a
    // type.
    const std::string items = input("Int", "INT") + input("Flt", "FLT") + input("Chr", "CHR") +
                              input("Tck", "TCK") + input("Key", "KEY") + input("Col", "COL") +
                              input("Ifp", "IFP") + input("Ofp", "OFP") + input("Fld", "FLD") +
                              input("Ddl", "DDL", "Txt=L,a,b");
    // Stops the test with the form reader's log when the items cannot be read, since every later
    // check depends on these ten inputs.
    ASSERT_EQ(read_inputs(items), 0) << form_log();
    // Each text store starts as "before", so a test can tell a value the check kept from one it
    // wrote.
    for (int n = 1; n <= in_ddl; ++n) frmi02.inpt_cval[n] = "before";
  }

  // check_values on input n with this text and integer value.
  int check(int n, const std::string& typed, int window_ival = 0, int active = 1) {
    // The window value matters only to ticks, keys and lists, which are not read from the text;
    // active 0 makes the input inactive.
    set_text(typed);
    ival = window_ival;
    return check_values(n - 1, active, ival, rval, text, message);
  }
  // Returns 1 when the value was stepped, 0 when the text cannot be read or the input has no
  // number to step.
  int step(int n, const std::string& shown, int direction) {
    set_text(shown);
    return incrm_val(n - 1, ival, rval, text, direction);
  }
  // Clears the buffer, then copies at most 255 characters, so the text always ends with a null and
  // a longer one is cut.
  void set_text(const std::string& s) {
    text.fill('\0');
    s.copy(text.data(), text.size() - 1);
  }
  std::string shown() const { return text.data(); }
  std::string said() const { return message.data(); }

  // Outputs and buffers handed to the checkers by reference; they keep their contents from one
  // call to the next within a test.
  int ival = 0;
  float rval = 0.0f;
  std::array<char, 256> text{};
  std::array<char, 256> message{};
};

TEST_F(value_checks_test, IntegersAndReals) {
  // Blanks and leading zeros are read away: the box then shows 42, and both value stores are set.
  EXPECT_EQ(check(in_int, " 0042 "), 1);
  EXPECT_EQ(shown(), "42");
  EXPECT_EQ(ival, 42);
  EXPECT_EQ(frmi03.inpt_ival[in_int], 42);
  EXPECT_FLOAT_EQ(frmi03.inpt_rval[in_int], 42.0f);
  // Only the trailing blank is gone from the stored text.
  EXPECT_EQ(frmi02.inpt_cval[in_int], " 0042"); // the text as typed

  struct {
    int n;
    std::string typed, message;
  } refused[] = {
      {in_int, "5x", "Integer value required"},        {in_int, "1.5", "Integer value required"},
      {in_int, ",5", "Whole number required, without a comma"}, {in_int, "99999999999", "Integer value required"},
      {in_flt, "1.5x", "Floating-point value required"}, {in_flt, "nan", "Floating-point value required"},
  };
  // Each refusal returns 0 with its reason and writes no store, so the 42 from above and the
  // float's "before" must remain.
  for (const auto& c : refused) {
    EXPECT_EQ(check(c.n, c.typed), 0) << c.typed;
    EXPECT_EQ(said(), c.message);
    EXPECT_EQ(shown(), c.typed); // left for the user to mend
  }
  EXPECT_EQ(frmi03.inpt_ival[in_int], 42);
  EXPECT_EQ(frmi02.inpt_cval[in_flt], "before");

  struct {
    std::string typed, shown;
    int ival;
  } reals[] = {
      {"12.50", "12.5", 13},   {"-2.5", "-2.5", -3},  {"1234567.0", "1.234567000E+06", 1234567},
      {"0.0005", "5.000000237E-04", 0} /* the nearest 32-bit real */, {"1e3", "1000", 1000},
      // As few decimals as give the value back: 0 is no exponent form cut
      // by its box, 123.456 no 123.456001.
      {"0.000", "0", 0}, {"-0", "0", 0}, {"123.456", "123.456", 123}, {"0.1", "0.1", 0},
  };
  // The shown text is the shortest one that reads back to the same float, or an exponent form for
  // large and tiny values; the integer store takes the value rounded, so 12.50 gives 13 and -2.5
  // gives -3.
  for (const auto& c : reals) {
    EXPECT_EQ(check(in_flt, c.typed), 1) << c.typed;
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(frmi03.inpt_ival[in_flt], c.ival) << c.typed; // halves away from zero
    EXPECT_EQ(frmi02.inpt_cval[in_flt], c.typed);
    EXPECT_FLOAT_EQ(rval, frmi03.inpt_rval[in_flt]);
  }
}

// A number is the whole text: what a free-format read would drop after a
// blank, a comma or a slash refuses the text. The French form reads one
// decimal comma; elsewhere a comma is refused with its reason.
TEST_F(value_checks_test, NumbersAreTheWholeTextAndCommasAreRead) {
  // A NaN value marks a case the check must refuse with the given reason.
  const struct {
    bool french;
    int n;
    std::string typed;
    float value; // NaN: refused
    std::string reason;
  } cases[] = {
      {true, in_flt, "12,5", 12.5f, ""},
      {true, in_flt, " -0,25 ", -0.25f, ""},
      {true, in_flt, "12.5", 12.5f, ""},
      {true, in_flt, "1,2,5", NAN, "Nombre d\xE9" "cimal requis, avec une seule virgule"},
      {true, in_flt, "1.2,5", NAN, "Nombre d\xE9" "cimal requis, avec une seule virgule"},
      {false, in_flt, "12,5", NAN, "The decimal point is \".\", not \",\""},
      {false, in_flt, "12 5", NAN, "Floating-point value required"},
      {false, in_flt, "12/5", NAN, "Floating-point value required"},
      {true, in_int, "12,5", NAN, "Nombre entier requis, sans virgule"},
      {false, in_int, "1,000", NAN, "Whole number required, without a comma"},
      {false, in_int, "12 5", NAN, "Integer value required"},
      {false, in_int, "12/5", NAN, "Integer value required"},
  };
  for (const auto& c : cases) {
    // The French flag decides whether a comma is read as the decimal point.
    cmndta001.qfr = c.french;
    // A value the check cannot produce, so a refused text must leave it in place.
    frmi03.inpt_rval[c.n] = -1.0f;
    const bool taken = !std::isnan(c.value);
    EXPECT_EQ(check(c.n, c.typed), taken ? 1 : 0) << c.typed;
    EXPECT_EQ(said(), c.reason) << c.typed;
    EXPECT_FLOAT_EQ(frmi03.inpt_rval[c.n], taken ? c.value : -1.0f) << c.typed;
    if (!taken) {
      EXPECT_EQ(shown(), c.typed) << "left as typed";
    }
  }
  // Back to English, so later tests do not read commas as decimals.
  cmndta001.qfr = false;
}

TEST_F(value_checks_test, BlankTexts) {
  // A blank number or input path is accepted, and the stored value is kept rather than cleared.
  for (int n : {in_int, in_flt, in_ifp}) {
    EXPECT_EQ(check(n, "   "), 1) << n;
    EXPECT_EQ(frmi02.inpt_cval[n], "before") << n; // the model keeps its value
  }
  // An output file or folder may be empty, and the empty text is stored.
  for (int n : {in_ofp, in_fld}) {
    EXPECT_EQ(check(n, ""), 1) << n;
    EXPECT_EQ(frmi02.inpt_cval[n], "") << n;
  }
}

TEST_F(value_checks_test, OtherTypes) {
  EXPECT_EQ(check(in_chr, "any text"), 1);
  EXPECT_EQ(frmi02.inpt_cval[in_chr], "any text");

  // A tick takes its 0 or 1 from the window value, not from the text; 2 is refused and the stored
  // 1 stays.
  EXPECT_EQ(check(in_tck, "", 1), 1);
  EXPECT_EQ(frmi02.inpt_cval[in_tck], "1");
  EXPECT_EQ(frmi03.inpt_ival[in_tck], 1);
  EXPECT_EQ(check(in_tck, "", 2), 0);
  EXPECT_EQ(said(), "Value must be 0/1");
  EXPECT_EQ(frmi03.inpt_ival[in_tck], 1);

  // Lower-case hex digits are read; a colour needs the # and exactly six hex digits.
  EXPECT_EQ(check(in_col, "#00ff80"), 1);
  EXPECT_EQ(frmi03.inpt_ival[in_col], 0x00FF80);
  for (const std::string& bad : std::initializer_list<std::string>{"#GGGGGG", "00FF80", "", "#12G456"}) {
    EXPECT_EQ(check(in_col, bad), 0) << bad;
    EXPECT_EQ(said(), "Format: #RRGGBB");
  }
  EXPECT_EQ(frmi03.inpt_ival[in_col], 0x00FF80);

  // The window value 1 stores 2 and the entry's text b.
  EXPECT_EQ(check(in_ddl, "b", 1), 1);
  EXPECT_EQ(frmi03.inpt_ival[in_ddl], 2); // entries counted from 1
  EXPECT_EQ(frmi02.inpt_cval[in_ddl], "b");

  const std::string file = messages.folder().write("present.txt", "x");
  EXPECT_EQ(check(in_ifp, file), 1);
  EXPECT_EQ(frmi02.inpt_cval[in_ifp], file);
  EXPECT_EQ(check(in_ifp, messages.folder().at("absent.txt")), 0);
  EXPECT_EQ(said(), "File does not exist");
  EXPECT_EQ(frmi02.inpt_cval[in_ifp], file);
  // A path that ends in a folder separator, Windows or POSIX style, is accepted but stores nothing
  // as a file.
  for (const std::string& folder : {std::string("C:\\Condor3\\"), messages.folder().path() + "/"}) {
    EXPECT_EQ(check(in_ifp, folder), 1) << folder;
    EXPECT_EQ(frmi02.inpt_cval[in_ifp], "") << folder;
  }

  // An inactive input is taken as it is.
  EXPECT_EQ(check(in_int, "5x", 0, 0), 1);
  // The check makes no change to the inactive input's flag and writes no reason.
  EXPECT_EQ(frmi01.inpt_act[in_int], 0);
  EXPECT_EQ(said(), "");
}

TEST_F(value_checks_test, KeyCodes) {
  struct {
    int window, stored;
    bool kept;
  } cases[] = {
      {20065, 20065, true}, // CTRL+SHIFT + A
      {300, 172, true},     // an extended key is stored 128 lower
      {10300, 10172, true},
      {-30, -30, true},     // a scan code
      {9970, 9970, true},   // key part -30 after the wrap at 5001
      {383, 383, false},    // outside -382..382: accepted, nothing stored
      {-383, -383, false},
  };
  for (const auto& c : cases) {
    // A mark of -1 shows whether the key code was stored.
    frmi03.inpt_ival[in_key] = -1;
    EXPECT_EQ(check(in_key, "", c.window), 1) << c.window;
    EXPECT_EQ(ival, c.stored) << c.window;
    EXPECT_EQ(frmi03.inpt_ival[in_key], c.kept ? c.stored : -1) << c.window;
  }
}

// Hook state: app_answer is what the hook returns, and app_calls counts how often the checker
// asked it.
int app_answer = 1;
int app_calls = 0;
// Writes every argument into the reason, so the test can see the one-based number, the label and
// both values that the checker passed.
int app_check(int n, const std::string& nam, int& ival, float&, std::string& cval, std::string& msg) {
  ++app_calls;
  msg = "app saw " + std::to_string(n) + " " + nam + " " + std::to_string(ival) + " " + cval;
  return app_answer;
}

TEST_F(value_checks_test, ApplicationHasTheLastWord) {
  // The hook stays set until it is cleared below, and any check made before then goes through it.
  set_check_values_app_hook(app_check);
  app_answer = 0;
  EXPECT_EQ(check(in_int, "7"), 0);
  EXPECT_EQ(said(), "app saw 1 Int label 7 7");
  EXPECT_EQ(check(in_int, "x"), 0); // refused before the application is asked
  EXPECT_EQ(app_calls, 1);
  app_answer = 3;
  // The hook's answer is returned as it is, even a value other than 0 or 1.
  EXPECT_EQ(check(in_chr, "t"), 3);
  set_check_values_app_hook(nullptr);
  EXPECT_EQ(check(in_chr, "t"), 1);
  // No such input.
  EXPECT_EQ(check(0, "1"), 0);
  EXPECT_EQ(check(in_ddl + 1, "1"), 0);
}

TEST_F(value_checks_test, Limits) {
  struct {
    int n;
    float value, lo, hi;
    int result;
    std::string message;
  } cases[] = {
      {in_int, 2.0e9f, -1.0e9f, 1.0e9f, 0, "Value must be in [-1000000000,1000000000]"},
      {in_int, 5.0f, 10.0f, 2.0e25f, 0, "Value must be >= 10"},
      {in_int, 5.0f, -2.0e25f, 2.6f, 0, "Value must be <= 3"},
      {in_flt, 1.25f, 1.5f, 2.25f, 0, "Value must be in [1.5,2.25]"},
      {in_flt, -1.0f, 0.0f, 1.0e25f, 0, "Value must be >= 0"},
      {in_flt, 1.5f, 1.5f, 2.25f, 1, ""},
      {in_flt, 2.25f, 1.5f, 2.25f, 1, ""},
      {in_flt, 7.0f, 3.0f, 3.0f, 1, ""}, // no range
      {in_chr, 7.0f, 0.0f, 1.0f, 1, ""}, // only numbers have limits
  };
  for (const auto& c : cases) {
    frmi03.inpt_rval[c.n] = c.value;
    frmi03.inpt_min[c.n] = c.lo;
    frmi03.inpt_max[c.n] = c.hi;
    // The buffer is filled with x, so an empty reason proves that check_minmax wrote it.
    message.fill('x');
    EXPECT_EQ(check_minmax(c.n - 1, ival, rval, text, message), c.result) << c.value;
    EXPECT_EQ(said(), c.message);
  }
}

TEST_F(value_checks_test, MinMaxAndStepTables) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct {
    float x, lo, hi;
    int result;
  } ranges[] = {{5, 10, 10, 1}, {5, 10, 0, 1}, {5, 0, 10, 1}, {0, 0, 10, 1}, {10, 0, 10, 1},
                {-1, 0, 10, 0}, {11, 0, 10, 0}, {nan, 0, 10, 0}};
  // A low bound not below the high bound means no range, so anything passes; NaN is never within a
  // range.
  for (const auto& c : ranges) EXPECT_EQ(check_minmax_0(c.x, c.lo, c.hi), c.result) << c.x << " " << c.lo;

  struct {
    float v, step;
  } steps[] = {{0, 1}, {1, 0.05f}, {-40, 2}, {100, 5}, {1000, 50}, {25, 1}, {250, 10}, {30, 1}, {60, 2}, {0.2f, 0.01f}};
  // Steps for values from the table: 0 steps by 1, 1 by 0.05, 100 by 5, 1000 by 50, and 0.2 by
  // 0.01.
  for (const auto& c : steps) EXPECT_FLOAT_EQ(get_incr(c.v), c.step) << c.v;

  struct {
    float a, b;
    bool equal;
  } eq[] = {{100, 100.00009f, true}, {100, 100.0002f, false}, {0, 0, true}, {0, 1e-7f, false},
            {-5, -5, true},          {nan, nan, false},        {nan, 1, false}};
  // Equal within a small relative margin: 100.00009 matches 100 but 100.0002 does not; 0 matches
  // only 0, and NaN matches nothing.
  for (const auto& c : eq) EXPECT_EQ(f_eq(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST_F(value_checks_test, IntegerArrows) {
  frmi03.inpt_ival[in_int] = 29;
  // From 29 the step is 1, and from 100 downward it is 5; the new value goes to the box and to
  // both stores.
  EXPECT_EQ(step(in_int, "29", +1), 1);
  EXPECT_EQ(di, 1);
  EXPECT_EQ(shown(), "30");
  EXPECT_EQ(ival, 30);
  EXPECT_EQ(frmi02.inpt_cval[in_int], "30");

  frmi03.inpt_ival[in_int] = 100;
  EXPECT_EQ(step(in_int, "100", -1), 1);
  EXPECT_EQ(di, 5);
  EXPECT_EQ(shown(), "95");

  // Held within the limits: 98 up gives 100, and again 100.
  frmi03.inpt_min[in_int] = 0.0f;
  frmi03.inpt_max[in_int] = 100.0f;
  frmi03.inpt_ival[in_int] = 98;
  EXPECT_EQ(step(in_int, "98", +1), 1);
  EXPECT_EQ(shown(), "100");
  EXPECT_EQ(step(in_int, shown(), +1), 1);
  EXPECT_EQ(shown(), "100");
  EXPECT_EQ(frmi03.inpt_ival[in_int], 100);
  EXPECT_FLOAT_EQ(frmi03.inpt_rval[in_int], 100.0f);

  // No overflow at the end of the integer range.
  frmi03.inpt_min[in_int] = -2.0e25f;
  frmi03.inpt_max[in_int] = 2.0e25f;
  frmi03.inpt_ival[in_int] = 0;
  // Stepping up from the largest int stays at that value and does not wrap to a negative one.
  EXPECT_EQ(step(in_int, "2147483647", +1), 1);
  EXPECT_EQ(ival, 2147483647);

  // Unreadable text is left for the user, and a text input has no arrows.
  EXPECT_EQ(step(in_int, "abc", +1), 0);
  EXPECT_EQ(shown(), "abc");
  EXPECT_EQ(step(in_chr, "abc", +1), 0);
}

TEST_F(value_checks_test, RealArrows) {
  frmi03.inpt_rval[in_flt] = 0.0f;
  frmi03.inpt_min[in_flt] = 0.0f;
  frmi03.inpt_max[in_flt] = 10.0f;
  // Within the limits 0 to 10, a value at 0 steps by 0.2.
  EXPECT_EQ(step(in_flt, "0", +1), 1);
  EXPECT_FLOAT_EQ(dr, 0.2f);
  EXPECT_EQ(shown(), "0.2");
  EXPECT_FLOAT_EQ(rval, 0.2f);
  EXPECT_EQ(frmi02.inpt_cval[in_flt], "0.2");

  frmi03.inpt_rval[in_flt] = 0.0f;
  // With equal limits, a value at 0 steps by 1, but the result stays at the upper limit, 0.
  frmi03.inpt_max[in_flt] = 0.0f;
  EXPECT_EQ(step(in_flt, "0", +1), 1);
  EXPECT_FLOAT_EQ(dr, 1.0f);
  EXPECT_FLOAT_EQ(rval, 0.0f); // held at the upper limit

  // A value at 0 without limits steps by 1, not by a share of "no limit".
  frmi03.inpt_min[in_flt] = -2.0e25f;
  frmi03.inpt_max[in_flt] = 2.0e25f;
  EXPECT_EQ(step(in_flt, "0", -1), 1);
  EXPECT_FLOAT_EQ(dr, 1.0f);
  EXPECT_EQ(shown(), "-1");

  frmi03.inpt_rval[in_flt] = 12.5f;
  // 12.5 steps by 0.5 to 13, and the integer store follows.
  EXPECT_EQ(step(in_flt, "12.5", +1), 1);
  EXPECT_FLOAT_EQ(dr, 0.5f);
  EXPECT_EQ(shown(), "13");
  EXPECT_EQ(frmi03.inpt_ival[in_flt], 13);

  frmi03.inpt_rval[in_flt] = 1234567.0f;
  // The large value steps up by 50000, and the result is shown in exponent form.
  EXPECT_EQ(step(in_flt, "1234567", +1), 1);
  EXPECT_EQ(shown(), "1.284567000E+06");

  EXPECT_EQ(step(in_flt, "x", +1), 0);
  EXPECT_EQ(shown(), "x");
}

} // namespace
