/*
 * Tests for the check's reports: the summary text file, the one-line result message, the CSV row
 * of the batch report, and the debug track file and lines. The fixture resets the global records
 * these writers read, so each test starts from the same metric, English, no-airspace state with
 * competitor AB1. flown() supplies the durations and heights of a run; summary_of_run() then calls
 * open_summary, the transitions, the airspace block and finally report_result_message, which
 * appends the result line to the summary. csv_fields splits a produced row so tests can check
 * columns by index.
 */
#include "analysis/batch_csv_row.h"
#include "analysis/batch_report_channel.h"
#include "analysis/check_debug_outputs.h"
#include "analysis/check_summary.h"
#include "analysis/recorded_flight_records.h"
#include "analysis/result_message.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "navigation/start_line_records.h"
#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "settings/wind.h"
#include "simulator/glider_records.h"
#include "support/program_state.h"
#include "support/units.h"
#include "tests/fixtures/message_capture.h"
#include "terrain/altitude.h"
#include "terrain/terrain_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

// The records a report reads, in a known state for every test.
class CheckReports : public ::testing::Test {
protected:
  void SetUp() override {
    cmndta001 = cmndta001_t{};
    loca00 = loca00_t{};
    // The glide ratio 20, arrival height 300 and clearances 150 appear in the summary header, in
    // the result message as GR=20;DH=300/150 m, and in CSV columns 10 to 12.
    loca00.fcalc = 20.0f, loca00.sfty_h = 300.0f, loca00.sfty_g = 150.0f, loca00.sfty_f = 150.0f;
    quenth00 = quenth00_t{};
    quenth02 = quenth02_t{};
    init_units();
    set_units_cat(units_metric);
    as0003 = as0003_t{};
    as0003.qcheckas = false;
    lin000 = lin000_t{};
    rd_ftr_c = rd_ftr_c_t{};
    rd_ftr_c.compid = "AB1";
    rd_ftr_c.c_date = "140724";
    ggg001.glider = "Club";
    // The summary goes next to the flight file: race.igc gives race_SUMMARY.txt in the scratch
    // folder.
    loca_c.infile = messages.folder().at("race.igc");
    as0001.nb_zon = 0;
    // Drops airspace names and times left by an earlier summary test, so a report without the
    // airspace check has none to list.
    release_airspace_mod();
  }
  // Tests switch qfr on, so it is set back to English here.
  void TearDown() override { cmndta001 = cmndta001_t{}; } // the French cases leave no French behind

  std::string read(const std::string& rel) const { return testkit::ScratchFolder::read(messages.folder().at(rel)); }

  message_capture messages;
};

check_report_values flown() {
  check_report_values v;
  // These give the worked percentages: 600 s of 4000 s is 0:10:00 out of 1:06:40, or 15.0%;
  // dt_flat 300 s is 0:05:00, or 7.5%; as_dt_tot 120 s is 3.0%. The heights 123.4 and 456.6 are
  // printed rounded, as 123 and 457.
  v.dt_noloc = 600.0f, v.dt_fly = 4000.0f, v.dh_noloc_moy = 123.4f, v.dh_noloc_max = 456.6f;
  v.dt_flat = 300.0f, v.dhg_min = 87.5f, v.as_dt_tot = 120.0f;
  return v;
}

// The summary of a small run: header, two changes, airspace, the result.
std::string summary_of_run(const check_report_values& v) {
  as0003.qcheckas = true;
  as0001.nb_zon = 2;
  // Only the first zone has time, yet the listing also skips the second. The name's trailing
  // blanks are trimmed in the output.
  airspace_mod.as_dt = {120.0f, 0.0f};
  airspace_mod.as_nm = {"TMA Nord  ", "CTR Sud"};
  open_summary();
  // 3600 s prints as 1:00:00. Latitude 45.5 becomes 45 degrees 30 minutes north, longitude 6.25
  // becomes 006 degrees 15 minutes east, and 1234.4 m rounds to 1234. The second call, at 4210.5
  // s, keeps its fraction (1:10:10.50), and its negative longitude prints as west.
  write_summary_transition(true, 3600.0f, 45.5f, 6.25f, 1234.4f);
  write_summary_transition(false, 4210.5f, 45.25f, -1.5f, 987.6f);
  write_summary_airspace(v.as_dt_tot);
  return report_result_message(v, "race.igc");
}

