// The flight-track file's opening and headers of both generations, on small
// files from the fixture writer, whole and damaged.
#include "analysis/flight_track_channel.h"
#include "analysis/flight_track_header.h"
#include "analysis/recorded_flight_records.h"
#include "simulator/condor_install.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "tests/analysis/flight_track_test_support.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Every test writes its bytes into the capture's scratch folder and reads them through the shared
// flight-track unit. The destructor closes that unit after each test, because a read of the header
// alone leaves it open.
class FlightTrackHeader : public ::testing::Test {
protected:
  ~FlightTrackHeader() override { ftr_unit(u_ftr)->close(); }
  // Returns the path the reader is given. The default name is used by most tests, while the
  // signature test passes a name with a space and a subfolder.
  std::string file(const std::string& bytes, const std::string& name = "race.ftr") {
    return messages.folder().write(name, bytes);
  }
  // Counts logged lines and message boxes, and owns the scratch folder the files are written to.
  message_capture messages;
};

// small_track is version 3040 with 5 fixes, three turnpoints, two penalty zones and one weather
// zone. The patches check that name slots past nb_wp are still copied, and that the byte after the
// preset word reaches the randomize flag.
TEST_F(FlightTrackHeader, Version3HeaderFillsTheTaskTheGliderAndThePilot) {
  std::string bytes = small_track();
  // A slot beyond the count is copied all the same.
  put_u8(bytes, 247 + 84 * 10, 5);
  // The byte written just before holds the length 5, so these five characters come back as
  // tpnam[10] although nb_wp is only 3.
  bytes.replace(247 + 84 * 10 + 1, 5, "Extra");
  put_i32(bytes, 21220, 77); // the weather preset, right after the last zone's fweight
  // A 1 in this byte comes back as randomizeweatheroneachflight being true.
  put_u8(bytes, 21224, 1);

  const track_read r = read_track(file(bytes));
  EXPECT_EQ(r.npts, 5);
  EXPECT_EQ(r.nrec, 5);
  EXPECT_EQ(rd_fpl_0.fpl_vers, 3040);
  // The generation follows from fpl_vers, so 3040 gives 3.
  EXPECT_EQ(condor_version, 3);
  EXPECT_EQ(rd_fpl_0.nb_wp, 3);
  EXPECT_EQ(rd_fpl_2.tpnam[2], "TP2");
  EXPECT_EQ(rd_fpl_2.tpnam[10], "Extra");
  EXPECT_FLOAT_EQ(rd_fpl_1.tpx[2], 2000.0f);
  EXPECT_EQ(rd_fpl_1.tprad[1], 500);
  EXPECT_EQ(rd_fpl_1.tpang[1], 360);
  EXPECT_EQ(rd_fpl_0.nb_pz, 2);
  EXPECT_FLOAT_EQ(rd_fpl_1.pzp[1][3][1], 7.0f);
  EXPECT_FLOAT_EQ(rd_fpl_1.pzp[2][3][1], 8.0f);
  EXPECT_FLOAT_EQ(rd_fpl_1.pza[2][1], 1500.0f);
  EXPECT_EQ(rd_fpl_wz2.wzcount, 1);
  EXPECT_EQ(rd_fpl_2.wznam[0], "Base");
  // In a version-3 read the fixture's 25 degrees C is stored in kelvin: 25 + 273.15 = 298.15. The
  // version-2 test expects the 25 unchanged.
  EXPECT_NEAR(rd_fpl_wz1.thermalstemp[0], 298.15f, 1e-4);
  EXPECT_FLOAT_EQ(rd_fpl_wz1.windspeed[0], 4.0f);
  EXPECT_TRUE(rd_fpl_5.qas_disa[3]);
  EXPECT_TRUE(rd_fpl_5.qas_disa[7]);
  EXPECT_FALSE(rd_fpl_5.qas_disa[4]);
  // The highest disabled index of {3, 7} is 7. With none disabled the value is -1, as the next
  // test but one checks.
  EXPECT_EQ(rd_fpl_0.last_dis_as, 7);
  EXPECT_TRUE(rd_fpl_wz2.randomizeweatheroneachflight);
  EXPECT_EQ(ggg001.glclass, "Club");
  EXPECT_EQ(rd_ftr_c.compclass, "Club");
  EXPECT_EQ(ggg001.glider, "Demo 18m");
  EXPECT_FLOAT_EQ(gggmas.wmass, 100.0f);
  EXPECT_EQ(rd_fpl_2.landscape, "Demo");
  EXPECT_EQ(rd_ftr_c.pilot_name, ""); // two empty names: blanks
  EXPECT_EQ(rd_ftr_c.compid, "AB1");
  EXPECT_EQ(rd_ftr_c.gliderid, "D-KAAB");
  // Day 44000 is the fixture's june_18_2020, and c_date is that day written as day, month and
  // two-digit year.
  EXPECT_EQ(rd_fpl_6.taskdate, 44000);
  EXPECT_EQ(rd_ftr_c.c_date, "180620");
  EXPECT_FLOAT_EQ(rd_ftr_2.d_fl, 123456.5f);
  EXPECT_FLOAT_EQ(rd_ftr_2.av_s, 98765.25f);
  // After the trailer read the unit is closed, so read_track leaves nothing open.
  EXPECT_FALSE(ftr_unit(u_ftr)->is_open());
}

