// The IGC writer: record fields, the fixed and the kept header, the task
// block, the L records by the flight's kind, the round trip through the
// reader and the fixture world's IGC files.
#include "analysis/flight_track_resample.h"
#include "analysis/igc_reader.h"
#include "analysis/igc_writer.h"
#include "analysis/recorded_flight_records.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/record_resets.h"
#include "terrain/utm.h"
#include "tests/analysis/flight_track_test_support.h"
#include "tests/analysis/igc_test_support.h"
#include "tests/fixtures/captured_stdout.h"
#include "tests/fixtures/message_capture.h"
#include "tests/fixtures/world_fixture.h"
#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/igc_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include <sstream>

namespace {

// Every line must end in CR LF; the CR is cut off before the line is kept, so an LF without its CR
// fails the expectation.
std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(testkit::ScratchFolder::read(path));
  std::string l;
  while (std::getline(in, l)) {
    EXPECT_TRUE(!l.empty() && l.back() == '\r') << "line without CR LF: " << l;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

int count_prefix(const std::vector<std::string>& lines, std::string_view p) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(p); }));
}

// Halves round to even at or above zero, so 2.5 gives 2 and 3.5 gives 4, and away from zero below
// it, so -2.5 gives -3.
TEST(IgcWriter, RoundingAndRecordFields) {
  const struct {
    double x;
    int r;
  } rounds[] = {{2.5, 2}, {3.5, 4}, {-2.5, -3}, {-3.5, -4}, {2.4999, 2}, {-0.2, 0}, {0.5, 0}, {1.5, 2}};
  for (const auto& c : rounds) EXPECT_EQ(b_round(c.x), c.r) << c.x;

  const struct {
    const char* name;
    double t, lat, lon, alt, engine;
    const char* expected;
  } records[] = {
      {"fields", 3723.5, 45.5, 6.25, 412.5, 998, "B0102044530000N00615000EA0041200412005998"},
      {"altitude halves to even", 0, 45.5, 6.25, 413.5, -120, "B0000004530000N00615000EA0041400414005000"},
      {"minutes carried into degrees", 0, 45.999999, -0.0000001, 0, 1500, "B0000004600000N00000000WA0000000000005999"},
      {"south and west", 86399, -33.25, -70.5, 100, 0, "B2359593315000S07030000WA0010000100005000"},
      {"past midnight", 86400 + 61, 45.5, 6.25, -12.4, 0, "B0001014530000N00615000EA-0012-0012005000"},
      {"altitudes past the digits", 0, 45.5, 6.25, -20000, 0, "B0000004530000N00615000EA-9999-9999005000"},
      {"high altitude held", 0, 45.5, 6.25, 123456, 0, "B0000004530000N00615000EA9999999999005000"},
  };
  for (const auto& c : records) {
    // A worked case: 3723.5 s rounds to 3724, which is 01:02:04. 412.5 m rounds to 412 and fills
    // both altitude columns. The record ends with "005" for FXA and the ENL. ENL is held to
    // 0..999, so -120 gives 000 and 1500 gives 999.
    const std::string b = igc_b_record(c.t, c.lat, c.lon, c.alt, c.engine);
    EXPECT_EQ(b, c.expected) << c.name;
    // Whatever the value, every B record is 41 characters long, including "-9999" below the digits
    // and 99999 above them.
    EXPECT_EQ(b.size(), 41u) << c.name;
  }
}

