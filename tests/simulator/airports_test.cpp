#include "simulator/airports.h"

#include "tests/fixtures/captured_stdout.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/world_fixture.h"
#include "tools/mkworld/apt_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string bytes_of(const std::vector<apt_record>& records) {
  std::string b;
  for (const apt_record& r : records) {
    const auto rec = encode_apt_record(r);
    b.append(reinterpret_cast<const char*>(rec.data()), rec.size());
  }
  return b;
}

apt_record field(const std::string& name, float lat = 45.0f, float lon = 8.0f) {
  return apt_airfield(name, lat, lon, 100.0f, 90.0f, 800, 30, 1, 123.5f);
}

struct read_result {
  int nb = -1, ios = -1;
  std::string out; // the run log
};

read_result read(const std::string& bytes, waypoint_arrays& wp, int maxapt = 15000) {
  testkit::ScratchFolder dir;
  const auto file = dir.write("x.apt", bytes);
  read_result r;
  message_capture messages;
  read_apt(file, maxapt, wp, r.nb, r.ios);
  r.out = messages.run_log();
  return r;
}

TEST(AirportFile, EmptyFileReadsNothing) {
  waypoint_arrays wp(10);
  const read_result r = read("", wp);
  EXPECT_EQ(r.nb, 0);
  EXPECT_EQ(r.ios, 0);
}

TEST(AirportFile, MissingFileGivesAStatus) {
  waypoint_arrays wp(10);
  int nb = -1, ios = 0;
  message_capture messages;
  read_apt("C:\\nonexistent\\x.apt", 15000, wp, nb, ios);
  EXPECT_EQ(messages.logged("C:\\nonexistent\\x.apt cannot be opened"), 1);
  EXPECT_EQ(nb, 0);
  EXPECT_GT(ios, 0);
}

TEST(AirportFile, CoordinateLimitsSkipRecordsWithAMessage) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  waypoint_arrays wp(10);
  const read_result r = read(bytes_of({field("Edge", 90.01f, 180.01f), field("North", 90.02f),
                                       field("West", -45.0f, -180.02f), field("Lost", nan),
                                       field("Col/Pass", -95.0f)}),
                             wp);
  EXPECT_EQ(r.nb, 1);
  EXPECT_EQ(wp.wp_name[1], "Edge");
  EXPECT_NE(r.out.find("North: invalid latitude: 90.019997 - SKIPPED"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("West: invalid longitude: -180.020004 - SKIPPED"), std::string::npos);
  EXPECT_NE(r.out.find("Lost: invalid latitude"), std::string::npos); // NaN is no latitude
  EXPECT_NE(r.out.find("Col/Pass: invalid latitude"), std::string::npos); // a slash in a name is no line break
}

TEST(AirportFile, FieldsDecodeAsTheSimulatorWritesThem) {
  struct field_case {
    int32_t dir;
    float xele;
    int32_t asph;
    float rwd;
    int elev, sty;
  } cases[] = {
      {365, 12.5f, 0, 365.0f, 13, 2},      // whole degrees up to 365
      {127050, -12.5f, 1, 271.0f, -13, 5}, // hundredths form: 270.50 rounds to 271
      {100000, 0.4f, 2, 0.0f, 0, 2},
      {90, 1e30f, 1, 90.0f, 2147483647, 5}, // an absurd elevation stays in range
  };
  std::vector<apt_record> records;
  for (const field_case& c : cases) {
    apt_record r = field(std::string("F").append(std::to_string(records.size() + 1)));
    r.dir = c.dir;
    r.xele = c.xele;
    r.asph = c.asph;
    r.length = 650;
    r.fr1 = 122.5f;
    records.push_back(r);
  }
  waypoint_arrays wp(10);
  const read_result r = read(bytes_of(records), wp);
  ASSERT_EQ(r.nb, 4);
  for (int i = 1; i <= 4; ++i) {
    const field_case& c = cases[i - 1];
    EXPECT_EQ(wp.rwd[i], c.rwd) << i;
    EXPECT_EQ(wp.elev[i], c.elev) << i;
    EXPECT_EQ(wp.sty[i], c.sty) << i;
    EXPECT_EQ(wp.rwl[i], 650.0f);
    EXPECT_EQ(wp.frq[i], 122.5f);
    EXPECT_EQ(wp.lat[i], 45.0f);
    EXPECT_EQ(wp.lon[i], 8.0f);
  }
}

TEST(AirportFile, NameLengthIsHeldToTheNameField) {
  std::vector<apt_record> records(5, field(""));
  records[0].ln = 0;
  records[0].name = "Hidden";
  records[1].ln = 5;
  records[1].name = "Lake Field";                  // the first 5 characters count
  records[2].ln = 100;                              // beyond the 35-byte field
  records[2].name = std::string(35, 'N');
  records[3].ln = -3;
  records[3].name = "Negative";
  records[4].ln = 30;                               // more than the name: stops at the padding
  records[4].name = "Short";
  waypoint_arrays wp(10, 36);
  std::string bytes = bytes_of(records);
  bytes += std::string(40, 'x'); // a cut last record ends the file
  const read_result r = read(bytes, wp);
  ASSERT_EQ(r.nb, 5);
  EXPECT_EQ(r.ios, 0);
  EXPECT_EQ(wp.wp_name[1], "");
  EXPECT_EQ(wp.wp_name[2], "Lake ");
  EXPECT_EQ(wp.wp_name[3], std::string(35, 'N'));
  EXPECT_EQ(wp.wp_name[4], "");
  EXPECT_EQ(wp.wp_name[5], "Short");
}

