/*
 * Tests the airspace reader by writing airspace text to a scratch file, loading it through
 * load_airspace_text or read_airspace, and checking the display store (AS_Nbzon, AS_Nam, AS_Zon,
 * AS_Pt) against the computing side (as0001, airspace_mod). The helpers in the anonymous namespace
 * build record text from landscape positions in metres. Each test calls reset_airspace_world
 * first, so the boxes and log lines it counts are its own. The cases cover dropped zones, circles,
 * arcs and airways, malformed records, full stores, penalty zones, trace files, and coordinates
 * that read, are corrected or do not read.
 */
#include "airspace/airspace_mod.h"
#include "airspace/airspace_reader.h"
#include "airspace/airspace_texts.h"
#include "airspace/airspace_trace.h"

#include "tests/airspace/airspace_test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A zone of four corners around (x, y), half-side h metres.
std::string square(double x, double y, double h) {
  // Four DP records going round the square; the reader adds the closing point, so each square
  // becomes a 5-point zone, e.g. square(20000, 20000, 1000) spans 19000 to 21000 on both axes.
  return at("DP ", x - h, y - h) + at("DP ", x + h, y - h) + at("DP ", x + h, y + h) + at("DP ", x - h, y + h);
}

// Ten zones, one of each case; record numbers in the comments.
std::string ten_zones() {
  // The trailing comments count class records from 0 as the reader does, and the log lines later
  // quote those numbers. Records 2 (far outside), 3 (disabled by the test), 5 (one point) and 10
  // (no points) are dropped, which leaves eight zones.
  return "* fixture\n"
         "AC D\nAN CIRCLE ONE *AC R\nAL GND\nAH 3000FT\n" + at("V X=", 20000, 20000) + "DC 1\nAH FL99\n"  // 0
         " AC D\n"                                                                              // ignored
         "AC A\nAN AWY\nAL FL75\nAH FL195\nV W=2\n" + at("DY ", 30000, 30000) + at("DY ", 50000, 30000) + // 1
         "AC C\nAN OUTSIDE\n" + square(300000, 30000, 3000) +                                     // 2
         "AC R\nAN DISABLED\n" + square(60000, 50000, 2000) +                                     // 3
         "AC E\nAN EDGE\nAL 1000FT AGL\nAH FL65\n" + square(1000, 12000, 3000) +                   // 4
         "AC P\nAN SINGLE\n" + at("DP ", 70000, 60000) +                                          // 5
         "AC R\nAN ARC\n" + at("V X=", 40000, 50000) + "V D=-\nDA 2,90,0\n" +                     // 6
         "AC G\nAY TMZ\nAN TYPE TMZ\nAL GND\nAH FL50\n" + square(80000, 40000, 1000) +                             // 7
         "AC UNC\nAY D\nAN TYPE D\nAL GND\nAH FL50\n" + square(80000, 50000, 1000) +                               // 8
         "AC GP\nSP 0,2,10,20,30\nAN GLIDERS\n" + square(85000, 20000, 1000) +                    // 9
         "AC Q\nAN EMPTY\n" +                                                                     // 10
         "AC CTR\nAN LAST AWY\nV W=2\n" + at("DY ", 10000, 60000) + at("DY ", 10000, 40000);        // 11
}

// Distance in the display store; mirroring X there does not change distances, so lengths in metres
// can be checked directly.
float dist(int i, int j) { return std::hypot(AS_Pt[i][0] - AS_Pt[j][0], AS_Pt[i][1] - AS_Pt[j][1]); }

// A landscape position in degrees and decimal minutes, "39:29.700 N 119:46.500 W".
std::string decimal_minutes_text(float x, float y) {
  float lat = 0, lon = 0;
  // Converts the landscape position with the test environment's Demo projection.
  xytolatlon(x, y, lat, lon);
  // width zero-pads the degrees, to 2 for latitude and 3 for longitude; the sign only picks the
  // hemisphere letter.
  auto part = [](double deg, int width, char pos, char neg) {
    const double a = std::fabs(deg);
    const int d = static_cast<int>(a);
    char buf[40];
    // %06.3f keeps two minute digits, e.g. -119.775 gives d = 119 and 0.775 * 60 = 46.5, so
    // "119:46.500 W".
    std::snprintf(buf, sizeof buf, "%0*d:%06.3f %c", width, d, (a - d) * 60.0, deg < 0 ? neg : pos);
    return std::string(buf);
  };
  return part(lat, 2, 'N', 'S') + " " + part(lon, 3, 'E', 'W');
}

} // namespace