// The fixture world's landscape gives the projection of every test here.
class IgcWriterWorld : public testing::Test {
protected:
  // The world is built once for the suite, and utm_init must return 1 for the landscape's
  // projection to be ready for every test.
  static void SetUpTestSuite() {
    world_ = new temp_world(small_world());
    ASSERT_TRUE(world_->ok()) << world_->error();
    float rx = 0, ry = 0;
    ASSERT_EQ(utm_init((landscape_dir(world_->options(), 3) / "Demo.trn").string(), rx, ry), 1);
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  // The globals the writer reads are reset before each test, so no test sees an earlier one's
  // pilot, task or plan.
  void SetUp() override {
    enter_analysis_mode();
    quenth00.qigc = false;
    init_read_fpl();
    init_glider();
    init_wp();
    rd_fpl_0.fpl_vers = 0;
    rd_ftr_2 = {};
    rd_ftr_c = {};
  }

  // A track of n points a second apart near the landscape's middle.
  static std::vector<float> track(int n, double t0 = 46800.0) {
    std::vector<float> pp;
    for (int i = 0; i < n; ++i)
      pp.insert(pp.end(), {static_cast<float>(t0 + i), 2000.0f + 10.0f * i, 1500.0f + 5.0f * i, 800.0f + 0.25f * i,
                           i % 2 ? 999.0f : 0.0f});
    return pp;
  }

  // Stdout is captured only while writing, so the writer's trace stays out of the test output.
  std::string write(const std::vector<float>& pp, int nhdr = 0, const std::vector<std::string>& hdr = {}) {
    const std::string path = folder_.at("out.igc");
    bool ok = false;
    {
      testkit::captured_stdout trace;
      ok = write_igc(path, pp, 4, 1, static_cast<int>(pp.size() / 5), 1, nhdr, hdr);
    }
    EXPECT_TRUE(ok);
    return path;
  }

  static temp_world* world_;
  testkit::ScratchFolder folder_;
  message_capture messages_;
};
temp_world* IgcWriterWorld::world_ = nullptr;

TEST_F(IgcWriterWorld, FixedHeaderAndTaskBlock) {
  rd_ftr_c = {"Demo Pilot", "D-1818", "D18", "18-meter", "160723"};
  ggg001.glider = "Demo 18m";
  // 13.5125 hours is 13:30:45, the time the declaration carries.
  rd_ftr_2.start_rec = 13.0f + 30.0f / 60.0f + 45.0f / 3600.0f;
  rd_ftr_2.nwp = 3;
  const char* names[] = {"Home", "Saddle", "Goal"};
  for (int i = 0; i < 3; ++i) {
    rd_fpl_2.tpnam[static_cast<std::size_t>(i)] = names[i];
    rd_fpl_1.tpx[static_cast<std::size_t>(i)] = 1000.0f * static_cast<float>(i + 1);
    rd_fpl_1.tpy[static_cast<std::size_t>(i)] = 2000.0f;
  }
  const std::vector<std::string> lines = file_lines(write(track(3)));
  const std::vector<std::string> head = {
      "ACSS00001", "HFFXA050", "HFDTE160723", "HFPLTPILOT:Demo Pilot", "HFGTYGLIDERTYPE:Demo 18m",
      "HFGIDGLIDERID:D-1818", "HFDTM100DATUM:WGS-1984", "HFGPSGPS:CCSS_SOFTWARE_GPS", "HFFTYFRTYPE:CCSS",
      "HFRFWFIRMWAREVERSION:1.0", "HFRHWHARDWAREVERSION:0.0", "HFCIDCOMPETITIONID:D18",
      "HFCCLCOMPETITIONCLASS:18-meter", "I023638FXA3941ENL"};
  // The file holds 14 header lines, then the declaration, the Home, Saddle and Goal points, a
  // repeated landing point, and 3 B records.
  ASSERT_EQ(lines.size(), head.size() + 5 + 3);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 14), head);
  // For three task points the declaration ends in 01.
  EXPECT_EQ(lines[14], "C160723133045160723000001");
  double lat = 0, lon = 0;
  demo_latlon(world_->options().landscape, 2000.0, 2000.0, lat, lon);
  EXPECT_EQ(lines[16].substr(18), "Saddle");
  // Columns 1 and 2 give the degrees and columns 3 to 7 the thousandths of a minute, so dividing
  // the latter by 60000 gives degrees.
  EXPECT_NEAR(std::stoi(lines[16].substr(1, 2)) + std::stoi(lines[16].substr(3, 5)) / 60000.0, lat, 2e-5);
  // The writer also stores each point's latitude in rd_fpl_1.tplat.
  EXPECT_NEAR(rd_fpl_1.tplat[1], lat, 1e-5);
  EXPECT_EQ(lines[18], lines[17]); // the landing repeats the last point
  for (std::size_t i = 19; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 41u);

  // The declaration's time is cut to the second, so it stays on its date;
  // a float's error below a whole second does not cost the second.
  const struct {
    float hours;
    const char* record;
  } declared[] = {{0.0f, "C160723000000160723"},
                  {12.0f + 0.4f / 3600.0f, "C160723120000160723"},
                  {13.0f + 30.0f / 60.0f + 45.0f / 3600.0f, "C160723133045160723"},
                  {23.0f + 59.0f / 60.0f + 59.8f / 3600.0f, "C160723235959160723"},
                  {23.9999f, "C160723235959160723"},
                  {24.0f + 1.0f / 60.0f, "C160723000100160723"}};
  // 0.4 s past noon stays at 120000, and 23:59:59.8 stays at 235959 on the same date. 24 h plus a
  // minute wraps to 000100, while the date is still 160723.
  for (const auto& d : declared) {
    rd_ftr_2.start_rec = d.hours;
    EXPECT_EQ(file_lines(write(track(3)))[14].substr(0, 19), d.record)
        << "a declaration at " << d.hours << " h is written on the wrong second or date";
  }

  // With fewer than two task points the writer puts no C record at all.
  for (int nwp : {0, 1}) {
    rd_ftr_2.nwp = nwp;
    EXPECT_EQ(count_prefix(file_lines(write(track(3))), "C"), 0) << nwp << " task points";
  }
}

