/*
 * Checks the lat/lon grid planner against a synthetic projection whose meridians lean as they go
 * north. It covers the spacing chosen from the view span, where parallels get their labels on the
 * left edge, and the label slot limit. The file also checks coordinate text, point-to-line
 * distance, proposed save names for IGC and airspace files, and the wind worked out from drift.
 * The grid tests all use the view helper, at 100 m per pixel, with the leaning projection.
 */
#include "analysis/latlon_grid.h"
#include "analysis/save_names.h"
#include "support/value_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// lat0 is the latitude at y = 0, and lon_east is the longitude at x = 0. Longitude falls as x
// grows.
constexpr float k = 100000.0f;  // m per degree
constexpr float lat0 = 40.0f, lon_east = 20.0f;

// Parallels straight, meridians leaning eastward going north by `lean` (as
// they converge): the left edge then crosses the parallels.
grid_projection leaning(float lean = 0.2f) {
  // The two lambdas are exact inverses. At 0.1° north of lat0 with lean 0.2, a point at x has
  // longitude lon_east - x/k - 0.02, and the inverse subtracts the same 0.02·k from x.
  return {[lean](float x, float y, float& lat, float& lon) {
            lat = lat0 + y / k;
            lon = lon_east - (x + (lat - lat0) * lean * k) / k;
            return true;
          },
          [lean](float lat, float lon, float& x, float& y) {
            x = (lon_east - lon) * k - (lat - lat0) * lean * k;
            y = (lat - lat0) * k;
            return true;
          }};
}

// x1 to x2 and y1 to y2 are the window bounds in metres. At 100 m per pixel, a 200 km wide view is
// 2000 pixels across.
grid_view view(float x1, float x2, float y1, float y2) {
  grid_view v;
  v.xwMmin = x1, v.xwMmax = x2, v.ywMmin = y1, v.ywMmax = y2;
  v.resol = 100.0f;
  v.mapx = v.mapy = 40.0f * k;
  return v;
}

TEST(latlon_grid, SpacingFromTheSpanWithItsMargins) {
  struct {
    float view_deg, fact, spacing;
  } cases[] = {
      {0.29f, 1.0f, 1.0f / 12}, {0.3f, 1.0f, 1.0f / 6},  {0.79f, 1.0f, 1.0f / 6}, {1.29f, 1.0f, 0.25f},
      {1.3f, 1.0f, 0.5f},       {3.79f, 1.0f, 0.5f},     {3.8f, 1.0f, 1.0f},      {30.0f, 1.0f, 1.0f},
      {0.29f, 0.5f, 1.0f / 6}, // longitudes: the thresholds shrink with the cosine of the latitude
  };
  // The span passed in includes a margin on each side. Spacing steps from 1/12 below 0.3° through
  // 1/6, 0.25 and 0.5 to 1° from 3.8°. With fact 0.5, a 0.29° span already takes 1/6.
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(grid_spacing(c.view_deg + 2 * grid_margin_deg, c.fact), c.spacing) << c.view_deg;
}

TEST(latlon_grid, ParallelsAreLabelledWhereTheyMeetTheLeftEdge) {
  // y from 100000 to 125000 covers latitudes 41.0 to 41.25, a span that takes the 1/12° spacing.
  const grid_view v = view(100000, 300000, 100000, 125000); // 0.25 degree of latitude
  const latlon_grid g = plan_latlon_grid(v, leaning());
  EXPECT_FLOAT_EQ(g.Dlat, 1.0f / 12);
  ASSERT_GE(g.NbLat, 2);
  EXPECT_EQ(static_cast<int>(g.parallels.size()), g.NbLat + 1);
  int labelled = 0;
  for (int i = 0; i <= g.NbLat; ++i) {
    const float lat = g.Lat0 + i * g.Dlat;
    // Parallels at or above 41.25° lie past the view's top and are skipped.
    if (lat >= 40.0f + 125000 / k) continue; // above the view's top: never crosses
    ++labelled;
    EXPECT_EQ(g.ip_Lat[i][0], 1) << i;
    // The expected row is 1-based and rounded. For lat 41 + 1/12, the offset is 108333 - 100000 =
    // 8333 m, which is 83.33 pixels; adding 0.5 and truncating gives 83, so the row is 84. The
    // check allows ±1.
    const int y = static_cast<int>(std::trunc(((lat - lat0) * k - v.ywMmin) / v.resol + 0.5f)) + 1;
    EXPECT_NEAR(g.ip_Lat[i][1], y, 1) << i;
  }
  EXPECT_GE(labelled, 2);
}

TEST(latlon_grid, ALineThatNeverMeetsTheEdgeKeepsItsLabelOffTheWindow) {
  // Upright meridians: every parallel starts on the left edge, never left of it.
  const latlon_grid g = plan_latlon_grid(view(0, 150000, 100000, 125000), leaning(0.0f));
  ASSERT_GE(g.NbLat, 0);
  for (int i = 0; i <= g.NbLat; ++i) {
    EXPECT_EQ(g.ip_Lat[i][0], grid_no_label) << i;
    EXPECT_EQ(g.ip_Lat[i][1], grid_no_label) << i;
  }
}

