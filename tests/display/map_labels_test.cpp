/*
 * Unit tests of the map display's planners, which return boxes, shapes, colours and texts instead
 * of drawing them: label boxes per style, the cursor and zone labels, the pass help's coordinates,
 * the scale bar, the wind arrow, the route line and the background quad. Each test sets the global
 * display state the planner reads and then calls it, so the order is always state first, then
 * plan. The fixture tests start from reset_map_state, so values set in one test do not carry into
 * the next; the label_plan tests need no state.
 */
#include "display/draw_deg_man.h"
#include "display/draw_label.h"
#include "display/draw_map_textures.h"
#include "display/draw_other_labels.h"
#include "display/draw_scale.h"
#include "display/draw_wind_arrow.h"

#include "support/value_texts.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"
#include "tests/display/map_test_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace map_test;

// The label colour passed to plan_label; styles 5, -3 and -9 show it as their fill or text colour.
constexpr float lab[3] = {0.2f, 0.4f, 0.6f};

// For a 40 x 10 text the box is 46 x 16, text inset 3 px: at anchor 50 the box spans 50..96. At
// 170 it would end at 216, past the 200 px map, so it moves left to end at 190.
TEST(label_plan, BoxPlacementPerStyle) {
  // A text 40 x 10 px on a map 200 px wide.
  struct {
    int style;
    float x, y;
    int x0, y0, x1, y1, text_x, text_y;
  } cases[] = {
      {0, 50, 60, 50, 60, 96, 76, 53, 63},       // rightwards from the anchor
      {0, 170, 60, 144, 60, 190, 76, 147, 63},   // past the edge: ends 10 px inside
      {1, 140, 60, 140, 60, 200, 76, 157, 63},   // 140 + 40 + 6 + 14 = 200 fits exactly
      {1, 141, 60, 144, 60, 204, 76, 161, 63},   // the test counts the bar, the shift does not
      {-3, 50, 60, 27, 44, 73, 60, 30, 47},      // centred below: the top edge on the anchor
      {-9, 50, 60, 27, 44, 73, 60, 30, 47},
      {4, 50, 60, 29, 61, 71, 73, 30, 62},       // centred above, narrow margins
      {102, 190, 60, 190, 60, 236, 76, 193, 63}, // styles above 1 are not moved
  };
  // Each failure names the style and anchor, so the failing row is known.
  for (const auto& c : cases) {
    const label_plan p = plan_label(c.style, 40, 10, c.x, c.y, 200, lab);
    EXPECT_EQ(p.x0, c.x0) << c.style << " at " << c.x;
    EXPECT_EQ(p.y0, c.y0) << c.style;
    EXPECT_EQ(p.x1, c.x1) << c.style << " at " << c.x;
    EXPECT_EQ(p.y1, c.y1) << c.style;
    EXPECT_EQ(p.text_x, c.text_x) << c.style;
    EXPECT_EQ(p.text_y, c.text_y) << c.style;
  }
}

// A label of a point far off the map (a turnpoint at 1e12 m) stays far off:
// its anchor once became an integer out of range, and its corners wrapped.
TEST(label_plan, FarOffAnchorsStayFarOffWithoutOverflow) {
  // 2147483520 is the largest float below 2^31, just under the int limit; infinities and NaN go
  // through the same checks.
  const float far[] = {1e12f, -1e12f, 3e38f, -3e38f, INFINITY, NAN, 2147483520.0f};
  for (const int style : {0, 1, -3, 4, 102}) {
    for (const float a : far) {
      const label_plan p = plan_label(style, 40, 10, a, a, 200, lab);
      EXPECT_LT(p.x0, p.x1) << style << " at " << a;
      EXPECT_LT(p.y0, p.y1) << style << " at " << a;
      // Every coordinate stays within about a million pixels, so no float anchor reaches an
      // out-of-range integer conversion.
      for (const int v : {p.x0, p.x1, p.y0, p.y1, p.text_x, p.text_y})
        EXPECT_LE(std::abs(v), 1000100) << style << " at " << a;
      // A positive anchor must land far above the map; a wrapped corner would come out negative.
      if (a > 0.0f) {
        EXPECT_GT(p.y0, 999000) << "off the top, not wrapped below";
      }
    }
  }
}