TEST_F(CheckReports, SummaryGoldenTextEnglishAndFrench) {
  struct Case {
    bool fr;
    std::string expected;
  };
  const Case cases[] = {
      {false, "Working glide ratio :         20.0\n"
              "Safety height at arrival :     300\n"
              "Minimal ground clearance :     150\n"
              "\n"
              "Local OK       1:00:00 45\xB0" "30'00\"N 006\xB0" "15'00\"E 1234\n"
              "Sortie local   1:10:10.50 45\xB0" "15'00\"N 001\xB0" "30'00\"W  988\n"
              "\n\n"
              "0:02:00  TMA Nord\n"
              "0:02:00  total\n"
              "\n"
              "0:10:00 outside gliding range (GR=20;DH=300/150 m) out of 1:06:40 (15.0%) -- 0:05:00  below 150 m AGL "
              "(7.5%) -- 0:02:00  AS (3.0%)\n"},
      {true, "Finesse de travail :          20.0\n"
             "Hauteur \xE0 l'arriv\xE9" "e :          300\n"
             "Hauteur mini au-dessus du sol :   150\n"
             "\n"
             "Local OK       1:00:00 45\xB0" "30'00\"N 006\xB0" "15'00\"E 1234\n"
             "Sortie local   1:10:10.50 45\xB0" "15'00\"N 001\xB0" "30'00\"W  988\n"
             "\n\n"
             "0:02:00  TMA Nord\n"
             "0:02:00  total\n"
             "\n"
             "0:10:00 hors local (F=20;DH=300/150 m) sur 1:06:40 (15.0%) -- 0:05:00  en dessous de 150 m AGL (7.5%) "
             "-- 0:02:00  EA (3.0%)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fr ? "French" : "English");
    cmndta001.qfr = c.fr;
    summary_of_run(flown());
    EXPECT_EQ(read("race_SUMMARY.txt"), c.expected);
  }
}

TEST_F(CheckReports, SummaryThatCannotBeCreatedWarnsOnceAndTheRestGoesOn) {
  loca_c.infile = messages.folder().at("no/such/folder/race.igc");
  // The message is still built and returned when the summary file cannot be opened.
  const std::string msg = summary_of_run(flown());
  EXPECT_NE(msg.find("race.igc : 0:10:00 outside gliding range"), std::string::npos);
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("cannot be created"), std::string::npos);
  EXPECT_EQ(messages.logged("0:10:00 outside gliding range"), 1);
  // A failed summary does not create the missing folders.
  EXPECT_FALSE(std::filesystem::exists(messages.folder().at("no")));
}