TEST(AirspaceReader, TenZones) {
  reset_airspace_world();
  // qas_disa is indexed by record number, so this disables record 3, DISABLED.
  rd_fpl_5.qas_disa[3] = true;
  ASSERT_TRUE(load_airspace_text(ten_zones()));

  const char* kept[] = {"CIRCLE ONE", "AWY", "EDGE", "ARC", "TYPE TMZ", "TYPE D", "GLIDERS", "LAST AWY"};
  // The kept records are 0, 1, 4, 6, 7, 8, 9 and 11, in file order.
  ASSERT_EQ(AS_Nbzon, 8);
  EXPECT_EQ(as0001.nb_zon, 8);
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(AS_Nam[k].starts_with(kept[k])) << k << ": " << AS_Nam[k];
  // The long name is "name (class) : floor - ceiling"; 3000 ft is 914.4 m and shows as 914m.
  EXPECT_EQ(AS_Nam[0], "CIRCLE ONE (D) : GND - 914m") << "named before *AC; AH after the points ignored";

  struct Expect {
    int cls, points;
  } zones[] = {{typ_d, 13}, {typ_a, 5}, {typ_e, 5}, {typ_r, 10}, {typ_unc, 5}, {typ_d, 5}, {typ_gp, 5}, {typ_ctr, 5}};
  int first = 0;
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(AS_Zon[k][0], zones[k].cls) << kept[k];
    // Zones are packed with no gaps: each first point is the sum of the earlier counts, e.g. AWY
    // starts at 13 and EDGE at 18.
    EXPECT_EQ(AS_Zon[k][1], first) << kept[k] << ": dropped zones give their points back";
    EXPECT_EQ(zone_points(k), zones[k].points) << kept[k];
    // as_nb[k][2] holds the computing side's point count, which must equal the display store's.
    EXPECT_EQ(airspace_mod.as_nb[k][2], zones[k].points) << kept[k];
    first += zones[k].points;
  }

  // The circle of 1 NM: 12 segments, last point = first, on the radius.
  EXPECT_EQ(AS_Pt[12][0], AS_Pt[0][0]);
  EXPECT_EQ(AS_Pt[12][1], AS_Pt[0][1]);
  // With 12 segments, point 6 lies opposite point 0, so their distance is the diameter of a 1 NM
  // circle, 3704 m.
  EXPECT_NEAR(dist(0, 6), 2 * 1852.0, 1.0);
  // Both airways: 3704 m wide rectangles, closed.
  for (int k : {1, 7}) {
    // Zones 1 and 7 are AWY and LAST AWY; V W=2 asks for 2 NM, so each end of the rectangle is
    // 3704 m wide.
    const int f = AS_Zon[k][1];
    EXPECT_NEAR(dist(f, f + 3), 3704.0f, 0.1f) << kept[k];
    EXPECT_NEAR(dist(f + 1, f + 2), 3704.0f, 0.1f) << kept[k];
    EXPECT_EQ(AS_Pt[f + 4][0], AS_Pt[f][0]) << kept[k];
  }
  // Points 13 and 14 run along AWY, whose DY points are 20000 m apart in x.
  EXPECT_NEAR(dist(13, 14), 20000.0f, 10.0f) << "the airway's length";

  // The name shows the AY type, while AS_Zon keeps typ_unc, as the checks above expect.
  EXPECT_EQ(AS_Nam[4], "TYPE TMZ (TMZ) : GND - 1524m") << "class G with an unknown type becomes UNC";
  EXPECT_EQ(AS_Nam[5], "TYPE D (D) : GND - 1524m") << "class UNC with type D becomes D";
  // The class GP pen is expected as the SP values except its second entry, read 2 and held as 3.
  const int gp_pen[5] = {0, 3, 10, 20, 30};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(AS_SP[typ_gp][i], gp_pen[i]);

  // The display store holds map X, the computing side landscape x.
  for (int i = 0; i < first; ++i) {
    // The display store mirrors x across the landscape width while y stays as is; as_pp
    // interleaves x and y.
    ASSERT_EQ(AS_Pt[i][0], demo_landscape_width - airspace_mod.as_pp[2 * i]) << i;
    ASSERT_EQ(AS_Pt[i][1], airspace_mod.as_pp[2 * i + 1]) << i;
  }
  // EDGE reaches east of the rectangle: its box is clamped at x = 0.
  EXPECT_EQ(as0001.as_lim[2][lim_xmin], 0.0f);
  EXPECT_NEAR(as0001.as_lim[2][lim_xmax], 4000.0f, 10.0f);
  EXPECT_NEAR(as0001.as_lim[2][lim_floor], -304.8f, 0.01f);
  // FL65 is 6500 ft, 6500 * 0.3048 = 1981.2 m.
  EXPECT_NEAR(as0001.as_lim[2][lim_ceiling], 1981.2f, 0.01f);
  EXPECT_EQ(airspace_mod.as_is_derog[0], 0);
  EXPECT_EQ(airspace_mod.as_nm[2], AS_Nam[2]);
  EXPECT_EQ(airspace_mod.as_act[7], 1);
}