// Fills per style; only style -3 blends, at two thirds opacity, and every boxed style writes black
// text.
TEST(label_plan, FillsPerStyle) {
  struct {
    int style;
    rgba fill;
    bool blend;
  } cases[] = {
      {10, {0.5f, 1, 0.5f, 1}, false}, {11, {0.8f, 0.5f, 0.5f, 1}, false}, {12, {0.5f, 1, 1, 1}, false},
      {101, {1, 0.5f, 0, 1}, false},   {102, {1, 0, 0, 1}, false},         {0, {1, 1, 1, 1}, false},
      {-2, {1, 1, 1, 1}, false},       {5, {0.2f, 0.4f, 0.6f, 1}, false},  {-3, {0.2f, 0.4f, 0.6f, 0.6666f}, true},
  };
  for (const auto& c : cases) {
    const label_plan p = plan_label(c.style, 40, 10, 10, 10, 200, lab);
    ASSERT_EQ(p.box.size(), 1u) << c.style;
    EXPECT_EQ(p.box[0].points[0].colour, c.fill) << c.style;
    EXPECT_EQ(p.box[0].blend, c.blend) << c.style;
    EXPECT_EQ(p.text_colour, (rgba{0, 0, 0, 1})) << c.style;
  }
  // Style 13 splits its box into two triangles of three points each, pink in the lower left and
  // cyan in the upper right, meeting at the box's corners.
  const label_plan split = plan_label(13, 40, 10, 10, 10, 200, lab);
  ASSERT_EQ(split.box[0].points.size(), 6u);
  EXPECT_EQ(split.box[0].points[0].colour, (rgba{0.8f, 0.5f, 0.5f, 1})) << "lower left pink";
  EXPECT_EQ(split.box[0].points[3].colour, (rgba{0.5f, 1, 1, 1})) << "upper right cyan";
  EXPECT_EQ(split.box[0].points[3].x, split.x1);
  EXPECT_EQ(split.box[0].points[3].y, split.y1);

  // Style -9 draws no box; its text is bold in the label colour.
  const label_plan bold = plan_label(-9, 40, 10, 10, 10, 200, lab);
  EXPECT_TRUE(bold.box.empty());
  EXPECT_TRUE(bold.bold);
  EXPECT_EQ(bold.text_colour, (rgba{0.2f, 0.4f, 0.6f, 1}));

  // Style 1 adds a second shape, a bar 5 wide, here from x 13 to 24 at y 18 for an anchor at (10,
  // 10).
  const label_plan bar = plan_label(1, 40, 10, 10, 10, 200, lab);
  ASSERT_EQ(bar.box.size(), 2u);
  EXPECT_FLOAT_EQ(bar.box[1].width, 5.0f);
  EXPECT_FLOAT_EQ(bar.box[1].points[0].x, 13.0f);
  EXPECT_FLOAT_EQ(bar.box[1].points[1].x, 24.0f);
  EXPECT_FLOAT_EQ(bar.box[1].points[0].y, 18.0f);
}

class map_labels_test : public ::testing::Test {
protected:
  // Clears the shared globals before every test of this fixture.
  void SetUp() override { reset_map_state(); }
};

// The cursor label comes first at ycur, then each listed zone 20 px further along.
TEST_F(map_labels_test, CursorLabelThenTheZonesUnderTheCursor) {
  xcur = 300.0f, ycur = 200.0f;
  store_apt(2, 1, "Demo Field", 0, 0, 0, 0, 1);
  cur_apt = 1;
  auto texts = [] {
    std::vector<std::string> t;
    for (const auto& l : plan_other_labels()) t.push_back(l.text + "@" + std::to_string(static_cast<int>(l.y)));
    return t;
  };
  // With a landing area under the cursor its name is the label.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Demo Field@200"}));
  cur_apt = -1, cur_alt = 1449.6f;
  std::snprintf(CUnitAlt, unit_text_size, "m");
  // Without one the altitude is rounded, 1449.6 to 1450, and followed by the altitude unit.
  EXPECT_EQ(texts(), (std::vector<std::string>{"1450m@200"}));
  cur_alt = -1000.0f;
  EXPECT_TRUE(texts().empty()) << "off the terrain, no landing area: no cursor label";

  ShoAS = 1, AS_ShoAct = 1;
  // Zones 0 to 2 are of class 2, zone 3 of class 5; class 5 is left unselected, so zone 3 is never
  // listed.
  for (int z = 0; z < 4; ++z) AS_Zon[z][0] = z == 3 ? 5 : 2, AS_Nam[z] = "Zone " + std::to_string(z);
  AS_Sel[2] = 1, AS_Sel[5] = 0;
  AS_Col[2][0] = 0.9f;
  // Zone 1's trigger of 0 keeps it out of the list while AS_ShoAct is 1; zones with -1 and 100
  // stay in.
  AS_Trig[0] = -1, AS_Trig[1] = 0, AS_Trig[2] = 100, AS_Trig[3] = 1;
  cur_zon = 4;
  // The cursor lies in all four zones.
  CZ[0] = 0, CZ[1] = 1, CZ[2] = 2, CZ[3] = 3;
  EXPECT_EQ(texts(), (std::vector<std::string>{"Zone 0@200", "Zone 2@220"}))
      << "zones listed from ycur: stateless ones only while all are shown, unselected classes never";
  const auto zone = plan_other_labels()[0];
  EXPECT_EQ(zone.style, 1);
  // A zone label takes its zone's colour in style 1.
  EXPECT_FLOAT_EQ(zone.colour[0], 0.9f);
  AS_ShoAct = 0;
  cur_alt = 10.0f;
  // With AS_ShoAct off, zone 1 joins the list, and the altitude label moves the zones down by 20
  // px.
  EXPECT_EQ(texts(), (std::vector<std::string>{"10m@200", "Zone 0@220", "Zone 1@240", "Zone 2@260"}));
  ShoAS = 0;
  EXPECT_EQ(texts().size(), 1u);
}