TEST_F(FlightTrackHeader, TaskDateIsTheWholeDayWithOrWithoutTheTimeOfDay) {
  // The fraction of the day is the time of day. 0.999 would round to 44001, so getting 44000 in
  // every pass shows the day is truncated.
  for (double date : {june_18_2020, june_18_2020 + 0.6, june_18_2020 + 0.999}) {
    track_header h = small_header();
    h.task_date = date;
    int npts = 0;
    read_ftr_hdr(file(flight_track_bytes(h, small_fixes(1), {}, "")), npts);
    EXPECT_EQ(rd_fpl_6.taskdate, 44000) << date;
    EXPECT_EQ(rd_ftr_c.c_date, "180620") << date;
    // read_ftr_hdr alone leaves the unit open, so each pass closes it before the next file is
    // read.
    ftr_unit(u_ftr)->close();
  }
}

TEST_F(FlightTrackHeader, NoDisabledAirspaceLeavesAllEnabled) {
  track_header h = small_header();
  h.disabled_airspaces.clear();
  int npts = 0;
  read_ftr_hdr(file(flight_track_bytes(h, small_fixes(1), {}, "")), npts);
  EXPECT_EQ(rd_fpl_0.last_dis_as, -1);
  EXPECT_FALSE(rd_fpl_5.qas_disa[3]);
}

// A 2510 header carries fewer fields than 3040, so the reader fills the plan records from what it
// has and works out the leg lengths itself.
TEST_F(FlightTrackHeader, Version2HeaderTakesItsFieldsAndComputesTheLegs) {
  track_header h = small_header(2510);
  h.first_name = "";
  h.second_name = "Smith";
  h.weather_zones[0].winddir = 200;
  h.pressure = 99000;
  // The trailer follows the fixes directly here, with no events block between them.
  std::string bytes = flight_track_bytes(h, small_fixes(4), {}, trailer_bytes(small_trailer()));
  const track_read r = read_track(file(bytes));
  EXPECT_EQ(condor_version, 2);
  EXPECT_EQ(rd_fpl_0.fpl_vers, 2510);
  EXPECT_EQ(r.npts, 4);
  EXPECT_EQ(r.nrec, 4);
  // Row 2 holds x, and column 4 is fix i = 3, so 1000 + 3 = 1003.
  EXPECT_FLOAT_EQ(pp5_at(r.pp5, 2, 4), 1003.0f); // 40-byte records
  EXPECT_FLOAT_EQ(rd_ftr_2.d_fl, 123456.5f);     // no events block before the trailer
  // With an empty first name, the joined name is a blank followed by the second name.
  EXPECT_EQ(rd_ftr_c.pilot_name, " Smith");
  EXPECT_EQ(rd_ftr_c.compid, "AB1");
  EXPECT_EQ(rd_ftr_c.compclass, "Club");
  EXPECT_EQ(rd_ftr_2.nndate, 44000);
  EXPECT_EQ(rd_ftr_c.c_date, "180620");
  EXPECT_EQ(rd_ftr_2.nwp, 3);
  EXPECT_EQ(rd_fpl_0.nb_wp, 3);
  EXPECT_EQ(rd_fpl_2.tpnam[2], "TP2");
  EXPECT_EQ(rd_fpl_1.tpsecdir[1], 0);
  for (std::size_t z = 0; z < wz_count; ++z) {
    EXPECT_FLOAT_EQ(rd_fpl_wz1.winddir[z], 200.0f) << z;
    EXPECT_FLOAT_EQ(rd_fpl_wz1.thermalstemp[z], 25.0f) << z; // taken as it stands
  }
  EXPECT_FLOAT_EQ(rd_fpl_4.pressure, 99000.0f);
  EXPECT_FLOAT_EQ(gggmas.wmass, 100.0f);
  // TP1 lies at x = 1000 and TP2 at x = 2000, which gives the 1000 m leg.
  EXPECT_FLOAT_EQ(rd_fpl_1.tpdist[2], 500.0f); // 1000 m less the finish cylinder's 500 m
  EXPECT_FLOAT_EQ(rd_fpl_4.dist_tot, 500.0f);
  EXPECT_EQ(rd_ftr_h.hdr[0], 'F');
  // The raw copy also holds byte 1879, the first byte after the 1879-byte version-2 header.
  EXPECT_EQ(rd_ftr_h.hdr[1879], static_cast<char>(bytes[1879])); // the first read goes past the header

  // Without turnpoints there are no legs, so both the count and the total distance come out zero.
  h.turnpoints.clear();
  read_track(file(flight_track_bytes(h, small_fixes(2), {}, "")));
  EXPECT_EQ(rd_fpl_0.nb_wp, 0);
  EXPECT_FLOAT_EQ(rd_fpl_4.dist_tot, 0.0f);
}