// Each case centres the arc at (40000, 40000); V D=- turns the DA arc counter-clockwise, and DB
// runs from the first given point to the second.
TEST(AirspaceReader, Arcs) {
  struct Case {
    const char* what;
    std::string records;
    int points;          // with the closing point
    float first_bearing, last_bearing; // degrees from the centre, clockwise from north
  } cases[] = {
      {"clockwise through north", "DA 2,350,10\n", 10, 350, 10},
      {"counter-clockwise quarter", "V D=-\nDA 2,90,0\n", 10, 90, 0},
      {"between two points", "DB " + airspace_coord_text(40000, 30000) + ", " + airspace_coord_text(45000, 40000) + "\n",
       18, 180, 270},
  };
  for (const Case& c : cases) {
    reset_airspace_world();
    // A single zone of class R made of the centre record and the arc records of the case.
    ASSERT_TRUE(load_airspace_text("AC R\n" + at("V X=", 40000, 40000) + c.records)) << c.what;
    ASSERT_EQ(AS_Nbzon, 1);
    EXPECT_EQ(zone_points(0), c.points) << c.what;
    auto bearing = [&](int i) {
      const double dx = airspace_mod.as_pp[2 * i] - 40000.0, dy = airspace_mod.as_pp[2 * i + 1] - 40000.0;
      // atan2(-dx, dy) measures from +y with x negated, so (40000, 30000) lies at 180 and (45000,
      // 40000) at 270; adding 360 before fmod maps the result into 0 to 360.
      return std::fmod(std::atan2(-dx, dy) * 180.0 / std::numbers::pi + 360.0, 360.0);
    };
    // remainder folds the difference into -180 to 180, so 359.9 and 0.1 count as 0.2 apart.
    auto near_angle = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) < 0.3; };
    EXPECT_TRUE(near_angle(bearing(0), c.first_bearing)) << c.what << " " << bearing(0);
    // points - 2 is the last arc point, since the last stored point only closes the zone.
    EXPECT_TRUE(near_angle(bearing(c.points - 2), c.last_bearing)) << c.what << " " << bearing(c.points - 2);
  }
}

TEST(AirspaceReader, RecordsBeforeTheFirstClass) {
  reset_airspace_world();
  // The name and the circle come before any AC record, and so does one DP.
  const std::string text = "AN EARLY\n" + at("V X=", 50000, 50000) + "DC 1\n" + at("DP ", 10000, 10000) +
                           "AC B\n" + at("DP ", 14000, 10000) + at("DP ", 14000, 14000);
  ASSERT_TRUE(load_airspace_text(text));
  ASSERT_EQ(AS_Nbzon, 1);
  EXPECT_TRUE(AS_Nam[0].starts_with("EARLY (B)"));
  // Three DP records plus the closing point; the circle before the class record adds no points.
  EXPECT_EQ(zone_points(0), 4) << "the DP before the class record belongs to the zone; the DC is ignored";
}

