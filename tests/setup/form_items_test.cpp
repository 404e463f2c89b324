/*
 * Tests the form engine's per-input accessors: setting and reading values, names, titles and
 * counts, reading live values from the window, and setting and reading properties. The fixture
 * below reads a form of seven inputs and one text, then attaches a recording store, so each test
 * can compare what the engine pushed to the window, line by line, with expected strings.
 * frm_set_value and frm_get_value work on the model, while frm_get_cur_value asks the window store
 * instead. Refused calls are checked to return 0 and to leave both the outputs and the store
 * untouched.
 */
#include "setup/form_items.h"

#include "setup/form_records.h"
#include "tests/setup/form_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using form_test::form_fixture;
using form_test::input;
using form_test::recording_store;

// Inputs 1..7: INT, FLT, COL, DDL (a, b, c), KEY, CHR, TCK; one text.
class form_items_test : public form_fixture {
protected:
  // The base SetUp runs first because it moves into the scratch folder and resets the model before
  // the form is read.
  void SetUp() override {
    form_fixture::SetUp();
    const std::string items = input("Int", "INT") + input("Flt", "FLT", "Var=flt_var") + input("Col", "COL") +
                              input("List", "DDL", "Txt=List,a,b,c") + input("Key", "KEY") + input("Chr", "CHR") +
                              input("Tck", "TCK");
    // A failed read stops the test here and prints the form log, so later tests never run on a
    // half-read form.
    ASSERT_EQ(read_inputs(items + "[Text]\n{ Title=Heading }\n"), 0) << form_log();
    // The store is attached only after the form is read; the base TearDown detaches it again.
    set_form_window_store(&store);
  }
  recording_store store;
};

// Each case sets a value without pushing it, reads it back from the model, and checks the text the
// engine built for that input's type.
TEST_F(form_items_test, SetValueMakesTheTextByType) {
  struct {
    int n, iv;
    float rv;
    std::string cv, shown;
  } cases[] = {
      {2, 0, 2.5f, " ", "2.5"},
      {2, 0, 2.5e7f, "", "2.500000E+07"},
      {2, 0, 0.0005f, "", "5.000000E-04"},
      {2, 0, 0.0f, "", "0"},
      {2, 0, 1.0e-11f, "", "0"}, // tiny values are written fixed
      {2, 0, -1234.5f, "", "-1234.5"},
      {2, 0, 1.0f, "3,5", "3,5"}, // a caller's text wins
      {1, 42, 0.0f, "", "42"},
      {1, -7, 0.0f, "0042", "0042"},
      {3, 65280, 0.0f, "", "#00FF00"},
      {3, -1, 0.0f, "", "#******"},
      {3, 0x1000000, 0.0f, "", "#******"},
      {3, 0, 0.0f, "#123456", "#123456"},
      {4, 0, 0.0f, "x", "a"}, // entry 1 for a value below 1
      {4, 2, 0.0f, "", "b"},
      {4, 4, 0.0f, "", "c"}, // beyond the list: its last entry
      {4, 101, 0.0f, "", "c"},
      {4, INT32_MAX, 0.0f, "", "c"},
      {4, INT32_MIN, 0.0f, "", "a"},
      {5, 20065, 0.0f, "x", ""},
      {6, 3, 1.0f, "free text", "free text"},
      {7, 1, 0.0f, "1", "1"},
  };
  for (const auto& c : cases) {
    // qupd is false here, so the window store must stay empty; the last check confirms this.
    ASSERT_EQ(frm_set_value(c.n, c.iv, c.rv, c.cv, false), 1);
    int iv = 0, it = 0;
    float rv = 0.0f;
    std::string cv;
    ASSERT_EQ(frm_get_value(c.n, iv, rv, cv, it), 1);
    EXPECT_EQ(cv, c.shown) << c.n << " " << c.iv << " " << c.rv;
    EXPECT_EQ(iv, c.iv); // kept as given, whatever the type
    EXPECT_FLOAT_EQ(rv, c.rv);
    // The reported type is the model's own type for that input, not something derived from the
    // value.
    EXPECT_EQ(it, frmi01.inpt_typ[c.n]);
  }
  EXPECT_TRUE(store.calls.empty()); // nothing pushed without qupd
}

// Input numbers are 1-based but the store gets a 0-based index, so input 4 (the list a, b, c)
// arrives as "val 3". Value 0 shows entry a; value 3 shows c.
TEST_F(form_items_test, SetValuePushesToTheWindow) {
  EXPECT_EQ(frm_set_value(4, 0, 0.0f, "", true), 1);
  EXPECT_EQ(frm_set_value(4, 3, 0.0f, "", true), 1);
  EXPECT_EQ(frm_set_value(1, 42, 1.5f, "", true), 1);
  EXPECT_EQ(store.calls, (std::vector<std::string>{"val 3 0 0.000000 [a]", "val 3 2 0.000000 [c]",
                                                   "val 0 42 1.500000 [42]"}));
  // The model keeps the raw 3 as given; the shown text alone picks the entry.
  EXPECT_EQ(frmi03.inpt_ival[4], 3);
}

