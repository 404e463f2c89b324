// The IGC reader: records of many recorders, fix times that go back or pass
// midnight, damaged lines and counts past the tables.
#include "analysis/igc_reader.h"
#include "analysis/igc_records.h"
#include "analysis/recorded_flight_records.h"
#include "simulator/condor_install.h"
#include "simulator/flight_plan_records.h"
#include "tests/analysis/igc_test_support.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const std::string a_line = "AXXX001";
const std::string i_enl = "I013638ENL";

// Each fix is read back by row and fix number: row 0 the time in seconds, rows 1 and 2 the
// latitude and longitude in degrees, row 3 the altitude and row 4 the engine flag; fixes count
// from 1.
TEST(IgcReader, LineEndsAndFixFields) {
  const std::vector<std::string> lines = {a_line, "HFDTE140724", "I023638ENL3941FXA", "C140724",
                                          b_line(36000, "4551234N00612345E", 1000, 1100, "123005"),
                                          b_line(36001, "4530000S00730000W", 1010, 1110, "600005")};
  // Both line ends must give the same fixes, header and footer values.
  for (const char* eol : {"\n", "\r\n"}) {
    igc_run r = read_igc_text(joined(lines, eol));
    // eol[1] is nonzero only for "\r\n", which names the case in the failure message.
    ASSERT_EQ(r.nrec, 2) << "line end " << (eol[1] ? "CRLF" : "LF");
    EXPECT_EQ(r.at(0, 1), 36000.0f);
    // 4551234N is 45 degrees 51.234 minutes, about 45.85390 degrees.
    EXPECT_NEAR(r.at(1, 1), 45.0 + 51.234 / 60.0, 1e-5);
    EXPECT_NEAR(r.at(2, 1), 6.0 + 12.345 / 60.0, 1e-5);
    // S and W turn the sign: 45 degrees 30.000 minutes south is -45.5.
    EXPECT_NEAR(r.at(1, 2), -45.5, 1e-5);
    EXPECT_NEAR(r.at(2, 2), -7.5, 1e-5);
    EXPECT_EQ(r.at(3, 1), 1000.0f); // pressure, both altitudes set and no preference
    // An ENL of 123 is below the threshold of 500 checked in HeaderRecords, so the first fix has
    // its engine off.
    EXPECT_EQ(r.at(4, 1), 0.0f);
    EXPECT_EQ(r.at(4, 2), igc_engine_on);
    EXPECT_EQ(r.nhdr, 3);
    EXPECT_EQ(r.hdr[2], "I023638ENL3941FXA");
    // rd_ftr_c is global and is filled by the read, not returned in the run.
    EXPECT_EQ(rd_ftr_c.c_date, "140724");
    EXPECT_EQ(rd_ftr_c.compid, "XXX");
  }
}

