// Fixes, flight events and trailer of the flight-track file, whole, cut and
// damaged.
#include "analysis/flight_track_channel.h"
#include "analysis/flight_track_fixes.h"
#include "analysis/recorded_flight_records.h"
#include "tests/analysis/flight_track_test_support.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// The totals line: the sum right-aligned in columns 52 to 63.
std::string total_line(const std::string& sum) {
  // " Total" and 45 spaces fill columns 1 to 51, and the sum is padded on the left to 12
  // characters; for example, "3.50" gets 8 spaces. The sum must fit in 12 characters.
  return " Total" + std::string(45, ' ') + std::string(12 - sum.size(), ' ') + sum + "\n";
}

class FlightTrackFixes : public ::testing::Test {
protected:
  // The track unit is closed after each test, so the next test does not start with a file still
  // open.
  ~FlightTrackFixes() override { ftr_unit(u_ftr)->close(); }
  std::string file(const std::string& bytes, const std::string& name = "race.ftr") {
    return messages.folder().write(name, bytes);
  }
  // By default the name is the track's stem, the competition ID, "180620" and the suffix, the form
  // the EventsFileNames cases check.
  std::string events_text(const std::string& name = "race-AB1-180620-FlightEvents.txt") {
    return testkit::ScratchFolder::read(messages.folder().at(name));
  }
  message_capture messages;
};

TEST_F(FlightTrackFixes, FixesGoToTheirRowsWithTheirSpacing) {
  // The builder's five fixes step by 0.25 s in time, 1 in rows 2 and 4, 2 in row 3 and 1 in row 5,
  // so the smallest and largest interval are both 0.25.
  const track_read r = read_track(file(small_track(3040, 5)));
  ASSERT_EQ(r.nrec, 5);
  for (int i = 1; i <= 5; ++i) {
    const float k = static_cast<float>(i - 1);
    EXPECT_NEAR(pp5_at(r.pp5, 1, i), 43200.0f + 0.25f * k, 1e-3) << i;
    EXPECT_FLOAT_EQ(pp5_at(r.pp5, 2, i), 1000 + k);
    EXPECT_FLOAT_EQ(pp5_at(r.pp5, 3, i), 2000 + 2 * k);
    EXPECT_FLOAT_EQ(pp5_at(r.pp5, 4, i), 500 + k);
    EXPECT_FLOAT_EQ(pp5_at(r.pp5, 5, i), k);
  }
  EXPECT_NEAR(rd_ftr_2.dtmin, 0.25f, 1e-3);
  EXPECT_NEAR(rd_ftr_2.dtmax, 0.25f, 1e-3);

  // A single fix has no interval, so dtmin and dtmax keep their starting values of 1e30 and -1e30.
  read_track(file(small_track(3040, 1)));
  EXPECT_FLOAT_EQ(rd_ftr_2.dtmin, 1.0E30f);
  EXPECT_FLOAT_EQ(rd_ftr_2.dtmax, -1.0E30f);
}

TEST_F(FlightTrackFixes, ACutFileGivesItsCompleteFixesAndSaysSo) {
  // 21679 bytes come before the first fix and each fix takes 64 bytes, so 3 * 64 + 30 ends 30
  // bytes into the fourth fix and 3 * 64 ends right after the third; both must give three fixes.
  for (int cut_at : {3 * 64 + 30, 3 * 64}) { // inside the fourth fix, and right after the third
    const std::string bytes = small_track(3040, 5).substr(0, 21679 + cut_at);
    const track_read r = read_track(file(bytes));
    EXPECT_EQ(r.npts, 3) << cut_at;
    EXPECT_EQ(r.nrec, 3) << cut_at;
    EXPECT_FLOAT_EQ(pp5_at(r.pp5, 2, 3), 1002.0f);
    EXPECT_FLOAT_EQ(rd_ftr_2.d_fl, 0.0f); // no trailer read from the cut fix
  }
  // One mismatch line is logged for each of the two cuts.
  EXPECT_EQ(messages.logged("Number of fixes read does not match : 3 5"), 2);
}

TEST_F(FlightTrackFixes, AFixArraySmallerThanTheCountIsNotOverrun) {
  int npts = 0, nrec = 0;
  read_ftr_hdr(file(small_track(3040, 5)), npts);
  // The array has room for only 2 fixes while the header counts 5, so the reader stops at 2.
  std::vector<float> pp5(2 * pp5_rows);
  read_ftr_fixes_304(pp5, nrec, npts, false);
  EXPECT_EQ(nrec, 2);
}