// With SaddleHelp on, the altitude label gains the cell's latitude and longitude after " - ".
TEST_F(map_labels_test, PassHelpAddsTheCellsLatitudeAndLongitude) {
  cur_alt = 1200.0f, SaddleHelp = 1, ialt = 3, jalt = 4;
  std::snprintf(CUnitAlt, unit_text_size, "m");
  const auto labels = plan_other_labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_TRUE(labels[0].text.starts_with("1200m - ")) << labels[0].text;
  EXPECT_NE(labels[0].text.find(", "), std::string::npos);
}

// The landscape cell is the window's first cell plus the window cell minus one: 501 + 3 - 1 = 503
// and 301 + 4 - 1 = 304.
TEST_F(map_labels_test, PassHelpNamesTheLandscapeCellOfTheWindowCell) {
  cur_alt = 1200.0f, SaddleHelp = 1;
  std::snprintf(CUnitAlt, unit_text_size, "m");
  // The terrain and projection globals are changed below, so they are saved here and put back at
  // the end.
  const trn001_t saved = trn001;
  const utm000_t saved_utm = utm000;
  const utm001_t saved_utm_state = utm001;
  // The fixture landscape's projection: zone 32 north, the south-east corner at 500000 E, 5000000 N.
  utm000.orig_e = 500000.0, utm000.orig_n = 5000000.0, utm000.n0 = 0.0, utm000.rlon0 = 9.0, utm000.nzon = 32;
  utm000.raddeg = 180.0 / std::acos(-1.0), utm000.degrad = std::acos(-1.0) / 180.0;
  utm001.initialized = true;
  trn001.rew = trn001.rns = 90.0f;
  const auto cell_text = [](int i, int j) { // a landscape cell, counted from 1
    float lat = 0.0f, lon = 0.0f;
    // A cell's centre lies half a 90 m cell in from its edges, at 90 (i - 0.5) metres.
    xytolatlon(90.0f * (static_cast<float>(i) - 0.5f), 90.0f * (static_cast<float>(j) - 0.5f), lat, lon);
    char a[32], b[32];
    d2dms(lat, 1, a);
    d2dms(lon, 0, b);
    return "1200m - " + std::string(a) + ", " + b;
  };
  const struct {
    int i_00, j_00, i, j; // the window's first cell; the landscape cell of window cell (3, 4)
  } cases[] = {{1, 1, 3, 4}, {501, 301, 503, 304}};
  for (const auto& c : cases) {
    trn001.i_00 = c.i_00, trn001.j_00 = c.j_00;
    ialt = 3, jalt = 4;
    const auto labels = plan_other_labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, cell_text(c.i, c.j)) << "window from " << c.i_00 << ", " << c.j_00;
  }
  // The two windows must give different texts, or the cases above could not tell the offset apart.
  EXPECT_NE(cell_text(3, 4), cell_text(503, 304));
  trn001 = saved;
  utm000 = saved_utm;
  utm001 = saved_utm_state;
}

