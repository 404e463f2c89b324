// Batch runs over the fixture world's recorded flights: the report's
// header, one row per checked flight, banners and footer, and nobody asked.
#include "analysis/batch_analysis.h"

#include "airspace/airspace_records.h"
#include "analysis/recorded_flight_records.h"
#include "navigation/start_line_records.h"
#include "platform/clock/clock.h"
#include "settings/settings_records.h"
#include "support/messages.h"
#include "support/units.h"
#include "terrain/terrain_records.h"
#include "tests/analysis/opening_test_support.h"
#include "tools/mkworld/igc_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> report_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class Batch : public opening_test {
protected:
  void SetUp() override {
    make(world_options{});
    loca00.sfty_f = 150.0f;
    init_units();
    set_units_cat(units_metric);
    as0003 = as0003_t{};
    as0003.qcheckas = false;
    lin000 = lin000_t{};
    loca00.nbcup = 2;
    quenth01.cupfile[1] = "a.cup", quenth01.cupfile[2] = "b.cup";
    // The track, the IGC file without its plan and the one with it.
    for (const char* f : {demo_track_v3, demo_igc, demo_igc_plan}) flights.push_back(pilot(f));
    platform::set_fake_wall_time(&start);
  }
  void TearDown() override {
    platform::set_fake_wall_time(nullptr);
    opening_test::TearDown();
  }

  void script(const std::string& text) { messages_.folder().write("dialogs.txt", text); }

  const platform::WallTime start{2024, 7, 14, 9, 5, 33, 0};
  std::vector<std::string> flights;
  std::string report = messages_.folder().at("report.csv");
};

TEST_F(Batch, FlightsChosenInTheDialogGiveBannersRowsAndFooter) {
  EXPECT_EQ(batch_report_name(), "QuenthalerReport_2024_07_14_09_05_33.csv");
  script("text " + report + "\ntext " + flights[0] + "|" + flights[1] + "|" + flights[2] + "\n");
  int nfil = 0;
  testing::internal::CaptureStdout();
  qh_batch(nfil, 1, {});
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_EQ(nfil, 3);
  EXPECT_FALSE(quenth02.qbatch);
  for (const char* banner : {"\n1 ", "\n2 ", "\n3 "}) EXPECT_NE(console.find(banner), std::string::npos) << banner;
  const auto l = report_lines(testkit::ScratchFolder::read(report));
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], "CN,File,Date,% out of gl. range,time (s) out,time out,flight time,dHmiss. ave,dHmiss. max,Glider,"
                  "L/D,DH Arr.,DH Gnd, % < 150m AGL, time (s) < 150m AGL, time < 150m AGL,min AGL(m)");
  // The rows are written only while the batch switch is set.
  EXPECT_TRUE(l[1].starts_with("\"D18\",\"DemoFlight.ftr\",16/07/2023, 11.9%,")) << l[1];
  // The IGC file without its plan would need a download, declined: its row
  // says so, with the report's other columns empty.
  EXPECT_EQ(l[2], "\"\",\"DemoFlight.igc\",\"not checked: No terrain file found for this flight\"" +
                      std::string(14, ','));
  EXPECT_TRUE(l[3].starts_with("\"D18\",\"DemoFlight_plan.igc\",16/07/2023, 11.9%,")) << l[3];
  EXPECT_EQ(messages_.logged("No terrain file found for this flight"), 1); // the download declined
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[5], "Terrain file :,C:\\Condor3\\Landscapes\\Demo\\Demo.trn");
  EXPECT_EQ(l[6], "CUP file :,a.cup");
  EXPECT_EQ(l[7], "CUP file :,b.cup");
  const auto boxes = messages_.boxes();
  ASSERT_EQ(boxes.size(), 2u); // the two file dialogs, nothing else
  EXPECT_EQ(boxes[0].title, "Quenthaler : save report");
  EXPECT_NE(boxes[0].initial.find("QuenthalerReport_2024_07_14_09_05_33.csv"), std::string::npos);
  EXPECT_EQ(boxes[1].title, "Quenthaler : Open flight track(s)");
}

TEST_F(Batch, CommandLineFlightsAMissingOneIsLoggedAndTheNextRuns) {
  cmndta001.qfr = true;
  loca00.nbcup = 0;
  as0003.qcheckas = true;
  lin000.qcheckline = true;
  script("text " + report + "\n");
  const std::vector<std::string> args = {"Brelvin", "-batch", messages_.folder().at("gone.igc"), flights[2]};
  int nfil = 2;
  qh_batch(nfil, 2, args);
  const auto l = report_lines(testkit::ScratchFolder::read(report));
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0], "CN;Fichier;Date;% h. loc.;temps (s) h.l.;temps h.l.;temps de vol;dHmanq. moy;dHmanq. max;Planeur;F;"
                  "DH Arr.;DH Sol; % < 150m AGL; temps (s) < 150m AGL; temps < 150m AGL;min AGL(m); % en E.A. ; "
                  "temps (s) en E.A.; temps en E.A.; t ligne ; Z ligne ; Vsol ligne ; t arr ; Z arr ; Vsol arr ; Z min");
  // The missing flight keeps its place in the report, with the reason.
  EXPECT_TRUE(l[1].starts_with("\"\";\"gone.igc\";\"non v\xE9rifi\xE9 : ")) << l[1];
  EXPECT_TRUE(l[1].ends_with("gone.igc - Enregistrement de vol introuvable\"" + std::string(24, ';'))) << l[1];
  EXPECT_NE(l[2].find(";\"DemoFlight_plan.igc\";"), std::string::npos) << l[2];
  EXPECT_EQ(l[4], "Terrain file :;C:\\Condor3\\Landscapes\\Demo\\Demo.trn");
  EXPECT_EQ(messages_.boxes().size(), 1u); // the save dialog only: the warning went to the log
  EXPECT_EQ(messages_.logged("Flight recording cannot be found"), 0);
  EXPECT_EQ(messages_.logged("Enregistrement de vol introuvable"), 1);
  EXPECT_FALSE(quenth02.qbatch);
}