TEST(AirspaceReader, MalformedFileKeepsItsOtherZones) {
  reset_airspace_world();
  // Records, counted from 0: 0 ONE POINT AIRWAY, 1 TRUNCATED, 2 BAD RADIUS, 3 BAD POINT, 4 BAD
  // PEN, 5 ARC AIRWAY; each contains records that fail to read.
  std::string text = "AC A\nAN ONE POINT AIRWAY\nV W=2\n" + at("DY ", 30000, 30000) +
                     "AC R\nAN TRUNCATED\n" + at("V X=", 40000, 40000) + "DA 2,90\nDB " +
                     airspace_coord_text(41000, 40000) + "\n" + square(40000, 40000, 3000) +
                     "AC R\nAN BAD RADIUS\n" + at("V X=", 20000, 20000) + "DC abc\nDC 1\n" +
                     "AC D\nAN BAD POINT\nDP 45:xx:00 N 008:50:00 E\nDP 45:20:00 008:50:00 E\n" +
                     square(60000, 20000, 2000) + "V X=nowhere\nDC 2\n" +
                     "AC C\nAN BAD PEN\nSP 0,2,x,0,0\nSB 1,2\nV W=wide\n" + square(70000, 50000, 2000) +
                     "AC A\nAN ARC AIRWAY\nV W=2\n" + at("DY ", 30000, 30000) + at("V X=", 50000, 30000) +
                     "DC 0.001\n"; // the tiny circle leaves one point: two points, but not two DY
  // The 8200 empty zones take record numbers 6 to 8205, so the last one is record 8206, past a
  // disabled flag at 8192.
  for (int k = 0; k < 8200; ++k) text += "AC D\n"; // zones without points
  text += "AC E\nAN RECORD 8206\n" + square(20000, 60000, 2000);
  rd_fpl_5.qas_disa[8192] = true;
  ASSERT_TRUE(load_airspace_text(text));
  const char* kept[] = {"TRUNCATED", "BAD RADIUS", "BAD POINT", "BAD PEN", "ARC AIRWAY", "RECORD 8206"};
  // ONE POINT AIRWAY is dropped; the others keep whatever of their records did read.
  ASSERT_EQ(AS_Nbzon, 6);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(AS_Nam[k].starts_with(kept[k])) << AS_Nam[k];
  EXPECT_EQ(zone_points(0), 5) << "the arcs without their ends are skipped";
  EXPECT_EQ(zone_points(1), 13) << "only the readable circle";
  EXPECT_EQ(zone_points(2), 5) << "the unreadable points and the circle without a centre are skipped";
  // The DY point plus the one point of the tiny circle make 2 points, so the zone is kept as a
  // line and not widened.
  EXPECT_EQ(zone_points(4), 2) << "an airway with a circle point is not widened";
  EXPECT_EQ(AS_SP[typ_c][2], 0) << "an unreadable pen leaves the class pen";
  EXPECT_EQ(airspace_env::logged("Airway of record 0 not widened: 1 points"), 1);
  EXPECT_EQ(airspace_env::logged("Airway of record 5 not widened: 2 points, not all DY"), 1);
  // Counts the skipped-record lines written across all the malformed records above.
  EXPECT_EQ(airspace_env::logged("Airspace record skipped"), 10);
}

TEST(AirspaceReader, FullStoreKeepsWhatFitsAndSaysSoOnce) {
  struct Case {
    const char* what;
    int zones, points, pz;
    int kept, left_out;
  } cases[] = {
      {"zone table", 3, 1000, 0, 3, 2},
      {"point table", 100, 12, 0, 2, 3},
      {"penalty zones count", 3, 1000, 2, 3, 4},
  };
  std::string text;
  for (int k = 0; k < 5; ++k) text += "AC D\nAN Z" + std::to_string(k) + "\n" + square(10000 + 5000 * k, 30000, 1000);
  // FAR is dropped for lying outside, so it never counts among the zones left out.
  text += "AC D\nAN FAR\n" + square(500000, 30000, 1000); // outside: never counted as lost
  for (const Case& c : cases) {
    reset_airspace_world();
    // With nb_pz = 2 the two penalty zones below also have to fit, which raises the "penalty zones
    // count" case to 4 left out.
    rd_fpl_0.nb_pz = c.pz;
    for (int n = 0; n < 2; ++n)
      for (int i = 0; i < 4; ++i) {
        // pzp[1] holds x and pzp[2] holds y per corner and zone: zone 0 is the 1000 m square at
        // (50000, 50000), and zone 1 is the same square moved 3000 m in y.
        rd_fpl_1.pzp[1][i][n] = 50000.0f + (i == 1 || i == 2 ? 1000.0f : 0.0f);
        rd_fpl_1.pzp[2][i][n] = 50000.0f + 3000.0f * n + (i >= 2 ? 1000.0f : 0.0f);
      }
    as000c.aspfile = airspace_env::folder().write("full.air", text);
    init_airspace();
    int nbzon = 0;
    // The spans give the reader 3 zones or 12 points of room: 12 points fit two 5-point squares,
    // leaving Z2 to Z4 out.
    EXPECT_TRUE(read_airspace(1, AS_SP, AS_SB, nbzon, std::span(AS_Zon, c.zones), std::span(AS_Pt, c.points)))
        << c.what;
    EXPECT_EQ(nbzon, c.kept) << c.what;
    const auto boxes = airspace_env::boxes();
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    // Only one box per load, however many zones did not fit.
    EXPECT_NE(boxes[0].text.find(std::to_string(c.left_out) + " zones left out, the airspace is incomplete"),
              std::string::npos)
        << c.what << ": " << boxes[0].text;
  }
}