// A 3039 file uses the short fix records with no events, so the trailer is read straight after the
// fixes.
TEST_F(FlightTrackHeader, Version3039HasShortFixesAndNoEvents) {
  const track_read r = read_track(file(small_track(3039, 3)));
  EXPECT_EQ(r.nrec, 3);
  // Row 4 holds z, and column 3 is fix i = 2, so 500 + 2 = 502.
  EXPECT_FLOAT_EQ(pp5_at(r.pp5, 4, 3), 502.0f);
  EXPECT_FLOAT_EQ(rd_ftr_2.d_fl, 123456.5f);
}

TEST_F(FlightTrackHeader, AVersion2FileShorterThanTheFirstReadReadsWhatIsThere) {
  // 1879 header bytes plus one 40-byte record. The reader's first read asks for more than this and
  // still finds the one fix.
  const std::string bytes = small_track(2510, 1).substr(0, 1879 + 40); // 1919 bytes
  const track_read r = read_track(file(bytes));
  EXPECT_EQ(r.nrec, 1);
  // Raw-header bytes beyond what the file holds are left zero.
  EXPECT_EQ(rd_ftr_h.hdr[1950], '\0');
}

// Damaged headers: each is logged and never read past what the file holds.
struct damage_case {
  // Label printed with a failing expectation.
  const char* what;
  // Changes the bytes of a whole small_track before they are written.
  std::function<void(std::string&)> damage;
  // The fix count the header read must return: 0 when the file is refused, otherwise the 5 it
  // holds.
  int npts;
  // Text that must be logged exactly once for this case.
  const char* logged;
};

TEST_F(FlightTrackHeader, DamagedHeadersAreBoundedOrRefused) {
  const damage_case cases[] = {
      {"version 4012", [](std::string& b) { put_i32(b, 3, 4012); }, 0, "Unrecognised Condor version #4012"},
      {"cut inside the header", [](std::string& b) { b.resize(10000); }, 0, "ends inside its header"},
      {"only the signature", [](std::string& b) { b.resize(5); }, 0, "ends inside its header"},
      {"no fixes announced", [](std::string& b) { put_i32(b, 21675, 0); }, 0, "no fixes"},
      {"negative fixes announced", [](std::string& b) { put_i32(b, 21675, -3); }, 0, "announces -3 fixes"},
      {"2^31-1 fixes announced", [](std::string& b) { put_i32(b, 21675, 2147483647); }, 5,
       "announces 2147483647 fixes, holds 5"},
      {"40 turnpoints", [](std::string& b) { put_i32(b, 243, 40); }, 5, "turnpoint count 40 held to 16"},
      {"negative turnpoints", [](std::string& b) { put_i32(b, 243, -2); }, 5, "turnpoint count -2 held to 0"},
      {"9 penalty zones", [](std::string& b) { put_i32(b, 1591, 9); }, 5, "penalty-zone count 9 held to 8"},
      {"9 weather zones", [](std::string& b) { put_i32(b, 18499, 9); }, 5, "weather-zone count 9 held to 8"},
      {"17 zone points", [](std::string& b) { put_i32(b, 18503 + 28, 17); }, 5,
       "weather-zone point count 17 held to 16"},
      {"disabled count -5", [](std::string& b) { put_i32(b, 2075, -5); }, 5, "disabled-airspace count -5 held to 0"},
      {"disabled count 9000", [](std::string& b) { put_i32(b, 2075, 9000); }, 5,
       "disabled-airspace count 9000 held to 8192"},
      {"disabled index 9000", [](std::string& b) { put_i16(b, 2079 + 2, 9000); }, 5,
       "1 disabled-airspace indices outside 0..8192 skipped"},
      {"length byte 9 of 3", [](std::string& b) { put_u8(b, 214, 9); }, 5, "1 texts longer than their fields cut"},
  };
  // Each case starts from a fresh 3040 track with 5 fixes, so the damages never add up.
  for (const damage_case& c : cases) {
    std::string bytes = small_track();
    c.damage(bytes);
    int npts = -1;
    // The count is taken before the read, so a matching message from an earlier case is not
    // counted again.
    const int before = messages.logged(c.logged);
    read_ftr_hdr(file(bytes), npts);
    EXPECT_EQ(npts, c.npts) << c.what;
    EXPECT_EQ(messages.logged(c.logged) - before, 1) << c.what;
    // A refused file must already be closed by the reader itself.
    if (npts == 0) {
      EXPECT_FALSE(ftr_unit(u_ftr)->is_open()) << c.what;
    }
    // Accepted reads leave the unit open, so it is closed before the next case.
    ftr_unit(u_ftr)->close();
  }
  // What the bounded counts leave in the records.
  std::string bytes = small_track();
  put_i32(bytes, 243, 40);
  put_i32(bytes, 2075, -5);
  put_u8(bytes, 214, 9);
  put_u8(bytes, 155, 200); // a length above 127 is negative here: no text
  // These four characters follow a length byte that reads as negative, so they are dropped and
  // pilot_name stays empty.
  bytes.replace(156, 4, "Anna");
  int npts = 0;
  read_ftr_hdr(file(bytes), npts);
  // The count of 40 is held to 16.
  EXPECT_EQ(rd_fpl_0.nb_wp, 16);
  // A count of -5 held to 0 leaves no disabled airspace.
  EXPECT_EQ(rd_fpl_0.last_dis_as, -1);
  // A length byte of 9 over the three-character field is cut back to the three characters.
  EXPECT_EQ(rd_ftr_c.compid, "AB1");
  EXPECT_EQ(rd_ftr_c.pilot_name, "");
}