TEST_F(Batch, CancelledDialogsAndAReportThatCannotBeOpened) {
  // Report not chosen: back at once, nothing written.
  script("cancel\n");
  int nfil = 0;
  qh_batch(nfil, 1, {});
  EXPECT_EQ(nfil, 0);
  EXPECT_FALSE(quenth02.qbatch);
  // No flight chosen: the report still gets its header and footer.
  script("text " + report + "\ncancel\n");
  qh_batch(nfil, 1, {});
  EXPECT_EQ(nfil, 0);
  EXPECT_EQ(report_lines(testkit::ScratchFolder::read(report)).size(), 5u);
  // A report that cannot be created: logged, the dialog again, where Cancel returns.
  const std::string blocked = messages_.folder().at("none/report.csv");
  script("text " + blocked + "\ncancel\n");
  qh_batch(nfil, 1, {});
  const auto boxes = messages_.boxes();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_NE(boxes[4].initial.find("none/report.csv"), std::string::npos);
  EXPECT_EQ(messages_.logged("error opening"), 1);
  EXPECT_FALSE(quenth02.qbatch);
}

// The fields of every line of a report as Python's csv module reads it
// (Windows-1252, the report's separator): one line per record, the field
// count, a tab and the second field.
std::vector<std::string> python_csv_records(const std::string& report, char separator) {
  const std::string command = "python3 -c 'import csv, sys\n"
                              "with open(sys.argv[1], encoding=\"cp1252\", newline=\"\") as f:\n"
                              "    for r in csv.reader(f, delimiter=sys.argv[2]):\n"
                              "        print(len(r), r[1] if len(r) > 1 else \"\", sep=\"\\t\")' '" +
                              report + "' '" + std::string(1, separator) + "'";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return report_lines(out);
}

class BatchAcrossVersions : public Batch {
protected:
  void SetUp() override {
    world_options o;
    o.condor2 = true;
    make(o);
    loca00.sfty_f = 150.0f;
    init_units();
    set_units_cat(units_metric);
    lin000 = lin000_t{};
    lin000.qcheckline = true;
    loca00.nbcup = 0;
    as0003 = as0003_t{};
    as0003.qcheckas = false; // until the version-3 flights switch it on for themselves
    const std::string dotted = messages_.folder().at("Demo.Flight.v3.ftr");
    std::filesystem::copy_file(pilot(demo_track_v3), dotted);
    flights = {pilot(demo_track_v2), pilot(demo_track_v3), pilot(demo_igc_plan), pilot(demo_igc), dotted};
    platform::set_fake_wall_time(&start);
  }
};

// Version-2, version-3 and IGC flights in one report: every row has the
// header's columns, in both languages, and a file name keeps its dots.
TEST_F(BatchAcrossVersions, EveryRowHasTheHeadersColumns) {
  for (const bool fr : {false, true}) {
    SCOPED_TRACE(fr ? "French" : "English");
    cmndta001.qfr = fr;
    as0003.qcheckas = false;
    const std::string name = messages_.folder().at(fr ? "rapport.csv" : "report.csv");
    script("text " + name + "\n");
    std::vector<std::string> args = {"Brelvin", "-batch"};
    args.insert(args.end(), flights.begin(), flights.end());
    int nfil = static_cast<int>(flights.size());
    testing::internal::CaptureStdout();
    qh_batch(nfil, 2, args);
    testing::internal::GetCapturedStdout();
    const std::vector<std::string> records = python_csv_records(name, fr ? ';' : ',');
    ASSERT_GE(records.size(), 1u + flights.size()) << testkit::ScratchFolder::read(name);
    const std::string header_count = records[0].substr(0, records[0].find('\t'));
    EXPECT_EQ(header_count, "24") << testkit::ScratchFolder::read(name);
    std::vector<std::string> files;
    for (std::size_t k = 1; k <= flights.size(); ++k) {
      const std::string& r = records[k];
      EXPECT_EQ(r.substr(0, r.find('\t')), header_count) << r << "\n" << testkit::ScratchFolder::read(name);
      files.push_back(r.substr(r.find('\t') + 1));
    }
    EXPECT_EQ(files, (std::vector<std::string>{"DemoFlight_v2.ftr", "DemoFlight.ftr", "DemoFlight_plan.igc",
                                               "DemoFlight.igc", "Demo.Flight.v3.ftr"}));
    EXPECT_EQ(records[1 + flights.size()], "0\t") << "the empty line before the footer";
  }
  cmndta001.qfr = false;
}

TEST(BatchQuestions, NobodyIsAskedDuringABatchRun) {
  message_capture messages;
  quenth02.qbatch = true;
  int answer = s_yesno;
  DisplayMessage("Quenthaler", "Download?", answer);
  EXPECT_EQ(answer, 0);
  int three = s_yesnocancel;
  DisplayMessage("Quenthaler", "Again?", three);
  EXPECT_EQ(three, 2);
  quenth02.qbatch = false;
  EXPECT_TRUE(messages.boxes().empty());
  EXPECT_EQ(messages.logged("(declined)"), 2);
}

} // namespace