// Names with line breaks, tabs or DEL stay within their records.
TEST_F(IgcWriterWorld, EveryLineIsOneRecordWhateverTheNamesHold) {
  // Every text field carries a CR, LF, tab or DEL.
  rd_ftr_c = {"Demo\r\nPilot", "D-\n1818", "D\t18", "18\x7Fmeter", "160723"};
  ggg001.glider = "Demo\r18m";
  rd_ftr_2.start_rec = 23.0f + 59.0f / 60.0f + 59.8f / 3600.0f;
  rd_ftr_h.trl.fill(0);
  rd_fpl_0.fpl_vers = 3040;
  rd_fpl_0.nb_wp = rd_ftr_2.nwp = 3;
  rd_fpl_2.landscape = "De\nmo";
  const char* names[] = {"Home\r\nC4500000N00600000EFake", "Sad\ndle", "Go\x01al"};
  for (int i = 0; i < 3; ++i) {
    rd_fpl_2.tpnam[static_cast<std::size_t>(i)] = names[i];
    rd_fpl_1.tpx[static_cast<std::size_t>(i)] = 1000.0f * static_cast<float>(i + 1);
    rd_fpl_1.tpy[static_cast<std::size_t>(i)] = 2000.0f;
  }
  const std::string text = testkit::ScratchFolder::read(write(track(3)));
  std::size_t records = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(at, end - at);
    // No control byte or DEL may survive inside a record, and each line must start with a known
    // record letter.
    for (unsigned char c : line) ASSERT_TRUE(c >= 0x20 && c != 0x7F) << line;
    ASSERT_NE(std::string("AHICBLG").find(line.substr(0, 1)), std::string::npos) << line;
    at = end + 2;
    ++records;
  }
  const std::vector<std::string> lines = file_lines(folder_.at("out.igc"));
  // getline and the CR LF walk find the same number of lines, so no bare LF splits a record.
  EXPECT_EQ(lines.size(), records);
  // The name carrying "\r\nC45...Fake" does not add a C record: there are still five.
  EXPECT_EQ(count_prefix(lines, "C"), 5);
  EXPECT_EQ(count_prefix(lines, "C160723235959"), 1);
  // The CR and the LF in the pilot's name each become one blank.
  EXPECT_EQ(count_prefix(lines, "HFPLTPILOT:Demo  Pilot"), 1);
  EXPECT_EQ(count_prefix(lines, "B"), 3);
}

TEST_F(IgcWriterWorld, KeptHeader) {
  const struct {
    const char* name;
    std::vector<std::string> hdr;
    std::vector<std::string> expected;
  } cases[] = {
      {"I replaced, J dropped, two lines after the last H",
       {"AXXX001", "HFDTE140724", "I033638FXA3940SIU4143ENL", "HFPLTPILOT:Someone   ", "J010812HDT", "GSIG"},
       {"AXXX001", "HFDTE140724", "I023638FXA3941ENL", "HFPLTPILOT:Someone",
        "HFFTYFRTYPE:Yostrel Software Track Analyser", "HFRFWFIRMWAREVERSION:1.9.2.0", "GSIG"}},
      {"no H lines, no I line", {"AXXX001"}, {"AXXX001", "I023638FXA3941ENL"}},
  };
  rd_ftr_2.nwp = 3;
  rd_fpl_0.fpl_vers = 2510; // a version-2 plan writes nothing under a kept header
  for (const auto& c : cases) {
    const std::vector<std::string> lines =
        file_lines(write(track(2), static_cast<int>(c.hdr.size()), c.hdr));
    // The two extra lines are the B records of the two-point track.
    ASSERT_EQ(lines.size(), c.expected.size() + 2) << c.name;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 2), c.expected) << c.name;
  }
}