TEST(AirspaceReader, PenaltyZones) {
  reset_airspace_world();
  rd_fpl_0.nb_pz = 2;
  // Corners are given per zone as x, y pairs.
  const float corners[2][4][2] = {
      {{-60000, 1000}, {-50000, 1000}, {-50000, 5000}, {-60000, 5000}}, // outside: dropped
      {{-1000, 50000}, {3000, 50000}, {3000, 54000}, {-1000, 54000}},   // across the east edge
  };
  for (int n = 0; n < 2; ++n) {
    for (int c = 0; c < 4; ++c) rd_fpl_1.pzp[1][c][n] = corners[n][c][0], rd_fpl_1.pzp[2][c][n] = corners[n][c][1];
    // pza[1] is the floor and pza[2] the ceiling, in metres; pza[3] appears in the name as "2p".
    rd_fpl_1.pza[1][n] = 500, rd_fpl_1.pza[2][n] = 1500, rd_fpl_1.pza[3][n] = 2;
  }
  ASSERT_TRUE(load_airspace_text("AC D\nAN ZONE\n" + square(20000, 20000, 1000)));
  ASSERT_EQ(AS_Nbzon, 2);
  // Penalty zones are numbered by their index, so the kept one, index 1, is "PZ #1".
  EXPECT_EQ(AS_Nam[1], "PZ #1 : [500-1500m] : 2p");
  EXPECT_EQ(AS_ShortNam[1], AS_Nam[1]);
  EXPECT_EQ(AS_Zon[1][0], typ_p);
  // It starts right after the file zone's 5 points, at index 5.
  EXPECT_EQ(AS_Zon[1][1], 5) << "the dropped penalty zone gave its points back";
  EXPECT_EQ(zone_points(1), 5);
  // Its corners run from x = -1000 to 3000; the low side is clamped to the rectangle's 0.
  EXPECT_EQ(as0001.as_lim[1][lim_xmin], 0.0f) << "a penalty zone's box is clamped to the work rectangle";
  EXPECT_EQ(as0001.as_lim[1][lim_xmax], 3000.0f);
  EXPECT_EQ(as0001.as_lim[1][lim_floor], 500.0f);
  EXPECT_EQ(as0001.as_lim[1][lim_ceiling], 1500.0f);

  // No file named and no earlier zones: the penalty zones alone make the airspace.
  release_airspace_mod();
  as000c.aspfile.clear();
  init_airspace();
  AS_Nbzon = 0;
  // With no file name, the read still succeeds, since the penalty zone remains.
  EXPECT_TRUE(read_airspace(1, AS_SP, AS_SB, AS_Nbzon, AS_Zon, AS_Pt));
  EXPECT_EQ(AS_Nbzon, 1);
}

TEST(AirspaceReader, PenaltyZonesFarOutKeepTheAirspace) {
  // Eleven zones with corners far out used to ask the cell index for a grid
  // over their whole boxes, which failed and left no airspace at all. A zone
  // with a corner beyond the landscape's span on any side is left out (the
  // set-up logged it) and the next keeps its number; one within that reach
  // is kept, its box held to the work rectangle.
  reset_airspace_world();
  // Gives the scan area the landscape height.
  trn001.y_scn_mx = demo_landscape_height;
  quendbg00.qdis_wrn = true;
  rd_fpl_0.nb_pz = 11;
  // Even zones take corners at 1e12 m, odd ones a box that reaches past the rectangle on all sides
  // but stays close to it.
  const float far = 1.0e12f, far_corners[4][2] = {{-far, -far}, {far, -far}, {far, far}, {-far, far}};
  const float out_corners[4][2] = {{-90000, -90000}, {180000, -90000}, {180000, 160000}, {-90000, 160000}};
  for (int n = 0; n < 11; ++n) {
    const auto& corners = n % 2 == 0 ? far_corners : out_corners;
    for (int c = 0; c < 4; ++c) rd_fpl_1.pzp[1][c][n] = corners[c][0], rd_fpl_1.pzp[2][c][n] = corners[c][1];
    rd_fpl_1.pza[1][n] = 500, rd_fpl_1.pza[2][n] = 1500, rd_fpl_1.pza[3][n] = 1;
  }
  // Corner 2 of zone 1 moves to 3e38 m in y, so zone 1 is dropped too.
  rd_fpl_1.pzp[2][2][1] = 3.0e38f; // one corner far off is enough
  const int failed_before = airspace_env::logged("Allocate AS_GR failed");
  ASSERT_TRUE(load_airspace_text("AC D\nAN ZONE\n" + square(20000, 20000, 1000)));
  EXPECT_EQ(airspace_env::logged("Allocate AS_GR failed"), failed_before);
  // Zones 0 to 10 lose every even one and zone 1; the kept ones show as PZ #3 to PZ #9.
  ASSERT_EQ(as0001.nb_zon, 5) << "the file's zone and zones 3, 5, 7 and 9";
  EXPECT_TRUE(AS_Nam[1].starts_with("PZ #3 ")) << AS_Nam[1];
  EXPECT_TRUE(AS_Nam[4].starts_with("PZ #9 ")) << AS_Nam[4];
  // PZ #9 covers the whole work rectangle, so its box equals the rectangle's bounds.
  const auto& pz = as0001.as_lim[4];
  EXPECT_EQ(pz[lim_xmin], as0002.as_xmin);
  EXPECT_EQ(pz[lim_xmax], as0002.as_xmax);
  EXPECT_EQ(pz[lim_ymin], as0002.as_ymin);
  EXPECT_EQ(pz[lim_ymax], as0002.as_ymax);
  // A cell grid was built despite the far corners.
  EXPECT_FALSE(airspace_mod.as_gr.empty());
  rd_fpl_0.nb_pz = 0;
}

