/*
 * Exercises read_cup and rech_cup on small waypoint files written to a scratch folder. Each test
 * builds a file, reads it through the read helper into a cup_read, then checks the parallel
 * waypoint arrays, the counts and the captured log. Waypoints fill the arrays from index 1 upward,
 * so the first kept line is at index 1. The task-section tests read the global rd_cup_0, rd_cup_1
 * and rd_cup_2 records, which each read overwrites, so every check follows the read that filled
 * it. Landing mode (qlnd true) drops non-landable styles and returns at the task section.
 */
#include "simulator/waypoints.h"

#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// One waypoint per feature, looked up by name in the tests below.
const char* const cup_fixture =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc\r\n"
    "\"version=\",\"2\"\r\n"
    "a line without a comma\r\n"
    "\"Alpha, the first\",ALPHA,IT,4530.000N,00730.000E,500m,4,90,800m,30m,123.500,\"Grass, nice {td}\"\r\n"
    "\"Bravo\",BRAVO,IT,4531.000N,730.123E,300m,3,,,,,\"no leading zeros\"\r\n"
    "\"Charlie\",CHARLIE,IT,4532.000N,00732.000E,1640ft,3,xx,400m,,,\"Field {}\"\r\n"
    "\"Delta\",DELTA,IT,4533.000S,00733.000W,200m,1,,,,,\"Tower\"\r\n"
    "\"Echo\",ECHO,IT,4534.000N,00734.000E,250m,4,,1200ft,,,\"Club {D}\"\r\n"
    "\"Foxtrot\",FOX,IT,4535.000N,00735.000E,,3,,,,,\"no elevation\"\r\n"
    "\"Golf\",GOLF,IT,4536.000N,00736.000E,10m,x,,,,,\"bad style\"\r\n"
    "\"Hotel\",HOTEL,IT,4537.000N,00737.000E,10m,5,,,,abc,\"bad frequency\"\r\n";

// Holds one read's results: the arrays with room for 20, and the count and I/O status set by
// read_cup. Both start at -1, so a call that never sets them shows up. It also keeps the captured
// run log.
struct cup_read {
  waypoint_arrays wp{20};
  int nb = -1, ios = -1;
  std::string out;
};

// Writes text as x.cup in a fresh scratch folder and reads it with the quiet flag set, keeping the
// log. maxapt is the capacity handed to read_cup. Any message box raised during the read fails the
// test.
void read(const std::string& text, bool qlnd, cup_read& r, int maxapt = 15000) {
  testkit::ScratchFolder dir;
  const auto file = dir.write("x.cup", text);
  message_capture messages;
  read_cup(file, maxapt, r.wp, r.nb, qlnd, false, true, r.ios);
  r.out = messages.run_log();
  EXPECT_TRUE(messages.boxes().empty()); // quiet: the log only
}

