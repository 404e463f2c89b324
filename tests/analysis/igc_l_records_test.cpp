// The flight plan as L records and as a plain plan, and the flight
// information of a flight track's trailer.
#include "analysis/flight_plan_writer.h"
#include "analysis/igc_flight_info.h"
#include "analysis/recorded_flight_records.h"
#include "simulator/flight_plan_reader.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/record_resets.h"
#include "tests/analysis/igc_test_support.h"
#include "tests/fixtures/message_capture.h"
#include "tools/mkworld/flight_track.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// Splits on newlines and drops a trailing carriage return, so CRLF output compares as plain lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

bool has_line(const std::vector<std::string>& lines, const std::string& l) {
  return std::find(lines.begin(), lines.end(), l) != lines.end();
}

// Resets the plan, glider and waypoint records, then sets values that test number formatting and
// rounding, negative and zero fields, sparse disabled flags and kelvin temperatures.
void set_plan_records() {
  init_read_fpl();
  init_glider();
  init_wp();
  rd_fpl_0.nb_wp = 2;
  rd_fpl_2.tpnam[0] = "Home";
  rd_fpl_2.tpnam[1] = "Saddle";
  rd_fpl_1.tpx[0] = 123456.789f;
  rd_fpl_1.tpy[0] = 0.000001f;
  rd_fpl_1.tpx[1] = 1.0f;
  rd_fpl_1.tprad[0] = 0;
  rd_fpl_1.tprad[1] = -5;
  rd_fpl_1.tpang[0] = 360;
  rd_fpl_1.tpazi[1] = 90.0f;
  rd_fpl_0.nb_pz = 2;
  // The bases are written rounded: 1499.5 becomes 1500 and -0.5 becomes -1.
  rd_fpl_1.pza[1][0] = 1499.5f;
  rd_fpl_1.pza[1][1] = -0.5f;
  rd_fpl_1.pzp[1][2][0] = 38000.0f;
  rd_fpl_5.qas_disa[3] = rd_fpl_5.qas_disa[7] = true;
  // The writer lists only the set flags (3,7,) and the reader works the value out again as 7, so
  // this 9 never reaches the output.
  rd_fpl_0.last_dis_as = 9;
  rd_fpl_wz2.wzcount = 2;
  rd_fpl_2.wznam[1] = "Ridge";
  rd_fpl_wz1.movedir[1] = 250.0f;
  rd_fpl_wz1.movespeed[1] = 2.5f;
  rd_fpl_wz1.borderwidth[1] = 1000.0f;
  // 293.15 K is written as ThermalsTemp=20 and reads back as 293.15, so the conversion runs both
  // ways.
  rd_fpl_wz1.thermalstemp[0] = 293.15f;
  rd_fpl_wz2.pointcount[1] = 3;
  rd_fpl_1.wzp[1][2][1] = 40000.0f;
  ggg001.glider = "Demo 18m";
  gggmas.wmass = 120.0f;
  rd_fpl_0.nb_fpldesc = 2;
  rd_fpl_2.fpldesc[1] = "A short task";
  rd_fpl_2.fpldesc[2] = "over the ridge";
}

