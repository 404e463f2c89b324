#include "simulator/flight_plan_reader.h"

#include "simulator/condor_install.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/task_geometry.h"
#include "state/task_tables.h"
#include "support/dates.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

const std::string fixtures = std::string(BRELVIN_SOURCE_DIR) + "/tests/simulator/fixtures/";

// A version-3 installation holding the landscape "Fixture" with an airspace
// file of `zones` records, and the messages of one test.
class plan_test : public ::testing::Test {
protected:
  void SetUp() override { install(12); }

  void install(int zones) {
    std::string air;
    for (int i = 0; i < zones; ++i) air += "AC D\r\nAN Zone " + std::to_string(i) + "\r\n";
    folder_.write("Condor3/Landscapes/Fixture/Fixture.air", air);
    inst00 = {};
    inst00.instpath3 = folder_.at("Condor3");
  }

  void read_file(const std::string& name, bool replace = true) {
    std::ifstream in(fixtures + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    read_fpl(in, name, replace, true, false, lines, status);
  }

  void read_text(const std::string& text, bool replace = true) {
    std::istringstream in(text);
    read_fpl(in, "inline", replace, false, false, lines, status);
  }

  testkit::ScratchFolder folder_;
  message_capture messages;
  int lines = -1, status = 99;
};

TEST_F(plan_test, Version3PlanFillsEveryRecord) {
  rd_fpl_1.tpdist.fill(0.0f);
  read_file("plan_v3.fpl");
  EXPECT_EQ(status, fpl_stopped); // at the blank line after the description
  EXPECT_TRUE(messages.boxes().empty());

  EXPECT_EQ(rd_fpl_0.fpl_vers, 3);
  EXPECT_EQ(inst00.cndrvers, 3);
  EXPECT_EQ(rd_fpl_0.nb_as_zones, 12);
  EXPECT_EQ(rd_fpl_2.landscape, "Fixture");
  EXPECT_EQ(rd_fpl_2.fpl_000, "plan_v3.fpl");
  ASSERT_EQ(rd_fpl_0.nb_wp, 4);
  const rd_fpl_1_t& t = rd_fpl_1;
  // The name reaches the side bar and the profile title as the simulator wrote it.
  EXPECT_EQ(rd_fpl_2.tpnam[2], "<Cross> & Co");
  def_wp_n();
  EXPECT_EQ(WP_nam[2], "<Cross> & Co");
  EXPECT_FLOAT_EQ(t.tpz[0], 412.6f);
  EXPECT_EQ(t.tpair[0], 1);
  EXPECT_EQ(t.tprad[1], 500); // 499.5 made whole
  EXPECT_EQ(t.tpang[1], 180);
  EXPECT_EQ(t.tpsecdir[1], 2);
  EXPECT_EQ(t.tpsec[2], tpsec_window);
  EXPECT_EQ(t.tpazi[2], 90.0f); // 1.5708 rad
  EXPECT_EQ(t.tpalt[2], 1200.0f);
  EXPECT_EQ(t.tpwid[2], 1000.0f);
  EXPECT_EQ(t.tphei[2], 400.0f);
  EXPECT_EQ(t.tpang[3], 360);

  EXPECT_EQ(rd_fpl_0.nb_pz, 2);
  EXPECT_EQ(t.pzp[1][0][0], 1000.0f);
  EXPECT_EQ(t.pzp[2][0][0], 2000.0f);
  EXPECT_EQ(t.pzp[1][2][0], 3000.0f);
  EXPECT_EQ(t.pzp[2][3][1], 6000.0f);
  EXPECT_EQ(t.pza[2][0], 1500.0f);
  EXPECT_EQ(t.pza[3][1], 1.5f);
  EXPECT_EQ(t.pza[1][1], 500.0f);
  for (int n = 0; n <= cmaxdisabledairspaceblockscount; ++n)
    EXPECT_EQ(rd_fpl_5.qas_disa[static_cast<std::size_t>(n)], n == 3 || n == 17 || n == 250) << n;
  EXPECT_EQ(rd_fpl_0.last_dis_as, 250);

  EXPECT_EQ(rd_fpl_wz2.wzcount, 3);
  EXPECT_TRUE(rd_fpl_wz2.randomizeweatheroneachflight);
  EXPECT_EQ(rd_fpl_2.wznam[0], "Default");
  EXPECT_EQ(rd_fpl_2.wznam[2], "North");
  EXPECT_EQ(rd_fpl_wz1.winddir[0], 270.0f);
  EXPECT_FLOAT_EQ(rd_fpl_wz1.thermalstemp[0], 293.15f);
  EXPECT_EQ(rd_fpl_wz1.thermalsinversionheight[0], 2000.0f);
  EXPECT_EQ(rd_fpl_wz2.thermalsstrength[0], 3);
  EXPECT_EQ(rd_fpl_4.pressure, 101325.0f);
  EXPECT_EQ(rd_fpl_wz2.pointcount[1], 3);
  EXPECT_EQ(rd_fpl_1.wzp[1][1][1], 5000.0f);
  EXPECT_EQ(rd_fpl_1.wzp[2][1][1], 1200.0f);
  EXPECT_EQ(rd_fpl_wz1.movespeed[1], 2.0f);
  EXPECT_EQ(rd_fpl_wz1.windspeed[1], 8.0f);
  EXPECT_EQ(rd_fpl_1.wzp[1][2][2], 7000.0f);
  EXPECT_EQ(rd_fpl_wz2.thermalsoverdevelopment[2], 0.5f);
  EXPECT_EQ(rd_fpl_wz2.highcloudscoverage[2], 2);

  EXPECT_EQ(ggg001.glider, "Fixture 15m");
  EXPECT_EQ(ggg001.glclass, "Standard");
  EXPECT_EQ(gggmas.fmass, 10.0f);
  EXPECT_EQ(ggg002.cgbias, 1.5f);
  EXPECT_EQ(ggg002.glseat, 2);
  EXPECT_TRUE(ggg002.qbugwipers);

  EXPECT_EQ(rd_fpl_6.taskdate, 45123);
  EXPECT_EQ(rd_fpl_4.jdate, 2460142); // 16 July 2023
  EXPECT_EQ(rd_fpl_6.starttime, 13.5f);
  EXPECT_TRUE(rd_fpl_6.qaat);
  EXPECT_EQ(rd_fpl_6.aattime, 2.5f);
  EXPECT_TRUE(rd_fpl_6.allowpda);
  EXPECT_EQ(rd_fpl_6.maxstartgroundspeed, 170);
  EXPECT_EQ(rd_fpl_6.starttype, 1);
  EXPECT_EQ(rd_fpl_6.ropelength, 40.0f);
  EXPECT_EQ(rd_fpl_6.maxteams, 0); // after the description: not read

  ASSERT_EQ(rd_fpl_0.nb_fpldesc, 3);
  EXPECT_EQ(rd_fpl_2.fpldesc[1], "First line of the description");
  EXPECT_EQ(rd_fpl_2.fpldesc[2], "second line:  with = signs");
  EXPECT_EQ(rd_fpl_2.fpldesc[3], "third line");

  // Legs: the takeoff leg is kept apart, the finish cylinder is reached at its edge.
  EXPECT_EQ(t.tpdist[1], 2000.0f);
  EXPECT_EQ(t.tpdist[2], 10000.0f);
  EXPECT_EQ(t.tpdist[3], 9500.0f);
  EXPECT_EQ(rd_fpl_4.dist_tot, 19500.0f);
}

TEST_F(plan_test, Version2PlanGetsItsBaseZoneAndKeepsTheTaskOptions) {
  rd_fpl_6.qaat = true;
  rd_fpl_6.aattime = 2.0f;
  rd_fpl_6.maxstartgroundspeed = 150;
  rd_fpl_wz2.wzcount = 5;
  inst00.cndrvers = 0;
  read_file("plan_v2.fpl");
  EXPECT_EQ(status, fpl_end_of_input);
  EXPECT_EQ(rd_fpl_0.fpl_vers, 2);
  EXPECT_EQ(inst00.cndrvers, 0);      // a version-2 landscape looks nothing up
  EXPECT_EQ(rd_fpl_0.nb_as_zones, 0);
  EXPECT_EQ(rd_fpl_wz2.wzcount, 1);
  EXPECT_EQ(rd_fpl_2.wznam[0], "Base");
  EXPECT_EQ(rd_fpl_wz2.pointcount[0], 0);
  EXPECT_EQ(rd_fpl_wz1.winddir[0], 250.0f);
  EXPECT_EQ(rd_fpl_4.pressure, 102000.0f);
  EXPECT_TRUE(rd_fpl_6.qaat);
  EXPECT_EQ(rd_fpl_6.aattime, 2.0f);
  EXPECT_EQ(rd_fpl_6.maxstartgroundspeed, 150);
  EXPECT_EQ(rd_fpl_0.last_dis_as, -1); // no "DisabledAirspaces" line
  EXPECT_EQ(gggmas.wmass, 80.0f);
  // Turnpoint 0 gives no zone: it stays the reset's window of 3000 m and 90 degrees.
  EXPECT_EQ(rd_fpl_1.tpsec[0], tpsec_window);
  EXPECT_EQ(rd_fpl_1.tprad[0], 3000);
  EXPECT_EQ(rd_fpl_1.tpang[0], 90);
  EXPECT_EQ(rd_fpl_1.tpdist[2], 9000.0f);

  // A version-3 plan clears the assigned-area flag unless it sets it.
  read_text("Condor version=3000\n");
  EXPECT_FALSE(rd_fpl_6.qaat);
}

TEST_F(plan_test, PlanEmbeddedInAFlightLogStopsAtTheFlightInfo) {
  rd_fpl_0.fpl_vers = 3; // as the flight-log caller does
  read_file("plan.igc");
  EXPECT_EQ(status, fpl_stopped);
  EXPECT_EQ(lines, 15); // the log's own lines count, the stop line does not
  EXPECT_EQ(rd_fpl_0.nb_wp, 3); // "[Task]" selected through the prefix; the later Count=5 unread
  EXPECT_EQ(rd_fpl_2.tpnam[2], "Finish");
  EXPECT_EQ(rd_fpl_1.tpx[0], 50000.0f);
  EXPECT_EQ(ggg001.glider, "Fixture 15m");
  EXPECT_EQ(rd_fpl_0.nb_as_zones, 12);
}

// Values read one line at a time into the records as they stand.
TEST_F(plan_test, ValueConversions) {
  struct conversion {
    std::string text;
    std::function<void()> set;
    std::function<bool()> holds;
  } cases[] = {
      {"TPAzimuth3=1.5708", [] {}, [] { return rd_fpl_1.tpazi[3] == 90.0f; }},
      {"TPRadius3=499.5", [] {}, [] { return rd_fpl_1.tprad[3] == 500; }},
      {"TPRadius3=-499.5", [] {}, [] { return rd_fpl_1.tprad[3] == -500; }},
      {"TPAltitude3=1e12", [] {}, [] { return rd_fpl_1.tpalt[3] > 2.0e9f; }}, // held to the int range
      {"TPRadius3=wide", [] { rd_fpl_1.tprad[3] = 7; }, [] { return rd_fpl_1.tprad[3] == 7; }},
      {"TPRadius3 : 1200", [] {}, [] { return rd_fpl_1.tprad[3] == 1200; }},
      {"TPPosX3=12 34", [] {}, [] { return rd_fpl_1.tpx[3] == 12.0f; }},
      {"[Weather]\nThermalsTemp=20", [] {}, [] { return rd_fpl_wz1.thermalstemp[0] == 293.15f; }},
      {"[Weather]\nPressure=1013.25", [] {}, [] { return rd_fpl_4.pressure == 101325.0f; }},
      {"TaskDate=2", [] {}, [] { return rd_fpl_4.jdate == jd(1900, 1, 1); }},
      {"TaskDate=2147483647", [] {}, [] { return rd_fpl_4.jdate == 2147483647; }},
      {"[Plane]\nWater=150\nWater=", [] {}, [] { return gggmas.wmass == 150.0f; }},
      {"[Plane]\nFixedMass=", [] { gggmas.fmass = 12.0f; }, [] { return gggmas.fmass == 12.0f; }},
      {"Condor version=2150", [] {}, [] { return rd_fpl_0.fpl_vers == 2; }},
      {"Condor version=3000", [] {}, [] { return rd_fpl_0.fpl_vers == 3; }},
      {"Count=5", [] { rd_fpl_0.nb_wp = 2; }, [] { return rd_fpl_0.nb_wp == 2; }}, // outside [Task]
      {"[Task]\n[GameOptions]\nCount=5", [] {}, [] { return rd_fpl_0.nb_wp == 5; }}, // not a header
      {"AllowSmoke=y", [] {}, [] { return rd_fpl_6.allowsmoke; }},
      {"AllowSmoke=0", [] {}, [] { return !rd_fpl_6.allowsmoke; }},
      {"[Plane]\nName=A glider name longer than thirty-two characters",
       [] {}, [] { return ggg001.glider == "A glider name longer than thirty"; }},
      {"tpname3=lower", [] { rd_fpl_2.tpnam[3] = "x"; }, [] { return rd_fpl_2.tpnam[3] == "x"; }},
      {"DisabledAirspaces=", [] { rd_fpl_0.last_dis_as = -1; }, [] { return rd_fpl_0.last_dis_as == 0; }},
      {"[WeatherZone2]\nWindSpeed=3\n[WeatherZone]\nWindDir=10",
       [] {}, [] { return rd_fpl_wz1.windspeed[2] == 3.0f && rd_fpl_wz1.winddir[2] == 10.0f; }},
      {"[WeatherZone1]\nPolygon4X2=9\nName=Moved", [] {},
       [] { return rd_fpl_1.wzp[1][4][2] == 9.0f && rd_fpl_2.wznam[2] == "Moved"; }},
      // A value with no number in it (a null value or a slash) changes nothing.
      {"Condor version=,", [] {}, [] { return rd_fpl_0.fpl_vers == 3; }},
      {"TPRadius3=/", [] { rd_fpl_1.tprad[3] = 7; }, [] { return rd_fpl_1.tprad[3] == 7; }},
      {"TPAzimuth3= ,1", [] { rd_fpl_1.tpazi[3] = 45.0f; }, [] { return rd_fpl_1.tpazi[3] == 45.0f; }},
      {"[Weather]\nThermalsTemp=,\nPressure=/", [] { rd_fpl_wz1.thermalstemp[0] = 280.0f; rd_fpl_4.pressure = 99000.0f; },
       [] { return rd_fpl_wz1.thermalstemp[0] == 280.0f && rd_fpl_4.pressure == 99000.0f; }},
      {"[Weather]\nPolygon1X=,", [] { rd_fpl_1.wzp[1][1][0] = 4.0f; }, [] { return rd_fpl_1.wzp[1][1][0] == 4.0f; }},
      {"DisabledAirspaces=5,/", [] { rd_fpl_5.qas_disa[0] = false; },
       [] { return rd_fpl_0.last_dis_as == 5 && !rd_fpl_5.qas_disa[0]; }},
  };
  for (const conversion& c : cases) {
    rd_fpl_0.fpl_vers = 3;
    c.set();
    read_text(c.text, false);
    EXPECT_TRUE(c.holds()) << c.text;
  }
  EXPECT_EQ(messages.logged("out of range"), 0);
}

// Weather values and heights beyond any plan's are refused line by line with
// a log line and keep what they had: they once overflowed on the way to the
// cloud base, the engine height and the display's feet (ThermalsTemp=1e9,
// TPPosZ0=2147483500 each stopped the sanitizer build's map). The bounds
// themselves are taken.
TEST_F(plan_test, WeatherValuesAndHeightsBeyondAnyPlanAreRefused) {
  const struct {
    const char* text;
    float* member;
    const char* refused; // the log line's subject; nullptr: taken
    float taken;
  } cases[] = {
      {"[Weather]\nThermalsTemp=1e9", &rd_fpl_wz1.thermalstemp[0], "thermal temperature", 0},
      {"[Weather]\nThermalsTemp=-100.5", &rd_fpl_wz1.thermalstemp[0], "thermal temperature", 0},
      {"[Weather]\nThermalsTemp=100", &rd_fpl_wz1.thermalstemp[0], nullptr, 373.15f},
      {"[Weather]\nThermalsDew=-1e9", &rd_fpl_wz1.thermalsdew[0], "dew point", 0},
      {"[WeatherZone3]\nThermalsDew=-100", &rd_fpl_wz1.thermalsdew[3], nullptr, -100.0f},
      {"[Weather]\nThermalsInversionheight=2147483647", &rd_fpl_wz1.thermalsinversionheight[0], "inversion height", 0},
      {"[Weather]\nThermalsInversionheight=100000", &rd_fpl_wz1.thermalsinversionheight[0], nullptr, 100000.0f},
      {"TPPosZ0=2147483500", &rd_fpl_1.tpz[0], "turnpoint height", 0},
      {"TPPosZ4=-3e38", &rd_fpl_1.tpz[4], "turnpoint height", 0},
      {"TPPosZ0=-100000", &rd_fpl_1.tpz[0], nullptr, -100000.0f},
  };
  for (const auto& c : cases) {
    rd_fpl_0.fpl_vers = 3;
    *c.member = 7.0f;
    const std::string line = std::string(c.refused ? c.refused : "any value") + " out of range, line ignored";
    const int logged = messages.logged("out of range"), named = messages.logged(line);
    read_text(c.text, false);
    EXPECT_EQ(*c.member, c.refused ? 7.0f : c.taken) << c.text;
    EXPECT_EQ(messages.logged("out of range"), logged + (c.refused ? 1 : 0)) << c.text;
    EXPECT_EQ(messages.logged(line), named + (c.refused ? 1 : 0)) << c.text;
  }
  rd_fpl_6.startheight = 7;
  read_text("StartHeight=2147483647", false);
  EXPECT_EQ(rd_fpl_6.startheight, 7);
  EXPECT_EQ(messages.logged("start height out of range"), 1);
  read_text("StartHeight=100000", false);
  EXPECT_EQ(rd_fpl_6.startheight, 100000);
}

TEST_F(plan_test, PlansBelowVersion3ReadAsVersion2AndNeverKeepThePreviousZones) {
  const struct {
    const char* version;
    int fpl_vers, wzcount;
  } cases[] = {
      {"1150", 2, 1}, // the simulator's first generation
      {"0", 2, 1},
      {"2150", 2, 1},
      {"3000", 3, 0}, // a version-3 plan without a count has no zones
      {"3100", 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    read_text("Condor version=3000\n[Weather]\nWZCount=7\n[WeatherZone0]\nName=Old\n");
    ASSERT_EQ(rd_fpl_wz2.wzcount, 7);
    read_text(std::string("[Version]\nCondor version=") + c.version +
              "\n[Task]\nCount=2\n[Weather]\nWindDir=120\n");
    EXPECT_EQ(rd_fpl_0.fpl_vers, c.fpl_vers);
    EXPECT_EQ(rd_fpl_wz2.wzcount, c.wzcount);
    if (c.fpl_vers == 2) {
      EXPECT_EQ(rd_fpl_2.wznam[0], "Base");
      EXPECT_EQ(rd_fpl_wz1.winddir[0], 120.0f); // the weather lands in zone 0
    }
  }
}

TEST_F(plan_test, VersionAndLineCounting) {
  rd_fpl_0.fpl_vers = 3;
  read_text("\n  \n[Task]\n\nCount=3\n");
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(status, fpl_end_of_input);
  EXPECT_EQ(rd_fpl_0.fpl_vers, 3); // no version line: the previous plan's
  EXPECT_EQ(rd_fpl_0.last_dis_as, -1);
}

// Keys and counts outside the tables are dropped with a log line; under the
// sanitizer build any store outside a table fails the test.
TEST_F(plan_test, OutOfRangeKeysAreIgnored) {
  struct bad_key {
    std::string text;
    int logged;
  } cases[] = {
      {"TPName31=Beyond", 1},
      {"TPPosX-1=5", 1},
      {"TPRadius2147483648=5", 1},
      {"TPName,=Nameless", 1}, // no index: not turnpoint 0
      {"PZPos4X0=1", 1},
      {"PZPos0Y11=1", 1},
      {"PZPos0X=1", 1},     // no zone
      {"PZPos0Z1=1", 0},    // neither X nor Y: ignored silently
      {"PZBase11=1\nPZTop-1=1\nPZPenaltyTimeFactor12=1", 3},
      {"[WeatherZone17]\nName=Bad\nWindSpeed=9\nPolygon0X=1\n[WeatherZone16]\nName=Last", 1},
      {"[WeatherZone-1]\nThermalsTemp=40", 1},
      {"[Weather]\nPolygon17X=1\nPolygon0X17=1\nPolygon-1Y=1", 3},
      {"DisabledAirspaces=8193,-1,5", 2},
      {"[Task]\nCount=-3", 1},
      {"PZCount=12", 1},
      {"[Weather]\nWZCount=18\nPointCount=17\nPointCount=-2", 3},
  };
  for (const bad_key& c : cases) {
    rd_fpl_0.fpl_vers = 3;
    const int before = messages.logged("Flight plan:");
    read_text(c.text);
    EXPECT_EQ(messages.logged("Flight plan:") - before, c.logged) << c.text;
  }
  // What the last reading of each kind kept.
  EXPECT_EQ(rd_fpl_0.nb_pz, 0);  // reset by the last plan
  EXPECT_EQ(rd_fpl_wz2.wzcount, wz_count);
  EXPECT_EQ(rd_fpl_wz2.pointcount[0], 0);

  read_text("[WeatherZone17]\nName=Bad\n[WeatherZone16]\nName=Last");
  EXPECT_EQ(rd_fpl_2.wznam[16], "Last");
  EXPECT_EQ(rd_fpl_2.wznam[0], "");
  read_text("[WeatherZone17]\nWindSpeed=9\n[GameOptions]\nTaskDate=2\nPressure=900");
  EXPECT_EQ(rd_fpl_4.jdate, jd(1900, 1, 1)); // the options still count
  EXPECT_EQ(rd_fpl_4.pressure, 101325.0f);
  read_text("DisabledAirspaces=8193,8192,-1,5");
  EXPECT_EQ(rd_fpl_0.last_dis_as, 8192);
  read_text("[Task]\nCount=-3");
  EXPECT_EQ(rd_fpl_0.nb_wp, 0);
  read_text("PZCount=12\n[Weather]\nWZCount=18\nPointCount=17");
  EXPECT_EQ(rd_fpl_0.nb_pz, maxpz + 1);
  EXPECT_EQ(rd_fpl_wz2.wzcount, wz_count);
  EXPECT_EQ(rd_fpl_wz2.pointcount[0], maxwzpt);
}

TEST_F(plan_test, DescriptionHoldsSixteenLines) {
  std::string text = "Text=line 1\n";
  for (int i = 2; i <= 18; ++i) text += "line " + std::to_string(i) + "\n";
  read_text(text + "\nMaxTeams=4\n");
  EXPECT_EQ(status, fpl_stopped);
  EXPECT_EQ(rd_fpl_0.nb_fpldesc, 16);
  EXPECT_EQ(rd_fpl_2.fpldesc[16], "line 16");
  EXPECT_EQ(messages.logged("description longer than 16 lines"), 1);
  EXPECT_EQ(rd_fpl_6.maxteams, 0);

  // Embedded: the description ends at an empty prefixed line or the stop line.
  read_text("LCONFPLText=one\nLCONFPLtwo\nLCONFPL\nLCONFPLMaxTeams=4\n");
  EXPECT_EQ(rd_fpl_0.nb_fpldesc, 2);
  EXPECT_EQ(status, fpl_stopped);
  read_text("LCONFPLText=one\nLCONFlightInfo x\nLCONFPLtwo\n");
  EXPECT_EQ(rd_fpl_0.nb_fpldesc, 1);
  EXPECT_EQ(status, fpl_stopped);
  read_text("Text=one\ntwo");
  EXPECT_EQ(rd_fpl_0.nb_fpldesc, 2);
  EXPECT_EQ(status, fpl_end_of_input);
}

std::string list_of(int first, int last) {
  std::string s;
  for (int n = first; n <= last; ++n) s += std::to_string(n) + ",";
  return s;
}

// The list of disabled airspaces may be longer than a line; the line grows at
// "PZCount" by what the landscape's airspace file needs.
TEST_F(plan_test, LongDisabledAirspaceList) {
  const std::string list = list_of(100, 199); // 400 characters
  const std::string plan = "Condor version=3000\nLandscape=Fixture\nPZCount=0\nDisabledAirspaces=" + list +
                           "\nTPName1=" + std::string(200, 'N') + "\n";
  install(100);
  read_text(plan);
  EXPECT_EQ(rd_fpl_0.last_dis_as, 199);
  EXPECT_EQ(rd_fpl_2.tpnam[1], std::string(32, 'N'));

  // Without an airspace file the line keeps its 132 characters; the rest of
  // the plan still reads.
  std::filesystem::remove(folder_.at("Condor3/Landscapes/Fixture/Fixture.air"));
  read_text(plan + "[Weather]\nWindSpeed=6\n[GameOptions]\nStartTime=11\n");
  EXPECT_EQ(messages.boxes().size(), 1u); // the airspace file's own message
  EXPECT_EQ(rd_fpl_0.nb_as_zones, 0);
  EXPECT_EQ(rd_fpl_0.last_dis_as, 127); // "DisabledAirspaces=", 28 items of 4 characters, then a cut "12"
  EXPECT_EQ(rd_fpl_wz1.windspeed[0], 6.0f);
  EXPECT_EQ(rd_fpl_6.starttime, 11.0f);

  // A line of any length costs no more than its buffer.
  read_text("[Task]\nCount=2" + std::string(1 << 20, ' ') + "x\n");
  EXPECT_EQ(rd_fpl_0.nb_wp, 2);
}

TEST_F(plan_test, LandscapeNameIsOneFolder) {
  folder_.write("Condor3/Other.air", "AC D\r\n");
  for (const char* name : {"..\\Other", "../Other", "C:x", ".."}) {
    rd_fpl_0.fpl_vers = 3;
    read_text(std::string("Landscape=") + name + "\n", false);
    EXPECT_EQ(rd_fpl_0.nb_as_zones, 0) << name;
    EXPECT_EQ(rd_fpl_2.landscape, name);
  }
  EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(plan_test, ThirtyOneEntriesAreAccepted) {
  read_text("[Task]\nCount=31\n");
  EXPECT_EQ(rd_fpl_0.nb_wp, 31);
}

TEST_F(plan_test, MoreThanThirtyOneEntriesEndTheProgram) {
  const auto failed = [](int st) { return WIFEXITED(st) && WEXITSTATUS(st) != 0; };
  EXPECT_EXIT(read_text("[Task]\nCount=32\n"), failed, "");
  std::istringstream fr("[Task]\nCount=40\n");
  EXPECT_EXIT(read_fpl(fr, "fr", true, false, true, lines, status), failed, "");
  const std::string texts[] = {"Brelvin does not support more than 30 turnpoints",
                               "Brelvin n'accepte pas plus que 30 points de virage"};
  const auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(boxes[i].title, "Brelvin");
    EXPECT_NE(boxes[i].text.find(texts[i]), std::string::npos) << boxes[i].text;
    EXPECT_EQ(messages.logged(texts[i]), 1); // the fatal line that ends the program
  }
}

// A turnpoint far beyond any landscape once came through: the map showed
// "Task 2828427520.0 km" ("inf km" for 3e38). The live map leaves the task
// out and keeps the rest of the plan; a plan with a recorded flight is refused.
TEST_F(plan_test, TurnpointsFarOutsideAnyLandscapeAreRefused) {
  struct {
    const char* x;
    const char* y;
    bool taken;
    const char* shown; // x in the message, whole metres
  } cases[] = {
      {"1e12", "20000", false, "999999995904"},
      {"3e38", "20000", false, "300000000549775575777803994281145270272"},
      {"20000", "-1e12", false, "20000"},
      {"-3000001", "0", false, "-3000001"},
      {"3000000", "-3000000", true, ""},
      {"120000", "95000", true, ""},
  };
  for (const auto& c : cases) {
    const std::string plan = std::string("Condor version=3000\nLandscape=Fixture\n[Task]\nCount=3\n") +
                             "TPPosX0=1000\nTPPosY0=2000\nTPPosX1=" + c.x + "\nTPPosY1=" + c.y +
                             "\nTPPosX2=1000\nTPPosY2=2000\n[Plane]\nName=Demo 18m\n";
    const std::size_t boxes = messages.boxes().size();
    read_text(plan);
    EXPECT_EQ(rd_fpl_0.nb_wp, c.taken ? 3 : 0) << c.x << " " << c.y;
    EXPECT_EQ(rd_fpl_2.landscape, "Fixture") << "the live map keeps its landscape";
    EXPECT_EQ(ggg001.glider, "Demo 18m");
    if (!c.taken) {
      EXPECT_EQ(rd_fpl_1.tpx[1], 0.0f);
    }
    ASSERT_EQ(messages.boxes().size(), boxes + (c.taken ? 0 : 1)) << c.x << " " << c.y;
    if (!c.taken) {
      EXPECT_NE(messages.boxes().back().text.find("Task left out: turnpoint 1 (" + std::string(c.shown) +
                                                  " m, "),
                std::string::npos)
          << messages.boxes().back().text;
    }

    std::istringstream in(plan);
    read_fpl_refusing(in, "with a flight", true, false, false, lines, status);
    EXPECT_EQ(status, c.taken ? fpl_end_of_input : fpl_refused) << c.x << " " << c.y;
    EXPECT_EQ(rd_fpl_0.nb_wp, c.taken ? 3 : 0);
    if (!c.taken) {
      EXPECT_TRUE(rd_fpl_2.landscape.empty()) << "a refused plan leaves nothing behind";
      EXPECT_NE(messages.boxes().back().text.find("Flight plan refused: turnpoint 1 ("), std::string::npos)
          << messages.boxes().back().text;
    }
  }
}

TEST(TaskDistance, FinishCylinderAndTakeoffLeg) {
  rd_fpl_0.nb_wp = 4;
  rd_fpl_1.tpx = {};
  rd_fpl_1.tpy = {};
  rd_fpl_1.tpang.fill(90);
  rd_fpl_1.tprad.fill(500);
  rd_fpl_1.tpx[1] = 3000.0f;                      // takeoff leg 3000: not counted
  rd_fpl_1.tpx[2] = 3000.0f, rd_fpl_1.tpy[2] = 10000.0f;
  rd_fpl_1.tpx[3] = 13000.0f, rd_fpl_1.tpy[3] = 10000.0f;
  compute_dist();
  EXPECT_EQ(rd_fpl_4.dist_tot, 20000.0f); // a finish sector is reached at its centre
  rd_fpl_1.tpang[3] = 360;
  compute_dist();
  EXPECT_EQ(rd_fpl_1.tpdist[1], 3000.0f);
  EXPECT_EQ(rd_fpl_1.tpdist[3], 9500.0f);
  EXPECT_EQ(rd_fpl_4.dist_tot, 19500.0f);
  rd_fpl_1.tpang[2] = 360; // only the finish is shortened
  compute_dist();
  EXPECT_EQ(rd_fpl_1.tpdist[2], 10000.0f);
}

TEST(TurnpointNames, Escaping) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"<A> & B", "&lt;A&gt; & B"},
      {"plain", "plain"},
      {std::string(79, 'x') + "<", std::string(79, 'x') + "&"},
      {std::string(100, 'y'), std::string(80, 'y')},
  };
  for (const auto& c : cases) {
    std::string s = c.in;
    cleanup_name(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(CloudBase, SpreadOrInversion) {
  rd_fpl_1.tpz[0] = 200.0f;
  rd_fpl_wz1.thermalstemp[0] = 293.15f;
  rd_fpl_wz1.thermalsdew[0] = 8.0f;
  rd_fpl_wz1.thermalsinversionheight[0] = 3000.0f;
  EXPECT_NEAR(get_cloud_base(), 1700.0f, 0.01f);
  rd_fpl_wz1.thermalsinversionheight[0] = 1000.0f;
  EXPECT_NEAR(get_cloud_base(), 1200.0f, 0.01f);
}

} // namespace
