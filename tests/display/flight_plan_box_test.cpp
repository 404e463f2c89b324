// The flight-plan box's lines and the key-help table.

#include "display/flight_plan_box.h"

#include "state/display_globals.h"
#include "state/map_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// h stands in for the text height and dy is the row pitch the layout uses; map_h is passed as the
// top of the box.
constexpr int map_h = 900, h = 14, dy = h + 6;

class flight_plan_box_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_display_globals();
    reset_map_layout();
  }
  // Returns the nth line with this label, counting from 0, or a static placeholder whose
  // "(missing)" label shows in a failed comparison; being static, the returned reference stays
  // valid.
  static const fpl_line& line(const fpl_layout& b, const std::string& label, int nth = 0) {
    for (const fpl_line& l : b.lines)
      if (l.label == label && nth-- == 0) return l;
    static const fpl_line none{"(missing)", "", 0};
    return none;
  }
};

TEST_F(flight_plan_box_test, ZoneLinesOnlyInsideAZone) {
  // CurWZ 0 gives no zone lines.
  CurWZ = 0;
  const fpl_layout outside = flight_plan_layout(map_h, h);
  EXPECT_EQ(outside.lines[0].label, "Wind") << "the wind group follows the title";
  // 900 - 20 - 23 = 857: one pitch for the title plus h + 9 below it.
  EXPECT_EQ(outside.lines[0].y, map_h - dy - (h + 9));

  CurWZ = 2;
  // 2500 shows as "2.5 km", the width over 1000 with one decimal.
  BorderWidth[2] = 2500;
  MoveDir = 270;
  std::strcpy(CUnitDis, "km");
  const fpl_layout inside = flight_plan_layout(map_h, h);
  ASSERT_GE(inside.lines.size(), 4u);
  EXPECT_EQ(inside.lines[0].label, "Direction");
  EXPECT_EQ(inside.lines[0].value, "270.0");
  EXPECT_EQ(inside.lines[2].label, "Border Width");
  EXPECT_EQ(inside.lines[2].value, "2.5 km");
  // The three zone lines push every later line down by three pitches, while the background's
  // bottom stays where it was.
  EXPECT_EQ(inside.lines[3].y, outside.lines[0].y - 3 * dy) << "everything below moves down 3 lines";
  EXPECT_EQ(inside.bottom, outside.bottom) << "the background stays";

  // An index beyond the zone tables shows "?" as the border width.
  CurWZ = 40; // no such zone
  EXPECT_EQ(flight_plan_layout(map_h, h).lines[2].value, "?");
}

TEST_F(flight_plan_box_test, MidairAndRegattaLengthenTheBox) {
  const fpl_layout plain = flight_plan_layout(map_h, h);
  // 900 - 32 × 20 - 10 = 250.
  EXPECT_EQ(plain.bottom, map_h - 32 * dy - dy / 2);
  EXPECT_EQ(plain.lines.back().label, "Cloud pen");
  // Each flag adds one line at the end and lowers the bottom by one pitch.
  MidAir = Regatta = 1;
  const fpl_layout both = flight_plan_layout(map_h, h);
  EXPECT_EQ(both.bottom, plain.bottom - 2 * dy);
  ASSERT_GE(both.lines.size(), 2u);
  const fpl_line& midair = both.lines[both.lines.size() - 2];
  EXPECT_EQ(midair.label, "Midair repair");
  EXPECT_EQ(midair.value, "OK");
  EXPECT_EQ(both.lines.back().label, "Regatta start");
  EXPECT_EQ(both.lines.back().value, "");
  EXPECT_EQ(both.lines.back().y, plain.lines.back().y - 2 * dy);
}

TEST_F(flight_plan_box_test, LevelTextsAndUnknownIndices) {
  // Values past the end of each level table show "?".
  WindTurbulence = 7;
  ThermalsFlatsActivity = 4;
  ThermalsStreeting = 2;
  ThermalsStrengthVariation = 5;
  fpl_layout b = flight_plan_layout(map_h, h);
  EXPECT_EQ(line(b, "Turbulence").value, "?");
  EXPECT_EQ(line(b, "Flats Activity").value, "?") << "the flats index is shifted by one past the table";
  EXPECT_EQ(line(b, "Streeting").value, "Moderate");
  // Several lines share the label "Variation"; 3 picks the fourth of them.
  EXPECT_EQ(line(b, "Variation", 3).value, "Very high");
  ThermalsFlatsActivity = 3;
  WindTurbulence = -1;
  b = flight_plan_layout(map_h, h);
  EXPECT_EQ(line(b, "Flats Activity").value, "High");
  EXPECT_EQ(line(b, "Turbulence").value, "?");
}