TEST_F(FlightTrackHeader, Version2DamageIsBounded) {
  std::string bytes = small_track(2510, 2);
  put_i32(bytes, 211, 40);
  int npts = 0;
  read_ftr_hdr(file(bytes), npts);
  EXPECT_EQ(npts, 2);
  EXPECT_EQ(rd_fpl_0.nb_wp, 16); // the penalty zones are never read as turnpoints
  EXPECT_EQ(messages.logged("turnpoint count 40 held to 16"), 1);
  ftr_unit(u_ftr)->close();

  // 1500 bytes is short of the 1879-byte version-2 header, so the file is refused and the log
  // names its size.
  read_ftr_hdr(file(small_track(2510, 2).substr(0, 1500)), npts);
  EXPECT_EQ(npts, 0);
  EXPECT_EQ(messages.logged("ends inside its header (1500 bytes)"), 1);
}

TEST_F(FlightTrackHeader, AFileWithoutTheSignatureIsRefusedAndTheProgramGoesOn) {
  std::string bytes = small_track();
  // Only the first signature byte is changed, and that alone is enough to refuse the file.
  bytes[0] = 'X';
  const std::string path = file(bytes, "some folder/not a track.ftr");
  int npts = -1;
  read_ftr_hdr(path, npts);
  EXPECT_EQ(npts, 0);
  // The message carries the path exactly as given, and one box is shown for it.
  EXPECT_EQ(messages.logged(path + ": Not a Condor FTR file"), 1); // the whole path, slashes kept
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_FALSE(ftr_unit(u_ftr)->is_open());

  // A good file right after a refused one reads normally, so a refusal leaves no state behind.
  read_ftr_hdr(file(small_track()), npts); // the next file of a batch
  EXPECT_EQ(npts, 5);
}

TEST_F(FlightTrackHeader, AMissingFileIsAnOpeningError) {
  int npts = -1;
  const std::string path = messages.folder().at("none.ftr");
  read_ftr_hdr(path, npts);
  EXPECT_EQ(npts, 0);
  EXPECT_EQ(messages.logged(path + ": Error opening"), 1);
}

// Only a version-2 read fills the raw header. A later version-3 read must clear it, or the
// version-2 bytes would still be there.
TEST_F(FlightTrackHeader, AVersion3FileClearsTheRawHeaderOfAnEarlierVersion2File) {
  read_track(file(small_track(2510, 2)));
  ASSERT_EQ(rd_ftr_h.hdr[0], 'F');
  read_track(file(small_track(3040, 2)));
  EXPECT_EQ(rd_ftr_h.hdr[0], '\0');
}

} // namespace