// The value calls accept only inputs 1 to 7. Names accept 1 to 100 and give an empty name past the
// count, so 8 and 100 succeed while 0 and 101 are refused.
TEST_F(form_items_test, NumbersOutsideTheForm) {
  const std::string before = frmi02.inpt_cval[1];
  int iv = -5, it = -5;
  float rv = -5.0f;
  std::string cv = "untouched";
  for (int n : {0, 8, 100, 101, -1}) {
    EXPECT_EQ(frm_set_value(n, 1, 1.0f, "x", true), 0) << n;
    EXPECT_EQ(frm_get_value(n, iv, rv, cv, it), 0) << n;
    EXPECT_EQ(frm_get_cur_value(n, iv, rv, cv, it), 0) << n;
  }
  // The refused set at 8 wrote nothing into slot 8.
  EXPECT_EQ(frmi02.inpt_cval[8], "");
  EXPECT_EQ(cv, "untouched");
  EXPECT_EQ(iv, -5);
  EXPECT_TRUE(store.calls.empty());

  struct {
    int n, result;
    std::string name;
  } names[] = {{1, 1, "Int"}, {7, 1, "Tck"}, {8, 1, ""}, {100, 1, ""}, {0, 0, "kept"}, {101, 0, "kept"}};
  for (const auto& c : names) {
    std::string nam = "kept";
    EXPECT_EQ(frm_get_name(c.n, nam), c.result) << c.n;
    EXPECT_EQ(nam, c.name) << c.n;
  }
  std::string title = "kept";
  EXPECT_EQ(frm_get_txt_name(1, title), 1);
  EXPECT_EQ(title, "Heading");
  // Titles 1 to 20 are accepted; 20 exists but holds no text, and 21 is refused.
  EXPECT_EQ(frm_get_txt_name(20, title), 1);
  EXPECT_EQ(title, "");
  EXPECT_EQ(frm_get_txt_name(21, title), 0);
  EXPECT_EQ(frm_get_count(), 7);
  EXPECT_EQ(frm_get_version(), 0);
}

// The store's get_box_val returns the fixed values 7 and 2.5 and "live" plus the box index, so
// input 4 reads box 3.
TEST_F(form_items_test, CurrentValueComesFromTheWindow) {
  int iv = 0, it = 0;
  float rv = 0.0f;
  std::string cv;
  EXPECT_EQ(frm_get_cur_value(4, iv, rv, cv, it), 1);
  EXPECT_EQ(iv, 7);
  EXPECT_FLOAT_EQ(rv, 2.5f);
  EXPECT_EQ(cv, "live 3");
  EXPECT_EQ(it, typ_ddl);
  // Without a window nothing is live.
  set_form_window_store(nullptr);
  cv = "kept";
  EXPECT_EQ(frm_get_cur_value(4, iv, rv, cv, it), 0);
  EXPECT_EQ(cv, "kept");
}