TEST(AirspaceReader, LoadWithoutZonesClearsBothSides) {
  reset_airspace_world();
  ASSERT_TRUE(load_airspace_text("AC D\nAN ZONE\n" + square(20000, 20000, 1000)));
  ASSERT_EQ(as0001.nb_zon, 1);
  // Only a far zone: the load returns false and both the display store and the computing side end
  // empty.
  EXPECT_FALSE(load_airspace_text("AC D\nAN FAR\n" + square(500000, 20000, 1000)));
  EXPECT_EQ(AS_Nbzon, 0);
  EXPECT_EQ(as0001.nb_zon, 0) << "the computing side keeps no zone of the earlier load";
  EXPECT_TRUE(airspace_mod.as_nb.empty());
  // Points with no class record make no zone, so the load fails.
  EXPECT_FALSE(load_airspace_text("* no class record\n" + square(20000, 20000, 1000)));

  as000c.aspfile = airspace_env::folder().at("missing.air");
  // A missing file fails the read and shows an error box.
  EXPECT_FALSE(read_airspace(1, AS_SP, AS_SB, AS_Nbzon, AS_Zon, AS_Pt));
  const auto boxes = airspace_env::boxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().text.find("Airspace file : error opening"), std::string::npos);
}

TEST(AirspaceReader, FixtureWorldAirspace) {
  reset_airspace_world();
  // The fixture's disabled record number comes from the demo tools.
  rd_fpl_5.qas_disa[demo_disabled_airspace] = true;
  ASSERT_TRUE(load_airspace_text(demo_airspace_text(), "Demo.air"));
  EXPECT_EQ(AS_Nbzon, demo_airspace_zones - 2) << "the far zone and the disabled one are dropped";
  // P-1 and Q-5 are the two zones the fixture drops.
  EXPECT_EQ(zone_named("P-1"), -1);
  EXPECT_EQ(zone_named("Q-5"), -1);
  const int awy = zone_named("AWY A1");
  ASSERT_GE(awy, 0);
  EXPECT_EQ(zone_points(awy), 5);
  // The fixture's TMZ zone ends up as typ_unc.
  EXPECT_EQ(AS_Zon[zone_named("TMZ NORTH")][0], typ_unc);
  EXPECT_TRUE(airspace_env::boxes().empty()) << "the fixture reads without a message";
}

TEST(AirspaceReader, DebugTrace) {
  struct Case {
    const char *file, *trace;
  } cases[] = {
      {"C:\\Condor3\\Landscapes\\Demo\\Demo.air", "Demo_DBG.txt"},
      {"/data/list.air.txt", "list.air_DBG.txt"},
      {"zones", "_DBG.txt"},
  };
  // The trace name keeps the file's stem without its folder or last extension: "list.air.txt"
  // gives "list.air_DBG.txt", and "zones", with no dot, gives "_DBG.txt".
  for (const Case& c : cases) EXPECT_EQ(airspace_trace_name(c.file), c.trace) << c.file;

  reset_airspace_world();
  // qdbg_l_0 turns the trace on for this load only; it is reset after the load.
  quendbg00.qdbg_l_0 = true;
  const auto here = std::filesystem::current_path();
  // The trace lands in the current folder, so the test moves into the scratch folder and moves
  // back before checking.
  std::filesystem::current_path(airspace_env::folder().path());
  // The extra DP at (19005, 21005) sits 5 m from a corner of NEAR, and FAR lies outside, so the
  // trace must show a duplicate, a KEEP and a REMOVE.
  const bool loaded = load_airspace_text("AC D\nAN NEAR\n" + square(20000, 20000, 1000) + at("DP ", 19005, 21005) +
                                         "AC D\nAN FAR\n" + square(500000, 20000, 1000));
  std::filesystem::current_path(here);
  quendbg00.qdbg_l_0 = false;
  EXPECT_TRUE(loaded);
  const std::string trace = testkit::ScratchFolder::read(airspace_env::folder().at("test_DBG.txt"));
  for (const char* event : {"AC D", "Duplicate point", "KEEP", "REMOVE", "NEAR (D)"})
    EXPECT_NE(trace.find(event), std::string::npos) << event;
}