TEST(FlightPlanWriter, PrefixedPlanReadsBackThroughTheIgcReader) {
  message_capture messages;
  set_plan_records();
  std::ostringstream out;
  int iost = 0;
  // The writer's console trace is captured and thrown away, which keeps it out of the test output.
  testing::internal::CaptureStdout();
  // The landscape's trailing blanks are dropped: the output has "Demo" alone.
  write_fpl_v3(out, iost, true, "Demo   ");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(iost, 0);
  const std::vector<std::string> lines = lines_of(out.str());
  for (const std::string& l : lines) EXPECT_TRUE(l.starts_with("LCONFPL")) << "line '" << l << "'";
  EXPECT_EQ(lines[0], "LCONFPL[Version]");
  // The version line reads 3000 whatever the records hold.
  EXPECT_EQ(lines[1], "LCONFPLCondor version=3000");
  EXPECT_EQ(lines[3], "LCONFPLLandscape=Demo");
  EXPECT_EQ(lines[4], "LCONFPLCount=2");
  for (const char* l : {"LCONFPLTPPosX0=123456.789", "LCONFPLTPPosY0=0.000001", "LCONFPLTPPosX1=1",
                        "LCONFPLTPPosZ0=0", "LCONFPLTPRadius0=0", "LCONFPLTPRadius1=-5", "LCONFPLPZBase0=1500",
                        "LCONFPLPZBase1=-1", "LCONFPLPZPos2X0=38000", "LCONFPLDisabledAirspaces=3,7,",
                        "LCONFPLThermalsTemp=20", "LCONFPLText=A short task", "LCONFPLover the ridge"})
    EXPECT_TRUE(has_line(lines, l)) << l;

  testkit::ScratchFolder folder;
  // Two B records and the plan lines, then a flight-info line after the plan.
  const std::string text = joined({b_line(100), b_line(101)}) + out.str() + "LCONFlightInfoRaceID=1\r\n";
  // The plan records are cleared before reading, so every value checked below comes from the file.
  init_read_fpl();
  igc_run r = read_igc_file(folder.write("plan.igc", text));
  EXPECT_EQ(r.nrec, 2);
  // The reader sets fpl_vers to 3, not the 3000 written in the version line.
  EXPECT_EQ(rd_fpl_0.fpl_vers, 3);
  EXPECT_EQ(rd_fpl_0.nb_wp, 2);
  EXPECT_EQ(rd_fpl_2.tpnam[1], "Saddle");
  EXPECT_NEAR(rd_fpl_1.tpx[0], 123456.789, 0.01);
  EXPECT_EQ(rd_fpl_1.tprad[1], -5);
  EXPECT_EQ(rd_fpl_1.tpang[0], 360);
  EXPECT_EQ(rd_fpl_1.tpazi[1], 90.0f);
  EXPECT_EQ(rd_fpl_0.nb_pz, 2);
  // The read-back base is 1500, the rounded value that was written.
  EXPECT_EQ(rd_fpl_1.pza[1][0], 1500.0f);
  EXPECT_EQ(rd_fpl_1.pzp[1][2][0], 38000.0f);
  EXPECT_TRUE(rd_fpl_5.qas_disa[3]);
  EXPECT_TRUE(rd_fpl_5.qas_disa[7]);
  EXPECT_EQ(rd_fpl_0.last_dis_as, 7);
  EXPECT_EQ(rd_fpl_wz2.wzcount, 2);
  EXPECT_EQ(rd_fpl_2.wznam[1], "Ridge");
  EXPECT_EQ(rd_fpl_wz1.movedir[1], 250.0f);
  EXPECT_EQ(rd_fpl_wz1.movespeed[1], 2.5f);
  EXPECT_EQ(rd_fpl_wz1.borderwidth[1], 1000.0f);
  EXPECT_NEAR(rd_fpl_wz1.thermalstemp[0], 293.15, 1e-3);
  EXPECT_EQ(rd_fpl_1.wzp[1][2][1], 40000.0f);
  EXPECT_EQ(ggg001.glider, "Demo 18m");
  EXPECT_EQ(gggmas.wmass, 120.0f);
  EXPECT_EQ(rd_fpl_0.nb_fpldesc, 2);
  EXPECT_EQ(rd_fpl_2.fpldesc[2], "over the ridge");
}

TEST(FlightPlanWriter, PlainPlanHasSectionsApartAndReadsBack) {
  message_capture messages;
  set_plan_records();
  // With no penalty or weather zones, only their counts are written.
  rd_fpl_0.nb_pz = 0;
  rd_fpl_wz2.wzcount = 0;
  std::ostringstream out;
  int iost = 0;
  testing::internal::CaptureStdout();
  write_fpl_v3(out, iost, false, "Demo");
  const std::vector<std::string> lines = lines_of(out.str());
  EXPECT_EQ(lines[0], "[Version]");
  // In the plain form a blank line separates the sections.
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "[Task]");
  EXPECT_TRUE(has_line(lines, "PZCount=0"));
  EXPECT_TRUE(has_line(lines, "WZCount=0"));
  EXPECT_FALSE(has_line(lines, "PZPos0X0=0"));
  std::istringstream in(out.str());
  int n = 0, status = 0;
  read_fpl(in, "plan.fpl", true, false, false, n, status);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(rd_fpl_0.nb_wp, 2);
  EXPECT_EQ(rd_fpl_2.tpnam[0], "Home");
  EXPECT_EQ(rd_fpl_0.nb_fpldesc, 2);
}

// Trailer words of a landed flight: 123456 m flown.
void set_trailer(int status) {
  track_trailer t;
  t.start_hours = 13.0f;
  t.flight_hours = 1.5f;
  t.status = status;
  t.distance_m = 123456.0f;
  t.speed_m_per_h = 82304.0f;
  t.penalty_points = 12.5f;
  const std::string bytes = trailer_bytes(t);
  rd_ftr_h.trl.fill(0);
  std::copy(bytes.begin(), bytes.begin() + static_cast<long>(std::min(bytes.size(), rd_ftr_h.trl.size())),
            rd_ftr_h.trl.begin());
}