TEST_F(CheckReports, ResultMessageForms) {
  struct Case {
    const char* what;
    bool wind, te, fr;
    float fcalc, sfty_f, dt_flat, as_dt_tot;
    bool qcheckas;
    std::string expected;
  };
  const Case cases[] = {
      {"wind and TE", true, true, false, 20, 150, 300, 0, true,
       "f.igc : 0:10:00 outside gliding range (GR=20;W=36kph-270;DH=300/150 m;TE) out of 1:06:40 (15.0%) -- 0:05:00  "
       "below 150 m AGL (7.5%)"},
      {"wind", true, false, false, 20, 0, 300, 0, false,
       "f.igc : 0:10:00 outside gliding range (GR=20;W=36kph-270;DH=300/150 m) out of 1:06:40 (15.0%)"},
      {"TE", false, true, true, 20, 150, 0, 120, true,
       "f.igc : 0:10:00 hors local (F=20;DH=300/150 m;TE) sur 1:06:40 (15.0%) -- 0:02:00  EA (3.0%)"},
      {"plain, ratio 100", false, false, false, 100, 150, 0, 120, false,
       "f.igc : 0:10:00 outside gliding range (GR=**;DH=300/150 m) out of 1:06:40 (15.0%)"},
      {"ratio 5", false, false, false, 5, 0, 0, 0, true,
       "f.igc : 0:10:00 outside gliding range (GR= 5;DH=300/150 m) out of 1:06:40 (15.0%)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Wind 36 from 270 shows as W=36kph-270, and only when qwind is set.
    set_wind(c.wind ? 36.0f : 0.0f, 270.0f);
    quenth00.qwind = c.wind;
    quenth00.qtez = c.te;
    cmndta001.qfr = c.fr;
    loca00.fcalc = c.fcalc;
    loca00.sfty_f = c.sfty_f;
    as0003.qcheckas = c.qcheckas;
    check_report_values v = flown();
    v.dt_flat = c.dt_flat, v.as_dt_tot = c.as_dt_tot;
    // The trailing blanks of the name are dropped before " : ". A ratio of 100 is too wide for its
    // two places and prints as **, while 5 is padded to " 5". The below-AGL part needs a nonzero
    // sfty_f, and the airspace part needs qcheckas together with a nonzero as_dt_tot.
    EXPECT_EQ(result_message_text(v, "f.igc  "), c.expected);
  }
}

// Fields of a CSV line read by RFC 4180 rules with the given separator.
std::vector<std::string> csv_fields(const std::string& line, char sep) {
  // Starts with one empty field, so an empty line gives one field and each separator adds one
  // more.
  std::vector<std::string> out(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes a doubled quote is one literal quote; a lone quote closes the field, and a
      // separator there is kept as text.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') out.back() += '"', ++i;
      else if (c == '"') quoted = false;
      else out.back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == sep) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

TEST_F(CheckReports, CsvRowEnglishAndFrench) {
  as0003.qcheckas = true;
  lin000.qcheckline = true, lin000.q_line = true, lin000.q_fini = true;
  lin000.t_line = 3700, lin000.z_line = 1500.5f, lin000.v_line = 150.25f;
  lin000.t_fini = 7000, lin000.z_fini = 800, lin000.v_fini = 170, lin000.z_fi_mi = 650;
  const std::string english = csv_row_text(flown(), "a.b.igc");
  // With airspace and the line check both on, there are 27 columns: the start and finish times
  // 3700 and 7000 print as 1:01:40 and 1:56:40, and 150.25 prints as 150.2.
  EXPECT_EQ(english, "\"AB1\",\"a.b.igc\",14/07/2024, 15.0%,   600.0,0:10:00,1:06:40,   123,   457,\"Club\",  20, 300, "
                     "150,  7.5%,   300.0,0:05:00,87.5,  3.0%,   120.0,0:02:00,1:01:40,  1500.5,   150.2,1:56:40,   "
                     "800.0,   170.0,   650.0");
  cmndta001.qfr = true;
  const std::string french = csv_row_text(flown(), "a.b.igc");
  // In French, semicolons separate the fields and every number takes a decimal comma.
  EXPECT_EQ(french, "\"AB1\";\"a.b.igc\";14/07/2024; 15,0%;   600,0;0:10:00;1:06:40;   123;   457;\"Club\";  20; 300; "
                    "150;  7,5%;   300,0;0:05:00;87,5;  3,0%;   120,0;0:02:00;1:01:40;  1500,5;   150,2;1:56:40;   "
                    "800,0;   170,0;   650,0");
  // Texts keep their dots and commas: only the numbers take the decimal comma.
  EXPECT_EQ(csv_row_text(flown(), "race.v2,final").substr(0, 27), "\"AB1\";\"race.v2,final\";14/07");
}

// Fix times count from the midnight before the flight's start: a flight
// past the next midnight reports clock times, not "24:12:53".
TEST_F(CheckReports, TimesOfDayPastMidnightShowTheClock) {
  open_summary();
  // 24 h 12 min 53 s past the first midnight prints as clock time 0:12:53.
  write_summary_transition(true, 24 * 3600.0f + 12 * 60 + 53, 45.5f, 6.25f, 1234.4f);
  report_result_message(flown(), "race.igc");
  EXPECT_NE(read("race_SUMMARY.txt").find("Local OK       0:12:53 45"), std::string::npos)
      << read("race_SUMMARY.txt");

  lin000.qcheckline = true, lin000.q_line = true, lin000.q_fini = true;
  lin000.t_line = 86390.0f, lin000.t_fini = 86400.0f + 3600.0f;
  const auto f = csv_fields(csv_row_text(flown(), "f.ftr"), ',');
  // 24 columns: the 17 base columns plus 7 for the start and finish, since the airspace check is
  // off here. Column 17 is the start time and column 20 the finish time.
  ASSERT_EQ(f.size(), 24u);
  // 86390 s is 23:59:50, and 86400 + 3600 s wraps to 1:00:00, while the duration in column 5 still
  // counts hours.
  EXPECT_EQ(f[17], "23:59:50");
  EXPECT_EQ(f[20], "1:00:00");
  EXPECT_EQ(f[5], "0:10:00") << "durations keep their hours";
}

// With the line check on, a crossing the flight did not make leaves its
// columns empty: the row keeps the header's columns.
TEST_F(CheckReports, CsvFinishWithoutStartKeepsTheStartColumns) {
  lin000.qcheckline = true;
  lin000.t_line = 3700, lin000.z_line = 1500.5f, lin000.v_line = 150.25f;
  lin000.t_fini = 7000, lin000.z_fini = 800, lin000.v_fini = 170, lin000.z_fi_mi = 650;
  const struct {
    bool start, finish;
    std::size_t fields;
  } cases[] = {{true, true, 24}, {false, true, 24}, {true, false, 24}, {false, false, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + std::to_string(c.finish));
    lin000.q_line = c.start, lin000.q_fini = c.finish;
    const auto f = csv_fields(csv_row_text(flown(), "f.ftr"), ',');
    ASSERT_EQ(f.size(), c.fields);
    if (c.start) {
      EXPECT_EQ(f[17], "1:01:40");
    }
    if (!c.start && c.finish) {
      EXPECT_EQ(f[17] + f[18] + f[19], "") << "the finish went under the start columns";
    }
    if (c.finish) {
      EXPECT_EQ(f[20], "1:56:40");
      EXPECT_EQ(f[23], "   650.0");
    } else {
      EXPECT_EQ(f[20] + f[21] + f[22] + f[23], "");
    }
  }
}

TEST_F(CheckReports, CsvRowEdgeValues) {
  check_report_values never_out;
  never_out.dt_fly = 4000.0f;
  never_out.dt_flat = 20.0f; // near the slope, but no height below 10000 m
  const auto f = csv_fields(csv_row_text(never_out, "f.ftr"), ',');
  // With the line check and airspace both off there are 17 columns. Without any time out of range,
  // zeros fill the percentage, durations and heights.
  ASSERT_EQ(f.size(), 17u);
  EXPECT_EQ(f[3], "  0.0%");
  EXPECT_EQ(f[4], "     0.0");
  EXPECT_EQ(f[5], "0:00:00");
  EXPECT_EQ(f[7], "     0");
  EXPECT_EQ(f[8], "     0");
  // The minimum clearance column gets the spreadsheet error =NA() both for this run and below with
  // dt_flat 0 and dhg_min 40.
  EXPECT_EQ(f[16], "=NA()");
  never_out.dhg_min = 40.0f, never_out.dt_flat = 0.0f;
  EXPECT_EQ(csv_fields(csv_row_text(never_out, "f.ftr"), ',')[16], "=NA()");
  loca00.sfty_f = 0.0f;
  // A zero sfty_f drops the threshold column and the four below-AGL columns: 17 becomes 13.
  EXPECT_EQ(csv_fields(csv_row_text(never_out, "f.ftr"), ',').size(), 13u);
}

TEST_F(CheckReports, CsvTextFromTheFlightFileStaysInItsField) {
  struct Case {
    std::string compid, glider, name;
    std::string compid_read, glider_read;
  };
  const Case cases[] = {
      {"X;1", "A,B", "f.igc", "X;1", "A,B"},
      {"\"Q\"", "=cmd|' /C calc'!A0", "f.igc", "\"Q\"", "'=cmd|' /C calc'!A0"},
      {"+1", "@SUM(A1)", "x,y.ftr", "'+1", "'@SUM(A1)"},
      {"-2", "A.B", "f.igc", "'-2", "A.B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glider);
    rd_ftr_c.compid = c.compid;
    ggg001.glider = c.glider;
    for (bool fr : {false, true}) {
      cmndta001.qfr = fr;
      const auto f = csv_fields(csv_row_text(flown(), c.name), fr ? ';' : ',');
      ASSERT_EQ(f.size(), 17u);
      EXPECT_EQ(f[0], c.compid_read);
      EXPECT_EQ(f[9], c.glider_read) << "as in the file, in both languages";
      EXPECT_EQ(f[1], c.name);
    }
  }
}

TEST_F(CheckReports, CsvRowGoesToTheBatchReport) {
  const std::string report = messages.folder().at("report.csv");
  // Before open_batch_report the row is only logged, so the file ends up with the single row
  // written after opening.
  write_csv_row(flown(), "f.igc"); // no report open: logged, nothing written
  EXPECT_EQ(messages.logged("No batch report open"), 1);
  std::string error;
  ASSERT_TRUE(open_batch_report(report, error)) << error;
  write_csv_row(flown(), "f.igc");
  ASSERT_TRUE(close_batch_report(error)) << error;
  EXPECT_EQ(read("report.csv"), csv_row_text(flown(), "f.igc") + "\n");
}

TEST_F(CheckReports, DebugTrackCsvAndLines) {
  const std::string here = std::filesystem::current_path().string();
  // The debug track goes to Tracks/<name>.csv relative to the working directory, so the test runs
  // inside the scratch folder and returns afterwards.
  ASSERT_EQ(chdir(messages.folder().path().c_str()), 0);
  trn001 = trn001_t{};
  trn001.i_00 = 1, trn001.j_00 = 1, trn001.ni_00 = 4, trn001.nj_00 = 4;
  altitude::zp.assign(4, 4, 500.0f);
  fix_history& ppsec = quenthaler_mod::ppsec;
  ppsec.allocate(2);
  // Rows 0 to 4 hold time, x, y, altitude and missing height; the columns of the track file follow
  // them.
  ppsec(0, 1) = 3600, ppsec(1, 1) = 100, ppsec(2, 1) = 100, ppsec(3, 1) = 1234.5f, ppsec(4, 1) = -250;
  // This fix, at x 90000, lies off the 4 by 4 terrain window, and its ground column shows -999.
  ppsec(0, 2) = 3601.5f, ppsec(1, 2) = 90000, ppsec(2, 2) = 100, ppsec(3, 2) = 800, ppsec(4, 2) = 998;
  for (bool fr : {false, true}) {
    cmndta001.qfr = fr;
    write_debug_track_csv("race", 2);
    // Only the header changes with the language; the semicolons and decimal commas are the same in
    // both.
    EXPECT_EQ(read("Tracks/race.csv"), std::string(fr ? "t;Altitude;Sol;Hauteur manquante\n"
                                                       : "t;Altitude;Ground;Missing height\n") +
                                           "1:00:00;1234,5;500,0;-250,0\n1:00:01,50;800,0;-999,0;998,0\n");
  }
  ppsec.release();
  EXPECT_EQ(chdir(here.c_str()), 0);
  // The zone name is cut to 10 characters, and each value is rounded to whole metres and printed
  // with a trailing point, so 310.6 becomes "311.".
  EXPECT_EQ(debug_zone_line("1:00:00", "Alpha Field Long", 12345.4f, 310.6f),
            "\n1:00:00 Alpha Fiel  12345.   311.");
  EXPECT_EQ(debug_hit_ground_line("1:00:00", "Alpha", "45\xB0" "30'00\"N", "006\xB0" "15'00\"E", 2500, 900, 950, 150),
            "HIT GND 1:00:00 Alpha      45\xB0" "30'00\"N 006\xB0" "15'00\"E     2500.   900.   950.   150.");
  EXPECT_EQ(debug_ground_ok_line("1:00:00", "Alpha", 8000, 1210, 410), "GND OK 1:00:00 Alpha       8000.  1210.   410.");
}

} // namespace