TEST(AirspaceReader, FileAsWrittenInTheFieldKeepsEveryZone) {
  reset_airspace_world();
  const std::string start = airspace_coord_text(63000, 30000);
  const std::string text =
      "\xEF\xBB\xBF" "AC R\nAN DECIMAL MINUTES\nAL GND\nAH FL100\nV X=" + decimal_minutes_text(40000, 40000) + "\nDC 1\n" +
      "AC D\nAN NO FLOOR\nAH 3000FT\n" + square(20000, 20000, 1000) +
      "AC C\nAN DB CIRCLE\nAL 1000FT\nAH FL80\n" + at("V X=", 60000, 30000) + "DB " + start + ", " + start + "\n" +
      "AC TMZ\nAN TMZ ZONE\nAL GND\nAH FL60\n" + square(70000, 50000, 1000) +
      "AC RMZ\nAN RMZ TYPED\nAY RADIO\nAL GND\nAH FL60\n" + square(75000, 50000, 1000) +
      "AC D\nAN NOTAM FLOOR\nAL NOTAM\nAH XYZ\n" + square(30000, 60000, 1000);
  // Counts the log lines already present, so only lines added by this load are compared.
  const int decoded = airspace_env::logged("decode_alt_AS");
  ASSERT_TRUE(load_airspace_text(text));
  ASSERT_EQ(AS_Nbzon, 6);
  EXPECT_LE(airspace_env::boxes().size(), 1u);

  // The circle around a centre in decimal minutes.
  EXPECT_EQ(zone_points(0), 13);
  for (int i = 0; i < 12; ++i)
    EXPECT_NEAR(std::hypot(airspace_mod.as_pp[2 * i] - 40000.0, airspace_mod.as_pp[2 * i + 1] - 40000.0), 1852.0, 5.0);

  struct Expect {
    const char* name;
    int cls;
    float floor, ceiling;
  } zones[] = {
      {"DECIMAL MINUTES (R) : GND - 3048m", typ_r, 0.0f, 3048.0f},
      {"NO FLOOR (D) : 0m - 914m", typ_d, 0.0f, 914.4f},
      {"DB CIRCLE (C) : 305m - 2438m", typ_c, 304.8f, 2438.4f},
      {"TMZ ZONE (TMZ) : GND - 1829m", typ_unc, 0.0f, 1828.8f},
      {"RMZ TYPED (RADIO) : GND - 1829m", typ_unc, 0.0f, 1828.8f},
      {"NOTAM FLOOR (D) : 0m - 20000m", typ_d, 0.0f, alt_unlimited},
  };
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(AS_Nam[k], zones[k].name);
    EXPECT_EQ(AS_Zon[k][0], zones[k].cls) << zones[k].name;
    EXPECT_NEAR(as0001.as_lim[k][lim_floor], zones[k].floor, 0.01f) << zones[k].name;
    EXPECT_NEAR(as0001.as_lim[k][lim_ceiling], zones[k].ceiling, 0.01f) << zones[k].name;
  }
  // The arc that ends where it starts is the whole circle of 3 km.
  EXPECT_GT(as0001.as_lim[2][lim_xmax] - as0001.as_lim[2][lim_xmin], 5900.0f);
  EXPECT_GT(as0001.as_lim[2][lim_ymax] - as0001.as_lim[2][lim_ymin], 5900.0f);
  // An arc going all the way round needs more points than the quarter arcs of the Arcs test.
  EXPECT_GE(zone_points(2), 19);

  // Each limit is decoded once: one line per zone and limit, none from the decoder.
  EXPECT_EQ(airspace_env::logged("decode_alt_AS"), decoded);
  EXPECT_EQ(airspace_env::logged("Airspace zone NO FLOOR: no floor, taken as the surface"), 1);
  EXPECT_EQ(airspace_env::logged("Airspace zone NOTAM FLOOR: floor \"NOTAM\" does not read, taken as the surface"), 1);
  EXPECT_EQ(airspace_env::logged("Airspace zone NOTAM FLOOR: ceiling \"XYZ\" does not read, taken as unlimited"), 1);
}