// Restarting one character past each hit also counts overlapping matches, e.g. "aa" in "aaa" gives
// 2.
int count(const std::string& s, const std::string& what) {
  int n = 0;
  for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// Of the fixture's lines after the header, the version line and the comma-less line are passed
// over without a word. Bravo (longitude without leading zeros) and Golf (style x) are dropped with
// a message, and Delta (style 1) silently. That leaves Alpha, Charlie, Echo, Foxtrot and Hotel at
// indexes 1 to 5.
TEST(WaypointFile, LandingModeKeepsLandableFieldsWithTheirDifficulty) {
  cup_read r;
  read(cup_fixture, true, r);
  EXPECT_EQ(r.ios, 0);
  ASSERT_EQ(r.nb, 5);
  // Alpha: quoted commas, the width column skipped, {td} read in capitals.
  EXPECT_EQ(r.wp.wp_name[1], "Alpha, the first");
  EXPECT_EQ(r.wp.wp_cod[1], "ALPHA");
  EXPECT_EQ(r.wp.wp_dsc[1], "Grass, nice {td}");
  // Coordinates are degrees then minutes: 4530.000N is 45 + 30/60 = 45.5, and 00730.000E is 7 +
  // 30/60 = 7.5.
  EXPECT_NEAR(r.wp.lat[1], 45.5f, 1e-6f);
  EXPECT_NEAR(r.wp.lon[1], 7.5f, 1e-6f);
  EXPECT_EQ(r.wp.elev[1], 500);
  // The file's style 4 stays in the units and the difficulty goes in the thousands: 4 + 4 * 1000 =
  // 4004 for {td}.
  EXPECT_EQ(r.wp.sty[1], 4004);
  EXPECT_EQ(r.wp.rwd[1], 90.0f);
  EXPECT_EQ(r.wp.rwl[1], 800.0f);
  EXPECT_EQ(r.wp.frq[1], 123.5f);
  // Charlie: 1640 ft is 499.87 m, stored 500; {} is no code; its unreadable
  // runway direction is dropped with a message, the line kept.
  EXPECT_EQ(r.wp.wp_name[2], "Charlie");
  EXPECT_EQ(r.wp.elev[2], 500);
  EXPECT_EQ(r.wp.sty[2], 3);
  EXPECT_EQ(r.wp.rwd[2], cup_value_unknown);
  // Echo: style 4, difficulty 3; empty values are unknown without a message.
  EXPECT_EQ(r.wp.wp_name[3], "Echo");
  EXPECT_EQ(r.wp.sty[3], 3004);
  EXPECT_EQ(r.wp.rwd[3], cup_value_unknown);
  // 1200 ft times 0.3048 is 365.76 m; lengths keep their fraction, while elevations are whole
  // metres.
  EXPECT_NEAR(r.wp.rwl[3], 365.76f, 1e-3f);
  EXPECT_EQ(r.wp.frq[3], cup_value_unknown);
  // Foxtrot: no elevation, kept; the terrain's elevation stands in for it.
  EXPECT_EQ(r.wp.wp_name[4], "Foxtrot");
  EXPECT_EQ(r.wp.elev[4], cup_elevation_unknown);
  EXPECT_EQ(r.wp.sty[4], 3);
  EXPECT_EQ(r.wp.wp_name[5], "Hotel");
  EXPECT_EQ(r.wp.frq[5], cup_value_unknown);

  // Each log entry gives the file path, then the waypoint name, the field and its text, then
  // whether the whole line or only the value was dropped.
  EXPECT_NE(r.out.find("/x.cup\nBravo Longitude : 730.123E\nLine ignored"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nCharlie Runway direction : xx\nValue ignored"), std::string::npos);
  EXPECT_EQ(count(r.out, "x.cup: 1 waypoint(s) without elevation, the terrain's is used (first: Foxtrot)"), 1)
      << r.out;
  EXPECT_NE(r.out.find("\nGolf Style : x\nLine ignored"), std::string::npos);
  EXPECT_NE(r.out.find("\nHotel Frequency : abc\nValue ignored"), std::string::npos);
  // Exactly two lines and two values are reported: Bravo, Golf, Charlie's direction and Hotel's
  // frequency. Empty values and the two non-waypoint lines add nothing.
  EXPECT_EQ(count(r.out, "Line ignored"), 2);
  EXPECT_EQ(count(r.out, "Value ignored"), 2);
  EXPECT_EQ(r.out.find("Delta"), std::string::npos); // not landable: skipped without a word
}

// Without landing mode Delta is kept, so six waypoints load and Delta takes index 3. Alpha's style
// stays 4, without the thousands for {td}.
TEST(WaypointFile, AllWaypointsKeepTheirStyleAndHemispheres) {
  cup_read r;
  read(cup_fixture, false, r);
  ASSERT_EQ(r.nb, 6);
  EXPECT_EQ(r.wp.sty[1], 4);
  EXPECT_EQ(r.wp.wp_name[3], "Delta");
  EXPECT_EQ(r.wp.sty[3], 1);
  // S and W make the values negative: 45 + 33/60 = 45.55 becomes -45.55, and 7 + 33/60 becomes
  // -7.55.
  EXPECT_NEAR(r.wp.lat[3], -45.55f, 1e-5f);
  EXPECT_NEAR(r.wp.lon[3], -7.55f, 1e-5f);
}

TEST(WaypointFile, CapacityEndsTheReadingOnce) {
  cup_read r;
  // With a capacity of 2 the read ends after Alpha and Charlie and logs the limit once. ios stays
  // 0, so reaching the capacity is not an I/O failure.
  read(cup_fixture, true, r, 2);
  EXPECT_EQ(r.nb, 2);
  EXPECT_EQ(r.ios, 0);
  EXPECT_EQ(count(r.out, "x.cup\nMax number of waypoints reached: 2"), 1) << r.out;
  EXPECT_EQ(r.out.find("Golf"), std::string::npos); // reading ended before it

  // Arrays of one entry hold the read to one waypoint, even with the default capacity of 15000.
  cup_read small; // arrays smaller than the capacity asked for
  small.wp = waypoint_arrays(1);
  read(cup_fixture, true, small);
  EXPECT_EQ(small.nb, 1);
}

TEST(WaypointFile, HeaderOnlyAndMissingFiles) {
  cup_read r;
  read("name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\n", true, r);
  EXPECT_EQ(r.nb, 0);
  EXPECT_EQ(r.ios, 0);

  waypoint_arrays wp(5);
  int nb = -1, ios = 0;
  message_capture messages;
  // A path that does not exist leaves nb at 0 and ios positive, and raises no box even with the
  // quiet flag off.
  read_cup("C:\\nonexistent\\x.cup", 15000, wp, nb, true, false, false, ios);
  EXPECT_EQ(nb, 0);
  EXPECT_GT(ios, 0);
  EXPECT_TRUE(messages.boxes().empty()); // no box for a missing file
}

TEST(WaypointFile, ProblemsShowOneBoxPerFileUnlessQuiet) {
  testkit::ScratchFolder dir;
  // Both lines have an unreadable longitude, one with a slash and one without leading zeros, so
  // the count in the box is 2.
  const auto file = dir.write("x.cup", "h\n\"Col/Pass\",C,IT,4530.000N,007/30.000E,1m,3,,,,\n"
                                      "\"Bad\",B,IT,4530.000N,730.000E,1m,3,,,,\n");
  waypoint_arrays wp(5);
  int nb = -1, ios = -1;
  message_capture messages;
  // With the quiet flag off, one box titled read_cup sums up the whole file.
  read_cup(file, 15000, wp, nb, true, false, false, ios);
  auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "read_cup");
  // The first problem and the count; slashes shown as they are, not as line breaks.
  EXPECT_NE(boxes[0].text.find("Col/Pass Longitude : 007/30.000E\nLine ignored\n2 lines or values ignored"),
            std::string::npos) << boxes[0].text;
  EXPECT_EQ(messages.logged("Col/Pass Longitude : 007/30.000E\nLine ignored"), 1);
  EXPECT_EQ(messages.logged("Bad Longitude : 730.000E\nLine ignored"), 1);

  // A foreign file: thousands of bad lines, still one box; every line logged.
  std::string foreign = "h\n";
  // Each line gives decimal degrees where degree-minute latitude is expected, so all 3000 lines
  // are dropped.
  for (int i = 0; i < 3000; ++i) foreign += "\"W" + std::to_string(i) + "\",W,IT,45.5,7.5,1m,3,,,,\n";
  const auto big = dir.write("foreign.cup", foreign);
  read_cup(big, 15000, wp, nb, true, false, false, ios);
  boxes = messages.boxes();
  // The box count rises by one for this file, not one per bad line.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].text.find("W0 Latitude : 45.5\nLine ignored\n3000 lines or values ignored"),
            std::string::npos) << boxes[1].text;
  EXPECT_EQ(messages.logged("Latitude : 45.5\nLine ignored"), 3000);
  EXPECT_EQ(nb, 0);
}

// Each case is one line under a header with userdata and pics columns, read in landing mode. It
// must load as exactly one waypoint, with no ignored line or value.
TEST(WaypointFile, FieldsAsRealFilesWriteThem) {
  const char* const head = "name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc,userdata,pics\n";
  const struct {
    const char* line;
    const char* name;
    int elev;
    float rwl;
    const char* dsc;
    int sty;
  } cases[] = {
      // An inch mark inside a quoted description does not end it.
      {"\"Mast\",M,IT,4530.000N,00730.000E,500m,4,,,,,\"Pole 10\" high, beware {M}\",,",
       "Mast", 500, cup_value_unknown, "Pole 10\" high, beware {M}", 2004},
      {"\"Inch\",I,IT,4530.000N,00730.000E,500m,4,,,,,\"Ends in 6\"\"",
       "Inch", 500, cup_value_unknown, "Ends in 6\"", 4},
      // A doubled quote stands for one; blanks may follow the closing quote.
      {"\"Hangar \"\"B\"\"\" ,H,IT,4530.000N,00730.000E,500m,4,,,,,\"\"", "Hangar \"B\"", 500,
       cup_value_unknown, "", 4},
      // Units in either case.
      {"\"Upper\",U,IT,4530.000N,00730.000E,488.0M,5,090,0.5NM,20M,\"123.500\",\"Paved\"", "Upper", 488,
       926.0f, "Paved", 5},
      {"\"Feet\",F,IT,4530.000N,00730.000E,1640FT,2,,1200Ft,,,", "Feet", 500, 365.76f, "", 2},
      // A quote never closed: the field runs to the line's end.
      {"\"Open\",O,IT,4530.000N,00730.000E,10m,3,,,,,\"no end, at all", "Open", 10, cup_value_unknown,
       "no end, at all", 3},
  };
  // The cases' numbers follow from the units: 0.5NM is half of 1852 m, 926 m; 1640FT rounds from
  // 499.87 m to 500; {M} gives a style of 2004.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    cup_read r;
    read(std::string(head) + c.line + "\r\n", true, r);
    ASSERT_EQ(r.nb, 1) << r.out;
    EXPECT_EQ(r.wp.wp_name[1], c.name);
    EXPECT_EQ(r.wp.elev[1], c.elev);
    EXPECT_NEAR(r.wp.rwl[1], c.rwl, 1e-3f);
    EXPECT_EQ(r.wp.wp_dsc[1], c.dsc);
    EXPECT_EQ(r.wp.sty[1], c.sty);
    EXPECT_EQ(count(r.out, "ignored"), 0) << r.out;
  }
}