// The pair of qigc and the plan version selects which L records are written.
TEST_F(IgcWriterWorld, LRecordsByTheFlightsKind) {
  rd_ftr_h.trl.fill(0);
  rd_fpl_0.nb_wp = 2;
  rd_ftr_2.nwp = 2;
  rd_fpl_2.landscape = "Demo";
  const struct {
    const char* name;
    bool igc;
    int fpl_vers;
    int plan_lines; // "LCONFPL" lines, -1: some
    int info_lines;
  } cases[] = {
      {"version-3 track: plan and flight information", false, 3040, -1, 10},
      {"version-2 track: version-2 plan and flight information", false, 2510, -1, 10},
      {"IGC flight with a version-3 plan: the plan alone", true, 3, -1, 0},
      {"IGC flight with a version-2 plan: nothing", true, 0, 0, 0},
  };
  for (const auto& c : cases) {
    quenth00.qigc = c.igc;
    rd_fpl_0.fpl_vers = c.fpl_vers;
    const std::vector<std::string> lines = file_lines(write(track(2)));
    const int plan = count_prefix(lines, "LCONFPL");
    if (c.plan_lines < 0) {
      EXPECT_GT(plan, 10) << c.name;
    } else {
      EXPECT_EQ(plan, c.plan_lines) << c.name;
    }
    EXPECT_EQ(count_prefix(lines, "LCONFlightInfo"), c.info_lines) << c.name;
    // A version-3040 plan is written as "Condor version=3000".
    if (c.fpl_vers == 3040) {
   EXPECT_EQ(count_prefix(lines, "LCONFPLCondor version=3000"), 1);
    }
    if (c.fpl_vers == 2510) {
   EXPECT_EQ(count_prefix(lines, "LCONFPLCondor version="), 1);
    }
    // When flight information is written, it comes last in the file.
    if (c.info_lines > 0) {
   EXPECT_TRUE(lines.back().starts_with("LCONFYOSTREL")) << c.name;
    }
  }
}

// Every failed call returns false and must leave the existing file as it was.
TEST_F(IgcWriterWorld, FailedWriteKeepsTheFile) {
  const std::string path = folder_.write("kept.igc", "old content");
  const std::vector<float> pp = track(3);
  testkit::captured_stdout trace;
  // The target folder does not exist.
  EXPECT_FALSE(write_igc(folder_.at("missing/out.igc"), pp, 4, 1, 3, 1, 0, {}));
  EXPECT_FALSE(write_igc(path, pp, 4, 1, 4, 1, 0, {})); // more points than the track holds
  EXPECT_FALSE(write_igc(path, pp, 3, 1, 3, 1, 0, {}));
  // Without a projection the first fix cannot be turned into latitude and longitude.
  utm001.initialized = false; // no projection: the first fix cannot be placed
  EXPECT_FALSE(write_igc(path, pp, 4, 1, 3, 1, 0, {}));
  utm001.initialized = true;
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    std::vector<float> broken = pp;
    // Index 5 + 1 is row 1 of the second point, its x.
    broken[5 + 1] = bad; // the second fix's x: no position a B record can hold
    EXPECT_FALSE(write_igc(path, broken, 4, 1, 3, 1, 0, {})) << bad;
  }
  trace.text();
  // None of the failed writes touched the old content.
  EXPECT_EQ(testkit::ScratchFolder::read(path), "old content");
}

// A track written and read back: times, positions, altitudes and the engine
// flag, across midnight too.
TEST_F(IgcWriterWorld, WriteThenRead) {
  // Starting at 86397 the six fixes cross midnight, and the reader adds 86400 after the wrap, so
  // the times match exactly.
  for (double t0 : {46800.0, 86397.0}) {
    std::vector<float> pp = track(6, t0);
    // 799.6 is written as 800, which stays within the 0.5 tolerance.
    pp[3] = 799.6f;
    const std::string path = write(pp);
    // Positions come back close enough to compare with the track's x and y, within 2.
    igc_run r = read_igc_file(path, true);
    ASSERT_EQ(r.nrec, 6);
    for (int n = 1; n <= 6; ++n) {
      const float* p = &pp[static_cast<std::size_t>(n - 1) * 5];
      EXPECT_EQ(r.at(0, n), p[0]) << n;
      EXPECT_NEAR(r.at(1, n), p[1], 2.0) << n;
      EXPECT_NEAR(r.at(2, n), p[2], 2.0) << n;
      EXPECT_NEAR(r.at(3, n), p[3], 0.5) << n;
      // An engine value of 999 reads back as 999, and 0 as 0.
      EXPECT_EQ(r.at(4, n), p[4] >= 500.0f ? 999.0f : 0.0f) << n;
    }
  }
}