TEST(FlightInformation, TrailerLines) {
  const struct {
    int status;
    const char* text;
  } statuses[] = {{3, "Landed"}, {5, "Finished"}, {0, "??????"}, {11, "??????"}, {-7, "??????"}};
  for (const auto& s : statuses) {
    set_trailer(s.status);
    std::ostringstream out;
    write_igc_fpl(out, true);
    const std::vector<std::string> lines = lines_of(out.str());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "LCONFlightInfoRaceID=1");
    // 13.0 hours gives 13:00:00, and a flight time of 1.5 hours gives 01:30:00.
    EXPECT_EQ(lines[1], "LCONFlightInfoStartTime=13:00:00");
    EXPECT_EQ(lines[2], "LCONFlightInfoFlightTime=01:30:00");
    EXPECT_EQ(lines[5], std::string("LCONFlightInfoPlayerStatus=") + s.text);
    // 123456 m gives 123.46 km, and 82304 m/h gives 82.3 km/h.
    EXPECT_EQ(lines[6], "LCONFlightInfoDistanceFlown=123.46 km");
    EXPECT_EQ(lines[7], "LCONFlightInfoAverageSpeed=82.3 km/h");
    EXPECT_EQ(lines[8], "LCONFlightInfoPenaltyPoints=12.5");
    EXPECT_EQ(lines[10], "LCONFYOSTREL" "Interpolation=" + std::string(30, ' '));
  }
}

TEST(FlightInformation, VersionTwoPlanFromTheHeaderBytes) {
  rd_ftr_h.hdr.fill(0);
  // Both helpers copy the value's bytes in native order into the raw header at the given offset.
  auto put_i32 = [](std::size_t off, std::int32_t v) { std::memcpy(rd_ftr_h.hdr.data() + off, &v, 4); };
  auto put_f32 = [](std::size_t off, float v) { std::memcpy(rd_ftr_h.hdr.data() + off, &v, 4); };
  // The version word makes write_igc_fpl take the version-2 path, which reads its values from the
  // header bytes.
  put_i32(3, 2510);
  put_i32(1111, 200); // a count that would reach into the weather and past the header
  put_f32(1115, 38000.0f);
  put_f32(1163, 1499.5f);
  put_f32(1631, 270.0f);
  init_wp();
  rd_ftr_2.nwp = 2;
  rd_fpl_2.landscape = "Demo";
  rd_fpl_2.tpnam[0] = "Home";
  // 219.5 is written rounded, as 220.
  rd_fpl_1.tpz[0] = 219.5f;
  set_trailer(3);
  std::ostringstream out;
  testing::internal::CaptureStdout();
  write_igc_fpl(out, false);
  const std::string trace = testing::internal::GetCapturedStdout();
  const std::vector<std::string> lines = lines_of(out.str());
  EXPECT_EQ(lines[0], "LCONFPL[Version]");
  EXPECT_EQ(lines[1], "LCONFPLCondor version=2510");
  EXPECT_EQ(lines[4], "LCONFPLCount=2");
  // The name is written padded with blanks to its field width.
  EXPECT_EQ(lines[5], "LCONFPLTPName0=Home" + std::string(28, ' '));
  EXPECT_TRUE(has_line(lines, "LCONFPLTPPosZ0=220"));
  // The count of 200 is held to 8, so bases 0 to 7 are written and base 8 is not.
  EXPECT_TRUE(has_line(lines, "LCONFPLPZCount=8"));
  EXPECT_TRUE(has_line(lines, "LCONFPLPZPos0X0=38000"));
  EXPECT_TRUE(has_line(lines, "LCONFPLPZBase0=1500"));
  EXPECT_TRUE(has_line(lines, "LCONFPLPZBase7=0"));
  EXPECT_FALSE(has_line(lines, "LCONFPLPZBase8=0"));
  EXPECT_TRUE(has_line(lines, "LCONFPLWindDir=270"));
  EXPECT_EQ(lines.back(), "LCONFYOSTREL" "Interpolation=" + std::string(30, ' '));
  // The capping is reported on the console trace, not in the output.
  EXPECT_NE(trace.find("PZCount 200 held to 8"), std::string::npos);
}

} // namespace