// Each case reads its own file and checks through a lambda, because most results land in global
// records rather than in the run.
TEST(IgcReader, HeaderRecords) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::function<void(igc_run&)> check;
  } cases[] = {
      {"short date", {"HFDTE140724"}, [](igc_run&) { EXPECT_EQ(rd_ftr_c.c_date, "140724"); }},
      {"long date with flight number", {"HFDTEDATE:140724,01"}, [](igc_run&) { EXPECT_EQ(rd_ftr_c.c_date, "140724"); }},
      {"long date with a blank", {"HFDTEDATE: 140724"}, [](igc_run&) { EXPECT_EQ(rd_ftr_c.c_date, "140724"); }},
      {"bare date", {"HFDTE"}, [](igc_run&) { EXPECT_EQ(rd_ftr_c.c_date, ""); }},
      {"competition ID", {"HFCIDCOMPETITIONID:AB1 "}, [](igc_run&) { EXPECT_EQ(rd_ftr_c.compid, "AB1"); }},
      {"simulator recorder: GNSS from the first fix",
       {"HFFTYFRTYPE:CCSS", b_line(100, "4551234N00612345E", 1000, 1100)},
       [](igc_run& r) {
         // A simulator recorder sets qcndr, and its altitude comes from the GNSS column, 1100, not
         // from the pressure column, 1000.
         EXPECT_TRUE(rdigc001.qcndr);
         EXPECT_FALSE(rdigc001.qcndrtrk);
         EXPECT_EQ(r.at(3, 1), 1100.0f);
       }},
      {"simulator GPS", {"HFGPSGPS:CCSS_SOFTWARE_GPS"}, [](igc_run&) { EXPECT_TRUE(rdigc001.qgps_alt); }},
      {"tracker", {"HFFTYFRTYPE:CondorTracker 1.2"},
       [](igc_run&) {
         // A tracker sets qcndrtrk and qgps_alt but not qcndr, so the two recorder kinds exclude
         // each other.
         EXPECT_TRUE(rdigc001.qcndrtrk);
         EXPECT_FALSE(rdigc001.qcndr);
         EXPECT_TRUE(rdigc001.qgps_alt);
       }},
      {"pressure 0 and GNSS set: GNSS for the flight",
       {b_line(100, "4551234N00612345E", 0, 412), b_line(101, "4551234N00612345E", 500, 600)},
       [](igc_run& r) {
         // A pressure altitude of 0 in the first fix selects GNSS for the whole flight, so the
         // second fix gives 600 even though its pressure altitude is 500.
         EXPECT_EQ(r.at(3, 1), 412.0f);
         EXPECT_EQ(r.at(3, 2), 600.0f);
       }},
      {"both set: the caller's preference", {b_line(100, "4551234N00612345E", 500, 600)},
       [](igc_run& r) { EXPECT_EQ(r.at(3, 1), 500.0f); }},
      {"LAD digit after the minutes",
       {"I013636LAD", b_line(100, "4551234N00612345E", 500, 600, "5")},
       [](igc_run& r) { EXPECT_NEAR(r.at(1, 1), 45.0 + 51.2345 / 60.0, 1e-6); }},
      {"LAD and LOD of two digits",
       {"I023637LAD3839LOD", b_line(100, "4551234N00612345E", 500, 600, "5678")},
       [](igc_run& r) {
         // LAD in columns 36 and 37 adds "56" to 51.234 minutes, giving 51.23456; LOD in columns
         // 38 and 39 adds "78" to 12.345, giving 12.34578.
         EXPECT_NEAR(r.at(1, 1), 45.0 + 51.23456 / 60.0, 1e-6);
         EXPECT_NEAR(r.at(2, 1), 6.0 + 12.34578 / 60.0, 1e-6);
       }},
      {"ENL declared past the line's end", {i_enl, b_line(100) + "   "}, [](igc_run& r) { EXPECT_EQ(r.at(4, 1), 0.0f); }},
      {"ENL at the threshold", {i_enl, b_line(100, "4551234N00612345E", 500, 600, "500")},
       [](igc_run& r) { EXPECT_EQ(r.at(4, 1), igc_engine_on); }},
      {"MOP counts like ENL", {"I013638MOP", b_line(100, "4551234N00612345E", 500, 600, "999")},
       [](igc_run& r) { EXPECT_EQ(r.at(4, 1), igc_engine_on); }},
      {"an L line before the first fix is neither header nor plan",
       {"LCONFPLCount=5", "LCONFPLTPName0=Home", b_line(100)},
       [](igc_run& r) {
         // L lines ahead of the first fix are neither stored as header lines nor read into the
         // plan.
         EXPECT_EQ(r.nhdr, 0);
         EXPECT_EQ(rd_fpl_0.nb_wp, 0);
         EXPECT_EQ(rd_fpl_2.tpnam[0], "");
       }},
      {"A, H and G records only", {a_line, "HFDTE140724", "GABCDEF"},
       [](igc_run& r) {
         // With no B record nrec is 0, yet the G record is still kept, as the third header line.
         EXPECT_EQ(r.nrec, 0);
         EXPECT_EQ(r.nhdr, 3);
         EXPECT_EQ(r.hdr[2], "GABCDEF");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A stale date is set first, so the "bare date" case shows that the reader clears it to ""
    // rather than leaving the old value.
    rd_ftr_c.c_date = "010101";
    igc_run r = read_igc_text(joined(c.lines));
    c.check(r);
  }
}

// An embedded plan of version 3 ends the reading of records, so a fix written after it is not
// counted.
TEST(IgcReader, VersionThreeLineEndsTheRecordLoop) {
  message_capture messages; // the plan's landscape is not installed: its airspace box
  igc_run r = read_igc_text(joined({b_line(100), "LCONFPL[Version]", "LCONFPLCondor version=3000",
                                    "LCONFPL[Task]", "LCONFPLLandscape=Demo", "LCONFPLCount=2", "LCONFPLTPName0=Home",
                                    "LCONFPLTPName1=Goal", "LCONFlightInfoRaceID=1", b_line(200)}));
  EXPECT_EQ(r.nrec, 1); // the B record after the plan is not read
  EXPECT_TRUE(rdigc001.qcndr);
  // "Condor version=3000" is stored as version 3, both in condor_version and in the plan record.
  EXPECT_EQ(condor_version, 3);
  EXPECT_EQ(rd_fpl_0.fpl_vers, 3);
  EXPECT_EQ(rd_fpl_0.nb_wp, 2);
  EXPECT_EQ(rd_fpl_2.tpnam[1], "Goal");
  EXPECT_EQ(rd_fpl_2.landscape, "Demo");
}

// Without a plan of its own, a file keeps its C-point names whatever version
// is active; the last C point repeats the landing and is not a turnpoint.
TEST(IgcReader, DeclaredTaskWithoutPlan) {
  // Version 3 is set beforehand so the test can show that the reader drops fpl_vers back to 0 for
  // a file with no plan.
  condor_version = 3;
  rd_fpl_0.fpl_vers = 3;
  // The two adjacent literals join into the single declaration line.
  std::vector<std::string> lines = {a_line, "C1407241000001407240000" "03"};
  const char* names[] = {"Takeoff", "Start", "Turn", "Finish", "Landing"};
  // Each point sits at 45 degrees 10.00i minutes north and 6 degrees 30.000 minutes east; the
  // point name follows the coordinates.
  for (int i = 0; i < 5; ++i) lines.push_back("C45" + std::to_string(10000 + i) + "N006" + "30000E" + names[i]);
  lines.push_back(b_line(100));
  igc_run r = read_igc_text(joined(lines));
  // All five C points are kept, but the plan takes four of them, because the landing is left out.
  EXPECT_EQ(rdigc001.nb_igcwp, 5);
  EXPECT_EQ(rd_fpl_0.nb_wp, 4);
  EXPECT_EQ(rd_fpl_0.fpl_vers, 0);
  EXPECT_EQ(rd_fpl_2.tpnam[2], "Turn");
  // Row 1 is the latitude and row 2 the longitude; index 2 is the Turn point, at 10.002 minutes,
  // about 45.16670 degrees.
  EXPECT_NEAR(rdigc001.wp_pp[1][2], 45.0 + 10.002 / 60.0, 1e-5);
  EXPECT_NEAR(rdigc001.wp_pp[2][2], 6.5, 1e-5);
}

// A time that is equal or goes back is skipped. A drop of nearly a day counts as midnight, so 1
// becomes 86401. A jump ahead is dropped only when the next fix goes back before it.
TEST(IgcReader, FixTimes) {
  const struct {
    const char* name;
    std::vector<int> clock; // seconds of the day as written
    std::vector<float> kept;
    int equal, backward, stray;
  } cases[] = {
      {"an equal time is skipped", {100, 100, 101}, {100, 101}, 1, 0, 0},
      {"midnight", {86398, 86399, 1, 2}, {86398, 86399, 86401, 86402}, 0, 0, 0},
      {"a fix back in time is skipped", {100, 110, 105, 120}, {100, 110, 120}, 0, 1, 0},
      {"a stray fix ahead is dropped", {100, 110, 7300, 120, 130}, {100, 110, 120, 130}, 0, 0, 1},
      {"a long gap is kept when the clock goes on", {100, 110, 7300, 7310}, {100, 110, 7300, 7310}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    for (int t : c.clock) lines.push_back(b_line(t));
    igc_run r = read_igc_text(joined(lines));
    EXPECT_EQ(r.times(), c.kept);
    EXPECT_EQ(r.counts.equal_time, c.equal);
    EXPECT_EQ(r.counts.backward, c.backward);
    EXPECT_EQ(r.counts.stray, c.stray);
    // Any skipped or dropped fix is reported in the captured trace.
    if (c.equal + c.backward + c.stray > 0) {
      EXPECT_NE(r.trace.find("fixes skipped"), std::string::npos);
    }
  }
}

// Six B records fail: the cut line, hour 25, second 60, unreadable minutes, 600 B bytes and
// latitude 95. Only the fixes at 100 and 101 remain.
TEST(IgcReader, DamagedRecordsAreSkippedAndCounted) {
  const std::string good = b_line(100);
  const std::vector<std::string> lines = {
      i_enl,
      "I99",                                                   // extensions the line does not hold
      good,
      good.substr(0, 30),                                      // too short for its GNSS altitude
      "B256000" + good.substr(7),                             // hours 25
      "B000160" + good.substr(7),                             // seconds 60
      good.substr(0, 9) + "5X234" + good.substr(14),          // minutes that do not read
      "\x01\x02garbage",                                       // no IGC record
      std::string(600, 'B'),                                   // cut at 256, then unreadable
      b_line(101, "4551234N00612345E", 500, 600, "0A9"),     // ENL unreadable: fix kept
      "C1" ,                                                   // the declaration
      "C4X00000N00600000EBad",                                 // a point that does not read
      "C0000000N38400000E2nd",                                 // 384 degrees east
      "C9100000N00600000EPole",                                // latitude past the pole
      "C4500000N18100000EDateline",                            // longitude past 180
      b_line(102, "9551234N00612345E"),                        // latitude past the pole
  };
  message_capture messages;
  igc_run r = read_igc_text(joined(lines));
  ASSERT_EQ(r.nrec, 2);
  EXPECT_EQ(r.at(0, 2), 101.0f);
  // The fix whose ENL reads "0A9" is kept with its engine off and is counted under bad_ext rather
  // than bad_b.
  EXPECT_EQ(r.at(4, 2), 0.0f);
  EXPECT_EQ(r.counts.bad_b, 6);
  EXPECT_EQ(r.counts.bad_ext, 1);
  EXPECT_EQ(r.counts.bad_i, 1);
  // The four failing C points are counted, and the "C1" declaration alone adds no waypoint.
  EXPECT_EQ(r.counts.bad_c, 4);
  EXPECT_EQ(r.counts.garbage, 1);
  EXPECT_EQ(rdigc001.nb_igcwp, 0);
  EXPECT_NE(r.trace.find("unreadable 6"), std::string::npos);
}

// Each table is held at its size: 100 header lines, 31 C points and 31 plan names. Whatever lies
// past a table is counted and reported, never written past it.
TEST(IgcReader, CountsPastTheTablesAreHeld) {
  std::vector<std::string> lines;
  for (int i = 0; i < 150; ++i) lines.push_back("HFXXXLINE:" + std::to_string(i));
  lines.push_back("C1407241000001407240000" "38");
  for (int i = 0; i < 40; ++i) lines.push_back("C4510000N00630000EPoint" + std::to_string(i));
  lines.push_back(b_line(100));
  lines.push_back("LCONFPLTPName45=Far");
  lines.push_back("LCONFPLTPName-1=Before");
  lines.push_back("LCONFPLTPName3=Kept");
  lines.push_back("LCONFPLCount=40");
  igc_run r = read_igc_text(joined(lines));
  // Of the 150 H lines the first 100 are kept, so hdr[99] is the hundredth and 50 are dropped.
  EXPECT_EQ(r.nhdr, igc_hdr_lines);
  EXPECT_EQ(r.hdr[99], "HFXXXLINE:99");
  EXPECT_EQ(r.counts.header_dropped, 50);
  EXPECT_EQ(rdigc001.nb_igcwp, tp_count);
  // 40 C points against a table of 31 leave 9 dropped.
  EXPECT_EQ(r.counts.c_dropped, 9);
  // Names at index 45 and at index -1 fall outside the table, which gives the two dropped entries;
  // index 3 is kept.
  EXPECT_EQ(r.counts.plan_dropped, 2);
  EXPECT_EQ(rd_fpl_2.tpnam[3], "Kept");
  EXPECT_EQ(rd_fpl_0.nb_wp, tp_count);
  EXPECT_NE(r.trace.find("Header lines past 100 dropped: 50"), std::string::npos);
  EXPECT_NE(r.trace.find("C points past 31 dropped: 9"), std::string::npos);
  EXPECT_NE(r.trace.find("LCONFPLCount 40 held to 31"), std::string::npos);
}

// A plan of 40 turnpoints is refused as a whole: the fixes before it stay, the plan count and
// version stay 0, and one message box names the limit of 30.
TEST(IgcReader, EmbeddedPlanWithTooManyTurnpointsIsRefused) {
  message_capture messages;
  std::vector<std::string> lines = {b_line(100), b_line(101), "LCONFPL[Version]", "LCONFPLCondor version=3000",
                                    "LCONFPL[Task]", "LCONFPLLandscape=Demo", "LCONFPLCount=40"};
  for (int i = 0; i < 40; ++i) lines.push_back("LCONFPLTPName" + std::to_string(i) + "=P" + std::to_string(i));
  igc_run r = read_igc_text(joined(lines));
  EXPECT_EQ(r.nrec, 2);
  EXPECT_TRUE(r.counts.plan_refused);
  EXPECT_EQ(rd_fpl_0.nb_wp, 0);
  EXPECT_EQ(rd_fpl_0.fpl_vers, 0);
  int refusals = 0; // the landscape of the plan is not installed here: its airspace box comes first
  for (const auto& b : messages.boxes()) refusals += b.text.find("more than 30 turnpoints") != std::string::npos;
  EXPECT_EQ(refusals, 1);
}

// A missing file is logged once and gives no fixes or header lines.
TEST(IgcReader, MissingFileGivesNoFixes) {
  message_capture messages;
  testkit::ScratchFolder folder;
  igc_run r = read_igc_file(folder.at("none.igc"));
  EXPECT_EQ(r.nrec, 0);
  EXPECT_EQ(r.nhdr, 0);
  EXPECT_FALSE(r.counts.opened);
  EXPECT_EQ(messages.logged("IGC file cannot be opened"), 1);
  // A folder in place of a file also gives no fixes.
  r = read_igc_file(folder.path()); // a folder
  EXPECT_EQ(r.nrec, 0);
}

} // namespace