// The fixture world's version-3 flight track saved as IGC and read back; then
// the world's own IGC files give the fixture fixes.
TEST_F(IgcWriterWorld, FixtureFlightThroughTheWriterAndTheWorldsFiles) {
  const world_options& o = world_->options();
  std::optional<testkit::captured_stdout> trace(std::in_place);
  const track_read t = read_track((pilot_dir(o, 3) / demo_track_v3).string());
  ASSERT_GT(t.nrec, 100);
  // ntot counts every second from the first fix to the last, inclusive: from 13:00:00 to 13:00:09
  // gives 10.
  const int ntot = static_cast<int>(pp5_at(t.pp5, 1, t.nrec)) - static_cast<int>(pp5_at(t.pp5, 1, 1)) + 1;
  std::vector<float> pp(static_cast<std::size_t>(ntot) * 5);
  // The track is resampled to one fix a second before it is written.
  ASSERT_EQ(ftr2igc(t.nrec, ntot, t.pp5, pp, 0, 4, false), resample_done);
  // start_rec is in hours, so the first fix's seconds are divided by 3600.
  rd_ftr_2.start_rec = pp5_at(t.pp5, 1, 1) / 3600.0f;
  rd_ftr_2.nwp = rd_fpl_0.nb_wp;
  trace.reset();
  // The task is saved before reading back, because the read replaces the plan globals.
  const int nwp = rd_fpl_0.nb_wp;
  const std::string tp2 = rd_fpl_2.tpnam[2];

  const std::vector<std::string> lines = file_lines(write(pp));
  EXPECT_EQ(lines[2], "HFDTE160723");
  EXPECT_EQ(lines[3], "HFPLTPILOT:Demo Pilot");
  EXPECT_EQ(lines[14], "C160723130000160723000004");
  // Besides the task points, there is one line for the declaration and one for the repeated
  // landing.
  EXPECT_EQ(count_prefix(lines, "C"), nwp + 2);
  EXPECT_EQ(count_prefix(lines, "B"), ntot);
  EXPECT_EQ(count_prefix(lines, "LCONFlightInfo"), 10);

  igc_run r = read_igc_file(folder_.at("out.igc"), true);
  ASSERT_EQ(r.nrec, ntot);
  EXPECT_EQ(rd_fpl_0.fpl_vers, 3);
  EXPECT_EQ(rd_fpl_0.nb_wp, nwp);
  EXPECT_EQ(rd_fpl_2.tpnam[2], tp2);
  // Every 37th fix is compared, which samples the whole flight.
  for (int n = 1; n <= ntot; n += 37) {
    const float* p = &pp[static_cast<std::size_t>(n - 1) * 5];
    EXPECT_EQ(r.at(0, n), p[0]);
    EXPECT_NEAR(r.at(1, n), p[1], 2.0);
    EXPECT_NEAR(r.at(2, n), p[2], 2.0);
    EXPECT_NEAR(r.at(3, n), p[3], 0.5);
  }

  const std::vector<track_fix> fixes = demo_track_fixes(o.landscape, 1.0);
  for (const char* name : {demo_igc, demo_igc_plan}) {
    igc_run w = read_igc_file((pilot_dir(o, 3) / name).string(), true);
    ASSERT_EQ(static_cast<std::size_t>(w.nrec), fixes.size()) << name;
    for (int n = 1; n <= w.nrec; n += 53) {
      const track_fix& f = fixes[static_cast<std::size_t>(n - 1)];
      EXPECT_NEAR(w.at(0, n), f.hours * 3600.0, 0.5) << name;
      EXPECT_NEAR(w.at(1, n), f.values[0], 2.0) << name;
      EXPECT_NEAR(w.at(2, n), f.values[1], 2.0) << name;
      EXPECT_NEAR(w.at(3, n), f.values[2], 0.5) << name;
    }
    EXPECT_TRUE(rdigc001.qcndr);
    EXPECT_EQ(rd_ftr_c.compid, "D18");
    EXPECT_EQ(rd_fpl_0.nb_wp, nwp) << name;
    // Only the file carrying an embedded plan reads back as version 3.
    EXPECT_EQ(rd_fpl_0.fpl_vers, name == demo_igc ? 0 : 3) << name;
  }
}

} // namespace