TEST(latlon_grid, AThirtyDegreeViewDrawsEveryLineAndLabelsTwentyFive) {
  // A view about 29° by 30° wide uses 1° spacing and has more parallels than label slots. Every
  // parallel is still planned, while labels fill only the grid_label_slots slots.
  const latlon_grid g = plan_latlon_grid(view(100000, 3000000, 100000, 3100000), leaning());
  EXPECT_FLOAT_EQ(g.Dlat, 1.0f);
  ASSERT_GT(g.NbLat + 1, grid_label_slots);
  EXPECT_EQ(static_cast<int>(g.parallels.size()), g.NbLat + 1);
  for (int i = 0; i < grid_label_slots; ++i) EXPECT_NE(g.ip_Lat[i][0], grid_no_label) << i;
}

TEST(latlon_grid, EquatorAndPrimeMeridianCountAsSouthAndWest) {
  char text[32];
  // The second argument selects the format: 1 gives latitude with two-digit degrees, and 0 gives
  // longitude with three. Zero takes the S and W hemisphere letters.
  d2dms(0.0f, 1, text);
  EXPECT_STREQ(text, "00\xB0" "00'S");
  d2dms(0.0f, 0, text);
  EXPECT_STREQ(text, "000\xB0" "00'W");
}

TEST(latlon_grid, LineDistance) {
  // The arguments are the point, then two points that define the line.
  EXPECT_FLOAT_EQ(dist_line(3, 4, 0, 0, 0, 0), 5.0f); // coincident points: the point distance
  EXPECT_FLOAT_EQ(dist_line(5, 7, 0, 0, 10, 0), 7.0f);
  EXPECT_FLOAT_EQ(dist_line(50, 2, 0, 0, 10, 0), 2.0f); // the line, not the segment
}

TEST(save_names, ProposedNames) {
  struct {
    const char* in;
    bool paths;
    const char* out;
  } igc[] = {
      {"F:\\fl\\task3.igc", true, "F:\\fl\\task3_PATHS.igc"},
      {"F:\\fl\\task3.igc", false, "F:\\fl\\task3_LOCAL.igc"},
      {"F:\\fl\\task3.ftr   ", false, "F:\\fl\\task3_LOCAL.igc"},
      {"/a.b/race", false, "/a.b/race_LOCAL.igc"},
  };
  // Trailing spaces are trimmed, the extension is replaced by _PATHS or _LOCAL plus .igc, and a
  // dot in a folder name does not count as an extension.
  for (const auto& c : igc) EXPECT_EQ(checked_igc_name(c.in, c.paths), c.out) << c.in;
  struct {
    const char* in;
    const char* out;
  } air[] = {
      {"C:\\as\\France.txt", "C:\\as\\France_NEW.air"},
      {"Alps.air", "Alps_NEW.air"},
      {"C:\\x.txt\\zones.air", "C:\\x.txt\\zones_NEW.air"}, // only the file name is searched
      {"ALPS.AIR", "ALPS_NEW.air"},                          // any case
      {"a.txt.air", "a_NEW.air"},                            // ".txt" first
      {"zones", "zones_NEW.air"},
  };
  // A .txt or .air ending, in any case, is dropped from the file name before _NEW.air is added. In
  // "a.txt.air" both endings go.
  for (const auto& c : air) EXPECT_EQ(new_airspace_name(c.in), c.out) << c.in;
}

} // namespace

#include "analysis/gui/measure_wind.h"

namespace {

TEST(measure_wind, TheDriftOverTheElapsedTimeBlowsFromTheOppositeSide) {
  struct {
    float dx, dy, speed, from;
  } cases[] = {
      {1000, 0, 36, 270},  // drifting east over 100 s: 10 m/s from the west
      {0, -1000, 36, 0},   // drifting south: from the north
      {-500, 0, 18, 90},
      {0, 1000, 36, 180},
  };
  for (const auto& c : cases) {
    // The two fixes are 100 s apart. Drifting 1000 m in 100 s is 10 m/s, reported as 36, i.e.
    // km/h. The direction is where the wind comes from, opposite the drift, with y pointing north.
    const measured_wind w = drift_wind(100, 200, 50, 100 + c.dx, 200 + c.dy, 150);
    ASSERT_TRUE(w.known);
    EXPECT_NEAR(w.speed, c.speed, 1e-3f) << c.dx << " " << c.dy;
    EXPECT_NEAR(w.from_deg, c.from, 1e-3f) << c.dx << " " << c.dy;
  }
  // Equal times give no wind rather than a division by zero.
  EXPECT_FALSE(drift_wind(0, 0, 10, 50, 50, 10).known); // no time elapsed
}

} // namespace