// The task keys are matched in any case: OBSZONE, obszone, r1, R2, LINE and maxalt are all taken,
// and 1NM reads as 1852 m.
TEST(WaypointFile, TaskOptionKeysInAnyCase) {
  cup_read r;
  read("h\n\"Home\",HOME,IT,4530.000N,00730.000E,200m,5,,,,\"\"\n"
       "\"Turn\",TURN,IT,4540.000N,00740.000E,900m,1,,,,\"\"\n"
       "-----Related Tasks-----\n\"T\",\"Home\",\"Home\",\"Turn\",\"Home\"\n"
       "OPTIONS,NoStart=10:00:00\n"
       "OBSZONE=0,r1=500M,a1=180,LINE=1\n"
       "obszone=1,R2=1NM,maxalt=1500m\n",
       false, r);
  // Of the names Home, Home, Turn, Home after the task's description, the first is not a point, so
  // three points are counted.
  ASSERT_EQ(rd_cup_0.nb_cup, 3);
  EXPECT_EQ(rd_cup_1.cuprad[1][1], 500.0f);
  EXPECT_EQ(rd_cup_1.cupang[1][1], 180.0f);
  EXPECT_TRUE(rd_cup_1.cupline[1]);
  EXPECT_NEAR(rd_cup_1.cuprad[2][2], 1852.0f, 1e-3f);
  EXPECT_EQ(rd_cup_1.cupmxa[2], 1500.0f);
  EXPECT_EQ(count(r.out, "ObsZone undefined"), 0) << r.out;
}