TEST_F(flight_plan_box_test, GameLinesInDisplayUnits) {
  // The date is shown day first, zero padded, as "03/07/2026".
  Day = 3, Month = 7, Year = 2026;
  mxeng = 1000, start_max_speed = 170, CloudPen = 2;
  // 1000 m × 3.28084 = 3280.84 ft, shown as 3280, so the fraction is dropped rather than rounded.
  FCvAlt = 3.28084f;
  std::strcpy(CUnitAlt, "ft");
  std::strcpy(CUnitV, "km/h");
  const fpl_layout b = flight_plan_layout(map_h, h);
  EXPECT_EQ(line(b, "Date").value, "03/07/2026");
  EXPECT_EQ(line(b, "Max engine alt ").value, "3280 ft");
  EXPECT_EQ(line(b, "Start mx spd ").value, "170 km/h");
  EXPECT_EQ(line(b, "Cloud pen").value, "2");
}

// Values at the int limits in feet and knots are held to the int range
// before they become ints: once an undefined conversion (a cloud base of
// 2147483647 m showed as "-2147483648 ft").
TEST_F(flight_plan_box_test, ValuesBeyondTheIntRangeAreHeld) {
  FCvAlt = 3.28084f;
  FCvV = 1.852f;
  std::strcpy(CUnitAlt, "ft");
  std::strcpy(CUnitV, "kt");
  // Three rows: int maximum with huge floats, int minimum with large negative floats, and ordinary
  // values with NaN floats, which show 0; the last row's speed is 100 × 1.852 = 185.2, shown as
  // 185 kt.
  const struct {
    int cloud_base, engine, start_speed;
    float inversion, overdevelopment;
    const char* shown_cloud_base;
    const char* shown_inversion;
    const char* shown_engine;
    const char* shown_speed;
    const char* shown_overdevelopment;
  } cases[] = {
      {2147483647, 2147483647, 2147483647, 3.0e38f, 3.0e38f, "2147483647 ft", "2147483647 ft", "2147483647 ft",
       "2147483647 kt", "2147483647 %"},
      {-2147483647 - 1, -2147483647 - 1, -2147483647 - 1, -3.0e38f, -1.0e20f, "-2147483648 ft", "-2147483648 ft",
       "-2147483648 ft", "-2147483648 kt", "-2147483648 %"},
      {1000, 1000, 100, std::nanf(""), std::nanf(""), "3280 ft", "0 ft", "3280 ft", "185 kt", "0 %"},
  };
  for (const auto& c : cases) {
    CloudBase = c.cloud_base, mxeng = c.engine, start_max_speed = c.start_speed;
    ThermalsInversionheight = c.inversion, ThermalsOverdevelopment = c.overdevelopment;
    const fpl_layout b = flight_plan_layout(map_h, h);
    EXPECT_EQ(line(b, "Cloud base").value, c.shown_cloud_base);
    EXPECT_EQ(line(b, "Invers. height").value, c.shown_inversion);
    EXPECT_EQ(line(b, "Max engine alt ").value, c.shown_engine);
    EXPECT_EQ(line(b, "Start mx spd ").value, c.shown_speed);
    EXPECT_EQ(line(b, "OverDevelop").value, c.shown_overdevelopment);
  }
}

TEST_F(flight_plan_box_test, PlacedAtTheMapOrTheWindowEdge) {
  windowInfo.width = 1200;
  MapRight = 950;
  RColWid_2 = 220;
  // 950 - 220 = 730 at the map's right edge and 1200 - 220 = 980 at the window's right edge.
  EXPECT_EQ(flight_plan_left(0), 730);
  EXPECT_EQ(flight_plan_left(1), 980);
}

TEST_F(flight_plan_box_test, HelpTable) {
  std::strcpy(KeyZoomIn_Name, "PgUp");
  std::strcpy(KeyHelp_Name, "CTRL+H");
  const auto rows = help_rows();
  // 22 rows in the order of the key-name globals, the zoom-in key first and the help key last.
  EXPECT_EQ(rows.size(), 22u);
  EXPECT_EQ(rows.front().key, "PgUp");
  EXPECT_EQ(rows.front().label, "Zoom In");
  EXPECT_EQ(rows[13].label, "Show/Hide Elevation Profile");
  EXPECT_EQ(rows.back().key, "CTRL+H");
  EXPECT_EQ(rows.back().label, "Help");
  // 9 × 6 + 12 = 66: the character width times the longest key name's length, plus 12 px.
  EXPECT_EQ(help_label_column(9, 6), 9 * 6 + 12);
}

} // namespace