TEST(AirspaceReader, CoordinatesThatDoNotReadGiveOneBoxPerFile) {
  struct Case {
    const char* what;
    std::string text;
    std::string box; // "" for none
    const char* icon;
  } cases[] = {
      {"unreadable",
       "AC D\nAN FIRST\n" + square(20000, 20000, 1000) + "DP 45:xx:00 N 008:50:00 E\n" +
           "AC D\nAN SECOND\nDP 45:20:00 008:50:00 E\n" + square(30000, 20000, 1000) + "V X=nowhere\nDC 2\n" +
           "DB 45:20:00 008:50:00 E, 45:20:00 008:50:00 E\n",
       "bad.air\n4 coordinates do not read and are left out; the first:\nline 7, zone FIRST: 45:xx:00 N 008:50:00 E",
       "error"},
      {"repaired",
       "AC D\nAN DOTS\nDP 45.20.00N 008.50.00E\nDP 45.21.00N 008.50.00E\nDP 45.21.00N 008.51.00E\n",
       "bad.air\n3 coordinates corrected; the first:\nline 3, zone DOTS: 45.20.00N 008.50.00E (45:20.00N 008:50.00E)",
       "warning"},
  };
  for (const Case& c : cases) {
    reset_airspace_world();
    const int skipped = airspace_env::logged("(coordinate does not read)");
    load_airspace_text(c.text, "bad.air");
    const auto boxes = airspace_env::boxes();
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_TRUE(boxes[0].text.ends_with(c.box)) << c.what << ": " << boxes[0].text;
    EXPECT_EQ(boxes[0].icon, c.icon) << c.what;
    if (c.icon == std::string("error")) {
      // Only two of the failing coordinate lines are logged.
      EXPECT_EQ(airspace_env::logged("(coordinate does not read) line ") - skipped, 2) << c.what;
    }
  }
}

TEST(AirspaceReader, MinutesAndSecondsOfSixtyOrMoreDoNotRead) {
  struct Case {
    const char* text;
    bool reads;
  } cases[] = {
      {"45:20:59 N 008:30:59 E", true},    {"45:59:00 N 008:59:00 E", true},
      {"45:20:60 N 008:30:00 E", false},   {"45:60:00 N 008:30:00 E", false},
      {"44:78:00 N 008:30:00 E", false},   {"45:10:900 N 008:30:00 E", false},
      {"45:20:00 N 008:30:60 E", false},   {"45:20:00 N 008:78:00 E", false},
  };
  for (const Case& c : cases) {
    reset_airspace_world();
    const int skipped = airspace_env::logged("(coordinate does not read)");
    ASSERT_TRUE(load_airspace_text("AC D\nAN ZONE\nDP " + std::string(c.text) + "\n" +
                                   at("DP ", 20000, 20000) + at("DP ", 22000, 20000) + at("DP ", 22000, 22000)))
        << c.text;
    const int k = zone_named("ZONE");
    ASSERT_GE(k, 0) << c.text;
    // The three other DP records and the closing point make 4 points; a readable first line adds
    // one more.
    EXPECT_EQ(zone_points(k), c.reads ? 5 : 4) << c.text << ": the line's point is kept only when it reads";
    EXPECT_EQ(airspace_env::logged("(coordinate does not read)") - skipped, c.reads ? 0 : 1) << c.text;
  }
}

TEST(AirspaceReader, ZonesOfFewerThanTwoPointsAreLoggedByName) {
  reset_airspace_world();
  // Lines: 1 AC P, 2 AN SINGLE, 3 DP, 4 AC Q, 5 AN EMPTY, 6 AC D.
  ASSERT_TRUE(load_airspace_text("AC P\nAN SINGLE\n" + at("DP ", 70000, 60000) + "AC Q\nAN EMPTY\n" +
                                 "AC D\nAN KEPT\n" + square(20000, 20000, 1000)));
  EXPECT_EQ(AS_Nbzon, 1);
  // The line logged for a dropped zone is the line of the next class record, which ends that zone.
  EXPECT_EQ(airspace_env::logged("Airspace zone SINGLE (line 4) dropped: 1 point"), 1);
  EXPECT_EQ(airspace_env::logged("Airspace zone EMPTY (line 6) dropped: 0 points"), 1);
}