const char* const task_file =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\n"
    "\"Home\",HOME,IT,4530.000N,00730.000E,200m,5,,,,\"\"\n"
    "\"Turn\",TURN,IT,4540.000N,00740.000E,900m,1,,,,\"\"\n"
    "-----Related Tasks-----\n"
    "\"Demo task\",\"Home\",\"???\",\"Turn\",\"Home\"\n"
    "Options,NoStart=10:00:00,TaskTime=03:00:00\n"
    "ObsZone=0,Style=2,R1=500m,A1=180,Line=1\n"
    "ObsZone=1,R1=3000m,R2=1nm,A1=45,A2=x,MaxAlt=1500m\n"
    "ObsZone=x,R1=100m\n"
    "ObsZone=-5,A1=10\n"
    "\"Second task\",\"Turn\"\n"
    "ObsZone=0,R1=99m\n";

TEST(WaypointFile, TaskSectionFillsTheTaskRecords) {
  cup_read r;
  read(task_file, false, r);
  EXPECT_EQ(r.ios, 0);
  ASSERT_EQ(r.nb, 2);
  EXPECT_EQ(rd_cup_2.cupdesc, "Demo task");
  ASSERT_EQ(rd_cup_0.nb_cup, 3);
  EXPECT_EQ(rd_cup_2.cupnam[1], "???");
  EXPECT_EQ(rd_cup_1.cuplat[1], 0.0f); // the placeholder has no coordinates
  // Point 2 is Turn: 4540.000N is 45 + 40/60 degrees. Its 900 m goes to cupalt, and Home's style 5
  // goes to point 3.
  EXPECT_NEAR(rd_cup_1.cuplat[2], 45.0f + 40.0f / 60.0f, 1e-5f);
  EXPECT_EQ(rd_cup_1.cupalt[2], 900.0f);
  EXPECT_EQ(rd_cup_1.cupsty[3], 5);
  // ObsZone n is point n + 1.
  EXPECT_EQ(rd_cup_1.cuprad[1][1], 500.0f);
  EXPECT_EQ(rd_cup_1.cupang[1][1], 180.0f);
  EXPECT_TRUE(rd_cup_1.cupline[1]);
  EXPECT_EQ(rd_cup_1.cuprad[2][1], 3000.0f);
  EXPECT_NEAR(rd_cup_1.cuprad[2][2], 1852.0f, 1e-3f);
  EXPECT_EQ(rd_cup_1.cupang[2][1], 45.0f);
  EXPECT_EQ(rd_cup_1.cupang[2][2], 0.0f); // an angle that does not read is ignored
  EXPECT_EQ(rd_cup_1.cupmxa[2], 1500.0f);
  // An unreadable or negative ObsZone selects nothing: later keys are reported.
  EXPECT_EQ(count(r.out, "ObsZone undefined R1"), 1) << r.out;
  EXPECT_EQ(count(r.out, "ObsZone undefined A1"), 1);
  // R1=100m under ObsZone=x is not stored in point 0.
  EXPECT_EQ(rd_cup_1.cuprad[0][1], 0.0f);
  EXPECT_NE(rd_cup_1.cuprad[1][1], 99.0f); // the second task is not read
}