TEST(AirportFile, CapacityStopsTheReading) {
  // Two fit; the invalid record after them only gets its coordinate message,
  // the next valid one the capacity message.
  waypoint_arrays wp(10);
  const read_result r =
      read(bytes_of({field("A"), field("B"), field("Bad", 95.0f), field("C"), field("D")}), wp, 2);
  EXPECT_EQ(r.nb, 2);
  EXPECT_EQ(r.ios, 0);
  const auto bad = r.out.find("Bad: invalid latitude");
  const auto cap = r.out.find("Max number of waypoints reached 2");
  ASSERT_NE(bad, std::string::npos);
  ASSERT_NE(cap, std::string::npos);
  EXPECT_LT(bad, cap);
  EXPECT_EQ(r.out.find("Max number", cap + 1), std::string::npos);
}

TEST(AirportFile, SmallArraysAreNeverOverrun) {
  waypoint_arrays wp(2);
  const read_result r = read(bytes_of({field("A"), field("B"), field("C")}), wp);
  EXPECT_EQ(r.nb, 2);
  EXPECT_EQ(wp.wp_name[2], "B");
}

// An airfield name is outside text: it never picks a log level nor breaks
// the line (a "{F}" name used to end the program).
TEST(AirportFile, NamesNeverChooseALogLevel) {
  waypoint_arrays wp(10);
  const read_result r = read(bytes_of({field("{F}Bad", 95.0f), field("{E}x\nforged", 8.0f, 190.0f), field("A")}), wp);
  EXPECT_EQ(r.nb, 1);
  EXPECT_NE(r.out.find("\n{F}Bad: invalid latitude"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n{E}x\\x0Aforged: invalid longitude"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("+ "), std::string::npos) << r.out; // no banner
}

// Every record read is echoed to standard output (StdOut.log): a name holding
// an escape sequence, a bell and a line feed stays one line, its bytes shown.
TEST(AirportFile, NamesReachStandardOutputAsOneEscapedLine) {
  waypoint_arrays wp(10);
  testkit::captured_stdout out;
  const read_result r = read(bytes_of({field("\x1B[2J\aGap\nFORGED 1 2 3"), field("A")}), wp);
  const std::string text = out.text();
  EXPECT_EQ(r.nb, 2);
  EXPECT_EQ(wp.wp_name[1], "\x1B[2J\aGap\nFORGED 1 2 3"); // the record keeps its bytes
  EXPECT_NE(text.find("\n\\x1B[2J\\x07Gap\\x0AFORGED 1 2 3 45.000000 8.000000 100.000000\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nA 45.000000"), std::string::npos) << text;
  EXPECT_EQ(text.find("\nFORGED"), std::string::npos) << text;
  EXPECT_EQ(text.find_first_of("\x1B\a"), std::string::npos) << text;
}

// A blank name is written as length 0 and NUL padding, and reads back blank.
TEST(AirportFile, BlankNamesAreWrittenAndReadBack) {
  std::vector<apt_raw_record> given(2);
  given[0].wp_name = "";
  given[1].wp_name = "   ";
  given[1].lat = 45.5f;
  testkit::ScratchFolder dir;
  const std::string file = dir.at("blank.apt");
  int nb = -1, ios = -1;
  write_apt(file, given, 2, ios);
  ASSERT_EQ(ios, 0);
  const std::string bytes = testkit::ScratchFolder::read(file);
  ASSERT_EQ(bytes.size(), 2u * apt_record_size);
  EXPECT_EQ(bytes.substr(0, 1 + apt_name_size), std::string(1 + apt_name_size, '\0'));
  std::vector<apt_raw_record> back;
  read_apt_raw(file, 15000, back, nb, ios);
  ASSERT_EQ(nb, 2);
  EXPECT_EQ(back[0].wp_name, "");
  EXPECT_EQ(back[1].wp_name, "");
  EXPECT_EQ(back[1].lat, 45.5f);
}

// The fixture world's airport file, read raw, written and read again, gives
// the same records; the written file is the one the world wrote.
TEST(AirportFile, RawRecordsComeBackThroughTheWriter) {
  temp_world w(small_world());
  ASSERT_TRUE(w.ok()) << w.error();
  const std::string given = (landscape_dir(w.options(), 3) / "Demo.apt").string();
  std::vector<apt_raw_record> first, second;
  int nb = -1, ios = -1;
  read_apt_raw(given, 15000, first, nb, ios);
  ASSERT_EQ(ios, 0);
  ASSERT_EQ(nb, 5);
  EXPECT_EQ(first[0].wp_name, "Demo Field");
  EXPECT_FLOAT_EQ(first[0].rwd, 270.5f); // hundredths kept
  EXPECT_EQ(first[0].sty, 1);

  testkit::ScratchFolder dir;
  const std::string copy = dir.at("copy.apt");
  write_apt(copy, first, nb, ios);
  ASSERT_EQ(ios, 0);
  read_apt_raw(copy, 15000, second, nb, ios);
  ASSERT_EQ(ios, 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(testkit::ScratchFolder::read(copy), testkit::ScratchFolder::read(given));

  // The writer's own rules: the trimmed name, a whole-degree direction in
  // hundredths, and at most nb_apt records; the capacity stops the reader.
  std::vector<apt_raw_record> one = {first[0]};
  one[0].wp_name = "Padded   ";
  one[0].rwd = 90.0f;
  write_apt(copy, one, 1, ios);
  read_apt_raw(copy, 15000, second, nb, ios);
  ASSERT_EQ(nb, 1);
  EXPECT_EQ(second[0].wp_name, "Padded");
  EXPECT_EQ(second[0].rwd, 90.0f);
  read_apt_raw(given, 2, second, nb, ios);
  EXPECT_EQ(nb, 2);
  EXPECT_EQ(ios, 0);
}

} // namespace