TEST_F(map_labels_test, ScaleBarOfTwoKilometresWithTheNauticalMileTick) {
  // At 10 m a pixel the view is 1000 px wide and the 2 km bar is 200 px.
  KmSca = 2000.0f, NMSca = 1000.0f, resol = 10.0f;
  xwMmin = 0, xwMmax = 10000, ywMmin = 0, ywMmax = 8000;
  const scale_plan p = plan_scale(nullptr);
  EXPECT_EQ(p.km_text, "2 km");
  EXPECT_EQ(p.nm_text, "1 NM");
  // The labels start 10 px into the bar: 1000 - 200 - 10 = 790.
  EXPECT_EQ(p.text_x, 1000 - 200 - 10);
  // The bar ends 20 px from the right edge, 20 px above the bottom.
  const map_shape& bar = p.shapes[1];
  EXPECT_FLOAT_EQ(bar.points[5].x, 10000.0f - 200.0f);
  EXPECT_FLOAT_EQ(bar.points[5].y, 200.0f);
  // The nautical-mile tick stands 1852 m, one nautical mile, from the bar's west end.
  EXPECT_FLOAT_EQ(bar.points[6].x - bar.points[0].x, 1852.0f) << "nautical-mile tick";
  EXPECT_FLOAT_EQ(bar.points[7].y, 100.0f) << "downwards";
  EXPECT_FLOAT_EQ(p.shapes[0].points[0].colour.a, 0.5f);
  // The half-transparent box starts 200 m, 20 px, west of the bar's start.
  EXPECT_FLOAT_EQ(p.shapes[0].points[0].x, 10000.0f - 200.0f - 2000.0f - 200.0f);
}

// Below a kilometre the bar reads in metres and the tick in tenths or
// hundredths of a nautical mile, whichever the pilot's unit.
TEST_F(map_labels_test, ScaleLabelsOfShortBarsAndTheirPlaceInsideTheMap) {
  struct label_case {
    float km, nm;
    const char *km_text, *nm_text;
  };
  // Lengths under 1000 m read in metres; the mile text keeps as many decimals as the value needs.
  for (const label_case& c : {label_case{2000, 1000, "2 km", "1 NM"}, {50000, 20000, "50 km", "20 NM"},
                              {1000, 500, "1 km", "0.5 NM"}, {500, 200, "500 m", "0.2 NM"},
                              {100, 50, "100 m", "0.05 NM"}, {10, 5, "10 m", "0.005 NM"}}) {
    EXPECT_EQ(scale_km_text(c.km), c.km_text);
    EXPECT_EQ(scale_nm_text(c.nm), c.nm_text);
  }

  // A 200 m bar on a map 400 px wide at 2 m/px: labels wider than the bar
  // keep to the map; without a map resolution nothing is planned.
  KmSca = 200.0f, NMSca = 100.0f, resol = 2.0f;
  MapWid = 400;
  xwMmin = 0, xwMmax = 800, ywMmin = 0, ywMmax = 600;
  // At 20 px a character "0.1 NM" is 120 px, wider than the 100 px bar, so the labels end 4 px
  // inside the 400 px map: 276.
  const auto wide = [](const std::string& t) { return 20 * static_cast<int>(t.size()); }; // "0.1 NM": 120 px
  const scale_plan p = plan_scale(wide);
  EXPECT_EQ(p.text_x, 400 - 120 - 4) << "ends 4 px inside the map";
  // Without a measuring function the labels start 10 px into the bar.
  EXPECT_EQ(plan_scale(nullptr).text_x, 400 - 100 - 10) << "narrow labels stay 10 px into the bar";
  // A zero, negative or NaN resolution gives an empty plan.
  for (const float none : {0.0f, -1.0f, std::nanf("")}) {
    resol = none;
    const scale_plan nothing = plan_scale(wide);
    EXPECT_TRUE(nothing.shapes.empty()) << "resol " << none;
    EXPECT_TRUE(nothing.km_text.empty()) << "resol " << none;
  }
  // The labels' start is clamped to the map's left edge.
  resol = 1.0e-30f; // a bar of 2e32 px: far past the map's left edge
  EXPECT_EQ(plan_scale(wide).text_x, 0) << "the labels start at the map's edge";
}

