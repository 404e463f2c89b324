// The settings program saves what the pilot typed and saw: typed altitudes
// through units changes, values nobody typed through units changes and
// back, what the file and the map keep of a value, values the map cannot use
// refused with their reason in the form's language, and the status line
// that lists the reasons. Each saved file is read back by the map's reader.
#include "tests/setup/setup_program_env.h"

#include "airspace/airspace_records.h"
#include "settings/settings_file.h"
#include "settings/settings_records.h"
#include "setup/form_draw.h"
#include "setup/form_window_store.h"
#include "simulator/flight_plan_records.h"
#include "support/units.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

namespace typed_values_test {

using setup_test::SetupProgram;
using testing::HasSubstr;

constexpr int button_ok = 1, button_cancel = -1;
constexpr int metric = 1, imperial = 2, australian = 3; // "Units" list positions

float per_metre(int position) { return position == metric ? 1.0f : feet_per_metre; }

// The three altitude inputs, in the order of the tables below.
std::array<int, 3> altitude_inputs() { return {brl.nb__sfty_g, brl.nb__arralt, brl.nb__finishminalt}; }
std::array<float, 3> saved_altitudes() { return {loca00.sfty_g, loca00.arralt, rd_fpl_4.finishminalt}; }

const char* const metric_file = "Units=Metric\nGround_clearance=150m\nMax_Arrival_Height_Shown=300m\n"
                                "Finish_Min_Alt=500m\nCentered_View_Size=10 km\n";
const char* const imperial_file = "Units=Imperial\nGround_clearance=500ft\nMax_Arrival_Height_Shown=2000ft\n"
                                  "Finish_Min_Alt=1000ft\nCentered_View_Size=10 km\n";

// Values typed into the altitude inputs and the centred-view size, then the
// units changed: each input shows its value in metres (as typed, or as
// loaded when untouched) in the unit of every step, and the saved file holds
// those metres within half a unit of the last step. A value nobody touched
// comes back as loaded, and nothing counts as changed then.
TEST_F(SetupProgram, TypedValuesOutliveUnitsChanges) {
  struct row {
    const char* what;
    bool imperial_start;
    std::optional<std::array<int, 3>> typed; // in the unit of the file
    std::vector<int> changes;
    int status;
  };
  const row rows[] = {
      {"typed in metres, then Imperial", false, std::array{200, 1000, 2000}, {imperial}, 7},
      {"typed in feet, then Metric", true, std::array{600, 3000, 4000}, {metric}, 7},
      {"typed in metres, Imperial and back", false, std::array{200, 1000, 2000}, {imperial, metric}, 7},
      {"typed in feet, Metric and back", true, std::array{600, 3000, 4000}, {metric, imperial}, 7},
      {"typed in metres, then Australian", false, std::array{200, 1000, 2000}, {australian}, 7},
      {"untouched feet, Metric and back", true, std::nullopt, {metric, imperial}, 1},
      {"untouched metres, Imperial and back", false, std::nullopt, {imperial, metric}, 1},
      {"untouched feet, Australian and back", true, std::nullopt, {australian, imperial}, 1},
  };
  for (const row& r : rows) {
    const std::string file = root_.write("s.ini", r.imperial_start ? imperial_file : metric_file);
    ASSERT_EQ(rd_local_ini(file), settings_read_complete);
    const std::array<float, 3> loaded = saved_altitudes();
    const int start = r.imperial_start ? imperial : metric;
    std::array<float, 3> metres = loaded;
    if (r.typed)
      for (std::size_t k = 0; k < 3; ++k) metres[k] = (*r.typed)[k] / per_metre(start);
    const int status = run({"-F:" + file}, [&] {
      const auto alt = altitude_inputs();
      if (r.typed) {
        for (std::size_t k = 0; k < 3; ++k) type_text(alt[k], std::to_string((*r.typed)[k]));
        type_text(brl.nb__cvradkm, "12.5");
      }
      for (const int position : r.changes) {
        choose_units(position);
        for (std::size_t k = 0; k < 3; ++k) {
          EXPECT_EQ(frmwin.inpt_cval[alt[k] - 1], std::to_string(std::lround(metres[k] * per_metre(position))))
              << r.what << ", input " << alt[k] << " at " << position;
          EXPECT_FALSE(refusal_shown(alt[k] - 1)) << r.what;
        }
      }
      return press(button_ok);
    });
    EXPECT_EQ(status, r.status) << r.what;
    ASSERT_EQ(rd_local_ini(file), settings_read_complete) << r.what;
    const float half_unit = 0.5f / per_metre(r.changes.back());
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(saved_altitudes()[k], metres[k], half_unit + 1e-3f) << r.what << ", altitude " << k;
    EXPECT_NEAR(quenth00.centered_view_size, r.typed ? 12500.0f : 10000.0f, 5.0f) << r.what;
  }
}

// A units change checks each altitude's text as OK does: a text that does
// not read as a whole number stays as typed, refused, and is not converted;
// the others are.
TEST_F(SetupProgram, UnitsChangeLeavesUnreadableTextsAsTyped) {
  const std::string file = root_.write("s.ini", metric_file);
  EXPECT_EQ(run({"-F:" + file}, [&] {
              const int g = brl.nb__sfty_g, a = brl.nb__arralt, f = brl.nb__finishminalt;
              type_text(g, "abc");
              type_text(a, "150.6");
              type_text(f, "");
              choose_units(imperial);
              EXPECT_EQ(label(g), "Ground clearance (ft)");
              for (const auto& [n, text] : {std::pair{g, "abc"}, {a, "150.6"}, {f, ""}}) {
                EXPECT_EQ(frmwin.inpt_cval[n - 1], text);
                EXPECT_TRUE(refusal_shown(n - 1)) << text;
              }
              EXPECT_EQ(message(f), "A value is required");
              type_text(g, "656");
              EXPECT_FALSE(refusal_shown(g - 1)) << "mended, so no more red";
              EXPECT_EQ(press(button_ok), 0);
              type_text(a, "984");
              type_text(f, "3281");
              return press(button_ok);
            }),
            7);
  ASSERT_EQ(rd_local_ini(file), settings_read_complete);
  EXPECT_EQ(units.nunit, units_imperial);
  EXPECT_NEAR(loca00.sfty_g, 200.0f, 0.2f);
  EXPECT_NEAR(loca00.arralt, 300.0f, 0.2f);
  EXPECT_NEAR(rd_fpl_4.finishminalt, 1000.0f, 0.2f);
}

// Values the map or its file could not keep are refused, each with its
// reason in the form's language; nothing is saved then. The French form
// reads a decimal comma.
TEST_F(SetupProgram, RefusedValuesSayWhyInTheFormsLanguage) {
  const std::string settings = metric_file;
  const std::string file = root_.write("s.ini", settings);
  struct row {
    int brl_t::*input;
    const char* typed;
    int brl_t::*ticked; // the switch ticked first, or none
    const char* english;
    const char* french;
  };
  const row rows[] = {
      {&brl_t::nb__cvradkm, "12,5", nullptr, "The decimal point is \".\", not \",\"", nullptr},
      {&brl_t::nb__cvradkm, "1,2,5", nullptr, "The decimal point is \".\", not \",\"",
       "Nombre d\xE9" "cimal requis, avec une seule virgule"},
      {&brl_t::nb__cvradkm, "12.345", nullptr, "At most 2 decimals: the settings keep no more",
       "2 d\xE9" "cimales au plus : les param\xE8tres n'en gardent pas plus"},
      {&brl_t::nb__degopa, "150", nullptr, "Value must be in [0,100]", "La valeur doit \xEAtre dans [0,100]"},
      {&brl_t::nb__degopa, "-50", nullptr, "Value must be in [0,100]", "La valeur doit \xEAtre dans [0,100]"},
      {&brl_t::nb__degopa, "", nullptr, "A value is required", "Une valeur est requise"},
      {&brl_t::nb__cnbmaxpts, "1,5", nullptr, "Whole number required, without a comma",
       "Nombre entier requis, sans virgule"},
      {&brl_t::nb__arralt, "0", &brl_t::nb__qarralt,
       "Must be above 0 while \"Limit the arrival heights shown\" is ticked",
       "Doit \xEAtre sup\xE9rieur \xE0 0 tant que \xAB Limiter les hauteurs affich\xE9" "es \xBB est coch\xE9"},
      {&brl_t::nb__autotherm, "0", &brl_t::nb__qautoth, "Must be above 0 while \"Automatic thermal mode\" is ticked",
       "Doit \xEAtre sup\xE9rieur \xE0 0 tant que \xAB Mode ascendance automatique \xBB est coch\xE9"},
      {&brl_t::nb__autotherm, "-5", &brl_t::nb__qautoth,
       "Must be above 0 while \"Automatic thermal mode\" is ticked",
       "Doit \xEAtre sup\xE9rieur \xE0 0 tant que \xAB Mode ascendance automatique \xBB est coch\xE9"},
      {&brl_t::nb__planescale, "0.05", nullptr, "0 (automatic size) or above 0.1",
       "0 (taille automatique) ou plus de 0,1"},
      {&brl_t::nb__sfty_g, "150.6", nullptr, "Integer value required", "Nombre entier requis"},
      {&brl_t::nb__sfty_g, "150 6", nullptr, "Integer value required", "Nombre entier requis"},
  };
  for (const char* language : {"-EN", "-FR"}) {
    const bool fr = language[1] == 'F';
    EXPECT_EQ(run({language, "-F:" + file}, [&] {
                for (const row& r : rows) {
                  const char* reason = fr ? r.french : r.english;
                  const int n = brl.*r.input;
                  const std::string before = frmwin.inpt_cval[n - 1];
                  if (r.ticked) set_box(brl.*r.ticked, 1), check_depend();
                  type_text(n, r.typed);
                  if (reason == nullptr) { // taken: the French decimal comma
                    EXPECT_EQ(press(104), 0) << r.typed;
                    EXPECT_FALSE(refusal_shown(n - 1)) << r.typed;
                  } else {
                    EXPECT_EQ(press(button_ok), 0) << language << " " << r.typed;
                    EXPECT_EQ(message(n), reason) << language << " " << r.typed;
                    EXPECT_TRUE(refusal_shown(n - 1));
                    EXPECT_THAT(refusal_status_line().text, HasSubstr(reason));
                  }
                  type_text(n, before);
                  if (r.ticked) set_box(brl.*r.ticked, 0), check_depend();
                }
                return press(button_cancel);
              }),
              0);
    EXPECT_EQ(read(file), settings) << "nothing saved";
  }
  // The comma the French form reads is the decimal comma the map keeps.
  EXPECT_EQ(run({"-FR", "-F:" + file}, [&] {
              type_text(brl.nb__cvradkm, "12,5");
              return press(button_ok);
            }),
            1);
  ASSERT_EQ(rd_local_ini(file), settings_read_complete);
  EXPECT_FLOAT_EQ(quenth00.centered_view_size, 12500.0f);
}

// The altitudes' limits in feet are whole and stand for their metres: the
// highest arrival height of 5000 m is 16404 ft, and a value beyond half a
// foot past a limit is refused with whole numbers.
TEST_F(SetupProgram, LimitsInFeetAreWholeAndKeepTheirMetres) {
  const std::string file = root_.write("s.ini", imperial_file);
  EXPECT_EQ(run({"-F:" + file}, [&] {
              const int g = brl.nb__sfty_g, a = brl.nb__arralt, f = brl.nb__finishminalt;
              const struct {
                int n;
                const char* past;
                const char* reason;
              } ends[] = {{g, "97", "Value must be in [98,3281]"},
                          {g, "3282", "Value must be in [98,3281]"},
                          {a, "16405", "Value must be in [0,16404]"},
                          {f, "32809", "Value must be in [0,32808]"}};
              for (const auto& e : ends) {
                type_text(e.n, e.past);
                EXPECT_EQ(press(button_ok), 0) << e.past;
                EXPECT_EQ(message(e.n), e.reason);
              }
              type_text(g, "98");
              type_text(a, "16404");
              type_text(f, "32808");
              return press(button_ok);
            }),
            7);
  ASSERT_EQ(rd_local_ini(file), settings_read_complete);
  const float half_foot = 0.5f / feet_per_metre;
  EXPECT_NEAR(loca00.sfty_g, 30.0f, half_foot); // the map's own lowest, held to 30 m by its reader
  EXPECT_NEAR(loca00.arralt, 5000.0f, half_foot);
  EXPECT_NEAR(rd_fpl_4.finishminalt, 10000.0f, half_foot);
}

// Loaded values show as the file and the map keep them: a hand-written
// 150.7 m as 151 (so an untouched OK saves 151 m and says the clearance
// changed), a glider symbol scale the map takes as automatic as 0, a scale
// in hundredths. The scales say that 0 is automatic.
TEST_F(SetupProgram, LoadedValuesShowWhatTheFileAndTheMapKeep) {
  const std::string file =
      root_.write("s.ini", "Ground_clearance=150.7m\nPlane_scale=0.05\nWind_arrow_scale=1.234\n");
  EXPECT_EQ(run({"-F:" + file}, [&] {
              EXPECT_EQ(frmwin.inpt_cval[brl.nb__sfty_g - 1], "151");
              EXPECT_EQ(frmwin.inpt_cval[brl.nb__planescale - 1], "0");
              EXPECT_EQ(frmwin.inpt_cval[brl.nb__windscale - 1], "1.23");
              return press(button_ok);
            }),
            7);
  EXPECT_THAT(read(file), HasSubstr("Ground_clearance=151m\n"));
  ASSERT_EQ(rd_local_ini(file), settings_read_complete);
  EXPECT_FLOAT_EQ(loca00.sfty_g, 151.0f);
  EXPECT_FLOAT_EQ(quenth00.planescale, 0.0f);
  EXPECT_FLOAT_EQ(quenth00.windscale, 1.23f);
  for (const auto& [language, automatic] : {std::pair{"-EN", "(0 = automatic)"}, {"-FR", "(0 = automatique)"}})
    run({language, "-F:" + file}, [&] {
      EXPECT_THAT(label(brl.nb__planescale), testing::EndsWith(automatic)) << language;
      EXPECT_THAT(label(brl.nb__windscale), testing::EndsWith(automatic)) << language;
      return button_cancel;
    });
}

// The status line names each reason once, with every input it refused, and
// a mark goes as soon as its input changes, or when the input it rested on
// changes.
TEST_F(SetupProgram, StatusLineListsEachReasonOnceAndMarksGoWithTheirCause) {
  const std::string file = root_.write("s.ini", "Grid_size=1\nMax_Grid_size=2\n");
  run({"-F:" + file}, [&] {
    set_box(brl.nb__k_gri, 4); // finest 720 m, coarsest 360 m
    type_text(brl.nb__degopa, "150");
    type_text(brl.nb__presetview, "9");
    type_text(brl.nb__cnbmaxpts, "99");
    type_text(brl.nb__txtfontsize, "99");
    type_text(brl.nb__sfty_g, "5");
    EXPECT_EQ(press(button_ok), 0);
    const status_line line = refusal_status_line();
    EXPECT_EQ(line.text,
              "Ground clearance (m): Value must be in [30,1000];  Finest reach grid step (Grid_size), "
              "Coarsest reach grid step (Max_Grid_size): The coarsest step cannot be finer than the finest;  "
              "Trail points of other pilots (1 to 60): Value must be in [1,60];  Text size (6 to 48): Value must be "
              "in [6,48];  Profile opacity (0 to 100 %): Value must be in [0,100];  Preset view (1 to 5): Value must "
              "be in [1,5]");
    EXPECT_GT(line.rows.size(), 1u) << "more than one row";
    // Rows break between words: the words drawn are the words of the text.
    auto words = [](const std::string& text) {
      std::vector<std::string> out;
      std::istringstream in(text);
      for (std::string w; in >> w;) out.push_back(w);
      return out;
    };
    std::string drawn;
    for (const std::string& row : line.rows) drawn += row + " ";
    EXPECT_EQ(words(drawn), words(line.text)) << "every reason drawn, none cut";

    type_text(brl.nb__sfty_g, "50");
    EXPECT_FALSE(refusal_shown(brl.nb__sfty_g - 1));
    EXPECT_THAT(refusal_status_line().text, testing::Not(HasSubstr("Ground clearance")));
    set_box(brl.nb__k_mxgri, 4);
    setup_app::frm_callback(1, brl.nb__k_mxgri, 4); // the list's own click
    EXPECT_FALSE(refusal_shown(brl.nb__k_gri - 1)) << "the pair mended through the other input";
    EXPECT_THAT(refusal_status_line().text, testing::Not(HasSubstr("grid")));
    return button_cancel;
  });
}

} // namespace typed_values_test