TEST_F(FlightTrackFixes, FixesThatAreNoNumbersOrOutOfTimeAreSkipped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Fixes 1 to 4 are spoiled (a NaN time, an infinite value, and times of -1 h and 241 h), so 3 of
  // the 7 remain and fix 5, with x = 1000 + 5, becomes the second record.
  std::vector<track_fix> fixes = small_fixes(7);
  fixes[1].hours = nan;
  fixes[2].values[2] = std::numeric_limits<float>::infinity();
  fixes[3].hours = -1.0;
  fixes[4].hours = 241.0;
  const std::string path = file(flight_track_bytes(small_header(), fixes, {}, ""));
  const track_read r = read_track(path);
  EXPECT_EQ(r.nrec, 3);
  EXPECT_FLOAT_EQ(pp5_at(r.pp5, 2, 2), 1005.0f);
  EXPECT_EQ(messages.logged(path + ": 4 fixes skipped"), 1);
  // Skipped fixes are reported on their own and are not counted as a mismatch between the count
  // and the fixes read.
  EXPECT_EQ(messages.logged("does not match"), 0);
}

TEST_F(FlightTrackFixes, EventsAreListedWithTheirTotalsBesideTheTrack) {
  // The two type-2 events carry 1.5 and 2, which give the 3.50 shown for PenaltyCloudFlying and in
  // the total.
  read_track(file(small_track(3040, 2, {{2, 100, 1.5f}, {2, 250, 2}, {12, 7, 0}})));
  const std::string text = events_text();
  EXPECT_NE(text.find(" iNumFlightEvents            3\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" PenaltyCloudFlying               t=        3.50 p=        3.50\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(" PenaltyWindowCollision,          t=        0.00 p=        0.00\n"), std::string::npos);
  EXPECT_NE(text.find(" MotorStarted                     t=        0.07 p=        0.00\n"), std::string::npos);
  EXPECT_NE(text.find(total_line("3.50")), std::string::npos) << text;
  EXPECT_FLOAT_EQ(rd_ftr_2.d_fl, 123456.5f); // the trailer comes after the events
}

TEST_F(FlightTrackFixes, NoEventsGiveTheCountAndZeroTotals) {
  read_track(file(small_track(3040, 2)));
  const std::string text = events_text();
  int lines = 0;
  for (char c : text) lines += c == '\n';
  // Without events the file holds the count line, 14 more lines and the totals line.
  EXPECT_EQ(lines, 1 + 14 + 1);
  // rfind from position 0 finds a match only at the start, so this checks that the text opens with
  // the count line.
  EXPECT_EQ(text.rfind(" iNumFlightEvents            0\n", 0), 0u);
  EXPECT_NE(text.find(total_line("0.00")), std::string::npos);
}

TEST_F(FlightTrackFixes, EventsFileNames) {
  const struct {
    const char* path;
    const char* compid;
    const char* expected;
  } cases[] = {
      {"C:\\tracks\\race.ftr", "AB1", "C:\\tracks\\race-AB1-180620-FlightEvents.txt"},
      {"C:\\tracks\\race.ftr", "", "C:\\tracks\\race--180620-FlightEvents.txt"},
      {"/t/RACE.FTR", "AB1", "/t/RACE-AB1-180620-FlightEvents.txt"},
      {"/t/a.ftr.old", "AB1", "/t/a-AB1-180620-FlightEvents.txt"},
      {"/t.ftr/race", "AB1", "/t.ftr/race-AB1-180620-FlightEvents.txt"}, // only the file name counts
      {"/t/race.ftr", "/..", "/t/race-__-180620-FlightEvents.txt"},
      {"/t/race.ftr", "a\\b", "/t/race-a_b-180620-FlightEvents.txt"},
      {"/t/race.ftr", "?*\x01", "/t/race-___-180620-FlightEvents.txt"},
      {"/t/race.ftr", "AB1  ", "/t/race-AB1-180620-FlightEvents.txt"},
  };
  // These cases expect everything after the first dot of the file name to go, the folder to stay,
  // trailing spaces of the ID to be dropped, backslashes and characters such as ? * and control
  // bytes to become underscores, and an empty ID to leave two dashes.
  for (const auto& c : cases) EXPECT_EQ(ftr_events_file_name(c.path, c.compid, "180620"), c.expected) << c.path;
}

TEST_F(FlightTrackFixes, TheEventsFileFollowsTheTracksName) {
  track_header h = small_header();
  h.compid = "";
  read_track(file(flight_track_bytes(h, small_fixes(1), {}, ""), "RACE.FTR"));
  // An upper-case .FTR extension is cut like a lower-case one.
  EXPECT_FALSE(events_text("RACE--180620-FlightEvents.txt").empty());

  h.compid = "/..";
  read_track(file(flight_track_bytes(h, small_fixes(1), {}, ""), "sub/race.ftr"));
  EXPECT_FALSE(events_text("sub/race-__-180620-FlightEvents.txt").empty()); // stays in the flight's folder
}

TEST_F(FlightTrackFixes, AnEventsFileThatCannotBeWrittenStillYieldsFixesAndTrailer) {
  // A directory sitting at the events file's path makes writing it fail, while reading the track
  // goes on.
  std::filesystem::create_directories(messages.folder().at("race-AB1-180620-FlightEvents.txt"));
  const track_read r = read_track(file(small_track(3040, 4, {{2, 100, 1}})));
  EXPECT_EQ(r.nrec, 4);
  EXPECT_FLOAT_EQ(rd_ftr_2.d_fl, 123456.5f);
  EXPECT_EQ(messages.logged("the flight-events file cannot be written"), 1);
}

TEST_F(FlightTrackFixes, DamagedEventsAreLeftOut) {
  // A type outside 0..20: listed, left out of the totals.
  read_track(file(small_track(3040, 2, {{30, 100, 5}, {2, 100, 1}})));
  EXPECT_NE(events_text().find(total_line("1.00")), std::string::npos);
  EXPECT_EQ(messages.logged("1 flight events of a type outside 0..20 (first 30)"), 1);

  // Counts the file cannot hold read no events.
  for (int count : {1000000000, -1}) {
    std::string bytes = small_track(3040, 2, {{2, 100, 1}});
    // The event count sits right after the two fixes, at 21679 + 2 * 64, and is overwritten with a
    // count far too large and with a negative one.
    put_i32(bytes, 21679 + 2 * 64, count);
    const track_read r = read_track(file(bytes));
    EXPECT_EQ(r.nrec, 2);
    EXPECT_EQ(messages.logged("flight-event count " + std::to_string(count) + " does not fit the file"), 1);
  }

  // A file that ends right after its fixes.
  read_track(file(small_track(3040, 2).substr(0, 21679 + 2 * 64)));
  EXPECT_EQ(messages.logged("no flight events: the file ends before their count"), 1);
}

TEST_F(FlightTrackFixes, TheTrailerIsKeptWholeUpTo8192Bytes) {
  // The trailer is 9000 bytes, with d_fl at byte 24 and a marker at byte 8191, the last byte kept.
  std::string trailer(9000, '\0');
  put_f32(trailer, 24, 42.0f);
  put_u8(trailer, 8191, 0x5a);
  read_track(file(flight_track_bytes(small_header(), small_fixes(1), {}, trailer)));
  EXPECT_FLOAT_EQ(rd_ftr_2.d_fl, 42.0f);
  EXPECT_EQ(rd_ftr_h.trl[8191], 0x5a);
  EXPECT_EQ(messages.logged("trailer of 9000 bytes: the first 8192 kept"), 1);

  // A short trailer keeps nothing of the previous flight's.
  read_track(file(flight_track_bytes(small_header(), small_fixes(1), {}, trailer_bytes(small_trailer()).substr(0, 22))));
  EXPECT_FLOAT_EQ(rd_ftr_2.d_fl, 0.0f);
  EXPECT_FLOAT_EQ(rd_ftr_2.av_s, 0.0f);
  EXPECT_EQ(rd_ftr_h.trl[20], 0); // the last group of fewer than 4 bytes is not taken
  EXPECT_EQ(rd_ftr_h.trl[8191], 0);
}

TEST_F(FlightTrackFixes, ReadersWithoutAnOpenFileReadNothing) {
  int nrec = -1;
  std::vector<float> pp5(10);
  // With no track file open, the fixture reader reports 0 records and the trailer reader resets
  // d_fl to 0.
  read_ftr_fixes_304(pp5, nrec, 2, false);
  EXPECT_EQ(nrec, 0);
  rd_ftr_2.d_fl = 5;
  read_ftr_trl();
  EXPECT_FLOAT_EQ(rd_ftr_2.d_fl, 0.0f);
}

TEST_F(FlightTrackFixes, VerboseReadingPrintsWithoutTouchingTheFixes) {
  int npts = 0, nrec = 0;
  read_ftr_hdr(file(small_track(3040, 5)), npts);
  std::vector<float> pp5(static_cast<std::size_t>(npts) * pp5_rows);
  pp5[0] = 30000.0f; // asks for a print interval of 3
  read_ftr_fixes_304(pp5, nrec, npts, true);
  EXPECT_EQ(nrec, 5);
  // The reader overwrites the first slot with the first fix's time, 43200, so the value set above
  // does not stay in the fixes.
  EXPECT_NEAR(pp5[0], 43200.0f, 1e-3);
}

} // namespace