TEST_F(map_labels_test, WindFromTheWestPointsEastFromWestOfTheGlider) {
  XPla = 5000.0f, YPla = 3000.0f;
  WindScale = 1.0f, PlaneSize = 12.0f, resol = 1.0f;
  // Wind from 270 degrees, that is from the west.
  const wind_arrow_plan p = plan_wind_arrow(60.0f, 270.0f, 20);
  const map_shape& outline = p.shapes[1];
  const shape_vertex tip = outline.points[0], barb = outline.points[1];
  EXPECT_GT(tip.x, barb.x) << "points east";
  EXPECT_NEAR(tip.y, YPla, 1e-3f);
  EXPECT_LT((tip.x + barb.x) / 2.0f, XPla) << "centred west of the glider";
  // L = 36 m: tip at L (0.5 - 0.5) = 0, barbs at L (-0.5 - 0.5) = -36 upwind.
  EXPECT_NEAR(tip.x, XPla, 1e-3f);
  EXPECT_NEAR(barb.x, XPla - 36.0f, 1e-3f);
  // Half of the 20 px text, 10, lies beyond the barbs on the upwind side.
  EXPECT_NEAR(p.text_centre_x, XPla - 36.0f - 10.0f, 1e-3f) << "half the text beyond the barbs";
  EXPECT_NEAR(p.text_centre_y, YPla, 1e-3f);
  EXPECT_EQ(p.text, "60");
  // With NUnitV 1 the speed is scaled by FCvV: 60 x 0.54 = 32.4, shown as "32".
  NUnitV = 1, FCvV = 0.5399568f;
  EXPECT_EQ(wind_speed_text(60.0f), "32");
  // With the reach shown, the arrow's tip moves to the reach start.
  ShoRch = 1, XRch = 100.0f, YRch = 50.0f;
  EXPECT_NEAR(plan_wind_arrow(60.0f, 270.0f, 20).shapes[1].points[0].x, 100.0f, 1e-3f) << "at the reach start";
}

TEST_F(map_labels_test, RouteLineByReachability) {
  // Three route points along y 10; the cross is drawn at the last, (200, 10), its arms PlaneSize
  // long.
  nman = 3;
  for (int i = 0; i < 3; ++i) ppman[i][0] = 100.0f * i, ppman[i][1] = 10.0f;
  ColRng[0] = 0.3f, ColRng[1] = 0.6f, ColRng[2] = 0.9f;
  Next_TP_Reachable = 1;
  map_shapes s = plan_deg_man();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].stipple, route_line_stipple);
  EXPECT_FLOAT_EQ(s[0].width, 2.75f);
  EXPECT_EQ(s[0].points[0].colour, (rgba{0.3f, 0.6f, 0.9f, 1}));
  EXPECT_FLOAT_EQ(s[1].points[0].x, 200.0f - PlaneSize);
  EXPECT_FLOAT_EQ(s[1].points[3].y, 10.0f + PlaneSize);
  Next_TP_Reachable = 0;
  s = plan_deg_man();
  EXPECT_FLOAT_EQ(s[0].width, 1.5f);
  EXPECT_EQ(s[0].points[0].colour, (rgba{0, 0, 0, 1}));
  EXPECT_EQ(s[1].points[0].colour, (rgba{0.3f, 0.6f, 0.9f, 1})) << "the cross keeps the range colour";
  EXPECT_FLOAT_EQ(s[1].width, 1.5f);
}

TEST_F(map_labels_test, BackgroundCoversOnlyTheImagesPartOfTheView) {
  mapx = 1000.0f, mapy = 800.0f;
  // The view spans x -500 to 1500 and y 200 to 600 over an image of 1000 x 800 m.
  xwMmin = -500.0f, xwMmax = 1500.0f, ywMmin = 200.0f, ywMmax = 600.0f;
  background_quad q = plan_map_textures();
  ASSERT_TRUE(q.visible);
  EXPECT_FLOAT_EQ(q.x0, 0.0f);
  EXPECT_FLOAT_EQ(q.x1, 1000.0f);
  EXPECT_FLOAT_EQ(q.s0, 0.0f);
  EXPECT_FLOAT_EQ(q.s1, 1.0f);
  // The quad is cut to the image in x and takes rows 200/800 to 600/800 of the texture: 0.25 to
  // 0.75.
  EXPECT_FLOAT_EQ(q.t0, 0.25f);
  EXPECT_FLOAT_EQ(q.t1, 0.75f);
  ReliefShading = 1, ShadingDone = 1;
  // With relief shading done, the quad covers the shaded area, here from x 200 to 600.
  X_Ori = 200.0f, Y_Ori = 0.0f, X_Dim = 400.0f, Y_Dim = 800.0f;
  q = plan_map_textures();
  EXPECT_FLOAT_EQ(q.x0, 200.0f);
  EXPECT_FLOAT_EQ(q.s1, 1.0f);
  // A view from 700 to 900 lies wholly east of the shading, so nothing is drawn.
  xwMmin = 700.0f, xwMmax = 900.0f;
  EXPECT_FALSE(plan_map_textures().visible) << "the shading lies outside the view";
}

} // namespace