// Min and max push nothing. Each other change to input 2 pushes a full props line for box 1:
// label, active, type, filter and a refresh flag equal to qupd. Per the strings, the type shows as
// 2 for FLT and as 1 after typ_int is set.
TEST_F(form_items_test, Properties) {
  EXPECT_EQ(frm_set_prop(cla_input, 2, prop_min, 0, -5.0f, "", true), 1);
  EXPECT_EQ(frm_set_prop(cla_input, 2, prop_max, 0, 5.0f, "", true), 1);
  EXPECT_TRUE(store.calls.empty()); // limits stay in the model
  EXPECT_EQ(frm_set_prop(cla_input, 2, prop_txt, 0, 0.0f, "Height (ft)", true), 1);
  EXPECT_EQ(frm_set_prop(cla_input, 2, prop_act, 0, 0.0f, "", false), 1);
  EXPECT_EQ(frm_set_prop(cla_input, 2, prop_ext, 0, 0.0f, "*.ini", false), 1);
  EXPECT_EQ(frm_set_prop(cla_input, 2, prop_typ, typ_int, 0.0f, "", false), 1);
  EXPECT_EQ(frm_set_prop(cla_input, 2, prop_nam, 0, 0.0f, "Renamed", false), 1);
  // Text 1 goes out as subtitle 0, using the same 1-to-0 shift as the inputs.
  EXPECT_EQ(frm_set_prop(cla_text, 1, prop_txt, 0, 0.0f, "New heading", true), 1);
  EXPECT_EQ(store.calls, (std::vector<std::string>{
                             "props 1 [Height (ft)] 1 2 [] 1",
                             "props 1 [Height (ft)] 0 2 [] 0",
                             "props 1 [Height (ft)] 0 2 [*.ini] 0",
                             "props 1 [Height (ft)] 0 1 [*.ini] 0",
                             "props 1 [Height (ft)] 0 1 [*.ini] 0",
                             "subt 0 [New heading] 1",
                         }));

  int iv = 0;
  float rv = 0.0f;
  std::string cv;
  EXPECT_EQ(frm_get_prop(cla_input, 2, prop_min, iv, rv, cv), 1);
  EXPECT_FLOAT_EQ(rv, -5.0f);
  EXPECT_EQ(frm_get_prop(cla_input, 2, prop_max, iv, rv, cv), 1);
  EXPECT_FLOAT_EQ(rv, 5.0f);
  EXPECT_EQ(frm_get_prop(cla_input, 2, prop_act, iv, rv, cv), 1);
  EXPECT_EQ(iv, 0);
  EXPECT_EQ(frm_get_prop(cla_input, 2, prop_typ, iv, rv, cv), 1);
  EXPECT_EQ(iv, typ_int);
  EXPECT_EQ(frm_get_prop(cla_input, 2, prop_nam, iv, rv, cv), 1);
  EXPECT_EQ(cv, "Renamed");
  EXPECT_EQ(frm_get_prop(cla_input, 2, prop_var, iv, rv, cv), 1);
  EXPECT_EQ(cv, "flt_var");
  EXPECT_EQ(frm_get_prop(cla_text, 1, prop_txt, iv, rv, cv), 1);
  EXPECT_EQ(cv, "New heading");

  // Read-only, unknown, or outside the form: 0 and nothing written.
  struct {
    // Refused: setting the read-only prop_var, the unknown prop 999, inputs 0 and 8, text 2,
    // prop_ext on a text, class 2, and the button class.
    int ncla, n, npro;
  } refused[] = {{cla_input, 2, prop_var}, {cla_input, 2, 999}, {cla_input, 0, prop_act}, {cla_input, 8, prop_act},
                 {cla_text, 2, prop_txt},  {cla_text, 1, prop_ext}, {2, 1, prop_txt}, {cla_button, 1, prop_txt}};
  store.calls.clear();
  for (const auto& c : refused) {
    EXPECT_EQ(frm_set_prop(c.ncla, c.n, c.npro, 1, 1.0f, "x", true), 0) << c.ncla << " " << c.n << " " << c.npro;
    // prop_var can be read though not set, so its read is not expected to fail.
    if (c.npro == prop_var) continue;
    cv = "kept";
    EXPECT_EQ(frm_get_prop(c.ncla, c.n, c.npro, iv, rv, cv), 0) << c.ncla << " " << c.n << " " << c.npro;
    EXPECT_EQ(cv, "kept");
  }
  EXPECT_TRUE(store.calls.empty());
  // The refused set left the variable name as the form file gave it.
  EXPECT_EQ(frmi02.inpt_var[2], "flt_var");
}

// 300 characters are cut to each field's limit: maxltx for labels and titles, maxlex for filters,
// maxlen for values. The window receives 126 characters.
TEST_F(form_items_test, TextsFitTheirFields) {
  const std::string long_text(300, 'x');
  EXPECT_EQ(frm_set_prop(cla_input, 1, prop_txt, 0, 0.0f, long_text, true), 1);
  EXPECT_EQ(frm_set_prop(cla_input, 1, prop_ext, 0, 0.0f, long_text, false), 1);
  EXPECT_EQ(frm_set_prop(cla_text, 1, prop_txt, 0, 0.0f, long_text, false), 1);
  EXPECT_EQ(frmc01.inpt_txt[1].size(), maxltx);
  EXPECT_EQ(frmi02.inpt_ext[1].size(), maxlex);
  EXPECT_EQ(frmc01.titl_txt[1].size(), maxltx);
  ASSERT_EQ(store.calls.size(), 3u);
  EXPECT_EQ(store.calls[0], "props 0 [" + std::string(126, 'x') + "] 1 1 [] 1");
  EXPECT_EQ(store.calls[2], "subt 0 [" + std::string(126, 'x') + "] 0");
  EXPECT_EQ(frm_set_value(6, 0, 0.0f, long_text, false), 1);
  EXPECT_EQ(frmi02.inpt_cval[6].size(), maxlen);

  // An input turned into a list owns no list: its text stays blank.
  EXPECT_EQ(frm_set_prop(cla_input, 1, prop_typ, typ_ddl, 0.0f, "", false), 1);
  EXPECT_EQ(frm_set_value(1, 2, 0.0f, "", false), 1);
  EXPECT_EQ(frmi02.inpt_cval[1], "");
}

} // namespace