// A name missing from the waypoints ends the task line: the count is 1, the missing name sits in
// slot 1, and the log names it. Forty points are then held to max_cup_task_point, with a log
// entry; r is reused for the second read.
TEST(WaypointFile, TaskLineStopsAtAnUnknownNameAndAtTheTableSize) {
  cup_read r;
  read("h\n\"Home\",HOME,IT,4530.000N,00730.000E,200m,5,,,,\"\"\n----Related Tasks----\n"
       "\"T\",\"Home\",\"Nowhere\",\"Home\"\n",
       false, r);
  EXPECT_EQ(rd_cup_0.nb_cup, 1);
  EXPECT_EQ(rd_cup_2.cupnam[1], "Nowhere");
  EXPECT_NE(r.out.find("x.cup\nWaypoint not found: Nowhere"), std::string::npos);

  std::string names = "\"T\"";
  for (int i = 0; i < 40; ++i) names += ",\"Home\"";
  read("h\n\"Home\",HOME,IT,4530.000N,00730.000E,200m,5,,,,\"\"\n----Related Tasks----\n" + names + "\n", false,
       r);
  EXPECT_EQ(rd_cup_0.nb_cup, max_cup_task_point);
  EXPECT_NE(r.out.find("more than 31 task points"), std::string::npos);
}

// Landing mode keeps Home only, since Turn is style 1, and returns at the task section. cupdesc
// keeps the value the test put there.
TEST(WaypointFile, LandingModeStopsAtTheTaskSection) {
  cup_read r;
  rd_cup_2.cupdesc = "untouched";
  read(task_file, true, r);
  EXPECT_EQ(r.nb, 1);
  EXPECT_EQ(rd_cup_2.cupdesc, "untouched");
}

// rech_cup looks through names 1 to n for an exact, case-sensitive match, dropping trailing blanks
// from the sought name. It returns the first index found, or 0, so Home gives 1, not 3.
TEST(WaypointFile, RechCupMatchesWholeNamesOnly) {
  const std::vector<std::string> names = {"", "Home", "Turn", "Home"};
  EXPECT_EQ(rech_cup("Home", 3, names), 1);
  EXPECT_EQ(rech_cup("Turn  ", 3, names), 2);
  EXPECT_EQ(rech_cup("home", 3, names), 0);
  // With n of 1 only index 1 is searched, so Turn at index 2 is not found.
  EXPECT_EQ(rech_cup("Turn", 1, names), 0);
  EXPECT_EQ(rech_cup("Home", 99, names), 1); // a count beyond the list is held to it
}

} // namespace
