// The elevation-profile panel's scene from the published profiles: the
// verdict, conflicts and safety line, ticks and labels, airspace bands,
// the target's limit bars, the margin labels, the title and the placements.

#include "display/draw_deg.h"
#include "display/panel_text.h"

#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "state/task_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// This label height in pixels is passed to build_profile_scene. Together with resDy it sets how
// many metres a label covers: 10 px × 20 m = 200 m.
constexpr int label_h = 10; // px
// ground() writes this altitude at every sample, and the expected heights below are stated
// relative to it.
constexpr float flat_ground = 500.0f;

class profile_panel_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_display_globals();
    reset_flight_display();
    reset_map_view();
    reset_map_layout();
    reset_startup_state();
    reset_reach_worker_state();
    // The tests read the safety line as ground plus SftyG, which gives 650 m here; the green
    // verdict needs an arrival at least SftyH above the ground.
    SftyH = 300, SftyG = 150;
    // Unit factors of 1 make the numbers in labels and the title equal to metres.
    FCvAlt = FCvDis = 1.0f;
    std::strcpy(CUnitAlt, "m");
    std::strcpy(CUnitDis, "km");
    ddmin = 0, ddmax = 20000, zdmin = 0, zdmax = 2500;
    // The spans are 20000 m by 2500 m, with resDx of 40 m and resDy of 20 m a pixel; resDy scales
    // the label heights in metres.
    resDx = 40, resDy = 20;
    AS_Nbzon = 0;
    // With no next waypoint there is no target, so no limit bars are drawn and the title gets no
    // "=>".
    Next_WP = Tgt_WP = 0;
    // The default arrival of 801 m is 301 m above the ground, one metre more than SftyH, so the
    // verdict is green.
    route({{0, 2000}, {19500, 700}, {20000, 801}});
    ground(20000, 100);
  }
  // The vertex and ground counts are globals; zeroing them keeps a test's route from leaking into
  // the next test.
  void TearDown() override { np_deg = np_gnd = 0; }

  static void route(std::initializer_list<std::pair<float, float>> vertices) {
    np_deg = 0;
    for (auto [d, z] : vertices) {
      p2deg[np_deg][0] = d, p2deg[np_deg][1] = z;
      // A flag of 0 marks an ordinary vertex. A 1 gives the vertex a long mark, as the vertex-mark
      // test shows.
      Is_WPman[static_cast<std::size_t>(np_deg)] = 0;
      ++np_deg;
    }
  }
  // Flat ground every `step` m up to `length`, no airspace.
  static void ground(float length, float step) {
    np_gnd = 0;
    // The bound is inclusive, so ground(20000, 100) writes 201 samples, from 0 to 20000.
    for (float d = 0; d <= length; d += step) {
      float* s = p2gnd[np_gnd++];
      // Slots 2 to 5 hold -999.99. The airspace test shows that such a floor in slot 2 breaks an
      // airspace band.
      s[0] = d, s[1] = flat_ground, s[2] = s[4] = -999.99f, s[3] = s[5] = -999.99f;
    }
  }
};

// Alpha is ignored; only the colour channels count.
bool same(const deg_rgba& a, const deg_rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(profile_panel_test, VerdictByArrivalHeight) {
  // The cases run from ground + 300 (green) down through +299 and +1 (orange) to the ground itself
  // and below it (red). The default ground is 500 m and SftyH is 300.
  const struct {
    float arrival;
    deg_rgba colour;
  } cases[] = {{flat_ground + 1, deg_orange}, {flat_ground + 300, deg_green}, {flat_ground + 299, deg_orange},
               {flat_ground, deg_red},        {flat_ground - 1, deg_red}};
  for (const auto& c : cases) {
    route({{0, 2000}, {19500, 700}, {20000, c.arrival}});
    const profile_scene s = build_profile_scene(label_h);
    EXPECT_EQ(s.conflicts, 0) << c.arrival;
    EXPECT_TRUE(same(s.verdict, c.colour)) << c.arrival;
    EXPECT_TRUE(same(s.margins[2].colour, c.colour)) << "the end mark takes the verdict";
  }
}

TEST_F(profile_panel_test, DipsCountOnlyBeforeTheLastKilometre) {
  route({{0, 2000}, {19100, 700}, {20000, 900}}); // never under the safety line (650 m)
  EXPECT_EQ(build_profile_scene(label_h).conflicts, 0);
  route({{0, 2000}, {19100, 700}, {19500, 600}, {20000, 900}}); // under the safety line from 19200 on
  EXPECT_EQ(build_profile_scene(label_h).conflicts, 0) << "19200..19500 lie within 1000 m of the end";
  // The leg from 600 m at 18000 m to 900 m at 20000 m stays under 650 m until about 18333 m. That
  // is more than 1000 m before the end, so it counts as a conflict.
  route({{0, 2000}, {18000, 600}, {20000, 900}});
  const profile_scene s = build_profile_scene(label_h);
  EXPECT_GT(s.conflicts, 0);
  EXPECT_TRUE(same(s.verdict, deg_red)) << "a conflict makes a high arrival red";
}

TEST_F(profile_panel_test, SafetyLineRampsDownWhenSafetyHeightBelowClearance) {
  // Here the safety height, 150, is below the clearance, 300.
  SftyH = 150, SftyG = 300;
  const profile_scene ramp = build_profile_scene(label_h);
  for (const deg_point& p : ramp.safety) {
    // r is the distance left to the end. Within 1500 m the line stays under a ramp of 0.1 m per
    // metre that starts at ground + 150 at the end: at r = 1500 the ramp reaches ground + 300. The
    // extra 0.01 allows for float rounding.
    const float r = 20000 - p.d;
    if (r < 1500) EXPECT_LE(p.z, flat_ground + 150 + 0.1f * r + 0.01f) << p.d;
    else EXPECT_FLOAT_EQ(p.z, flat_ground + 300) << p.d;
  }
  EXPECT_FLOAT_EQ(ramp.safety.back().z, flat_ground + 150);

  SftyH = 300, SftyG = 150;
  // With SftyH at or above SftyG there is no ramp, and the line stays at ground + 150 all the way.
  for (const deg_point& p : build_profile_scene(label_h).safety) EXPECT_FLOAT_EQ(p.z, flat_ground + 150);
}

TEST_F(profile_panel_test, MarginLabelsKeepApart) {
  // With equal values the clearance and safety-height labels would sit at the same level.
  SftyH = SftyG = 300;
  const profile_scene equal = build_profile_scene(label_h);
  EXPECT_GT(equal.margins[1].label_z, equal.margins[0].label_z) << "the safety-height label goes above";
  EXPECT_EQ(equal.margins[0].text, "300 m AGL");
  EXPECT_EQ(equal.margins[2].text, "801 m MSL");

  SftyH = 300, SftyG = 150;
  resDy = 5; // 150 m apart is then more than a label and its gap: each at its own level
  const profile_scene apart = build_profile_scene(label_h);
  // Labels are centred on their lines. Half a label is 0.5 × 10 px × 5 m = 25 m, so the labels sit
  // at 625 m and 775 m.
  const float half = 0.5f * label_h * resDy;
  EXPECT_FLOAT_EQ(apart.margins[0].label_z, flat_ground + 150 - half);
  EXPECT_FLOAT_EQ(apart.margins[1].label_z, flat_ground + 300 - half);
  // The arrival 301 m up sits on the safety-height label: it moves two lines up.
  EXPECT_FLOAT_EQ(apart.margins[2].label_z, apart.margins[1].label_z + 2 * label_h * resDy);
}

TEST_F(profile_panel_test, TitleWithGlideRatioAndTarget) {
  // DH is the start minus the ground at the end: 2000 - 500 = 1500. The ratio is 20000 / 1500 =
  // 13.3.
  EXPECT_EQ(profile_title(), "20.0 km (DH=1500 m, GR=13.3) ");
  route({{0, 400}, {20000, 300}});
  // A negative height difference shows a ratio of 1000.0.
  EXPECT_EQ(profile_title(), "20.0 km (DH=-100 m, GR=1000.0) ") << "a start below the end's ground";
  // LangFR renames the ratio from GR to F.
  LangFR = 1;
  EXPECT_EQ(profile_title(), "20.0 km (DH=-100 m, F=1000.0) ");
  LangFR = 0;
  // With a next waypoint set, the title adds "=> " and the name WP_nam[Tgt_WP].
  Next_WP = 2, Tgt_WP = 3;
  WP_nam[3] = "Ridge East";
  EXPECT_EQ(profile_title(), "20.0 km (DH=-100 m, GR=1000.0) => Ridge East");
  // Looking straight ahead replaces the whole title with the length and "straight ahead".
  AheadProfile = 1;
  AheadProfLength = 20000;
  EXPECT_EQ(profile_title(), "20.0 km straight ahead ");
}

TEST_F(profile_panel_test, StraightAheadTicksAndDistanceLabel) {
  route({{0, 1500}, {20000, 900}});
  const profile_scene s = build_profile_scene(label_h);
  // Over 20000 m only 0 and 10000 get ticks; the tick at 0 is the long one, and only it is
  // labelled.
  ASSERT_EQ(s.distance_ticks.size(), 2u);
  EXPECT_FLOAT_EQ(s.distance_ticks[0].d0, 0);
  EXPECT_FLOAT_EQ(s.distance_ticks[0].width, 2.5f) << "long at 0";
  EXPECT_FLOAT_EQ(s.distance_ticks[1].d0, 10000);
  EXPECT_FLOAT_EQ(s.distance_ticks[1].width, 1.5f);
  ASSERT_EQ(s.distance_labels.size(), 1u);
  EXPECT_EQ(s.distance_labels[0].text, "0");
}

TEST_F(profile_panel_test, AltitudeGridInMetresLabelsInTheDisplayUnit) {
  // Grid lines stay at round metres while the labels are converted to feet: 1000 m × 3.28084 gives
  // 3281 and 2000 m gives 6562.
  FCvAlt = 3.28084f;
  zdmax = 2500;
  const profile_scene feet = build_profile_scene(label_h);
  ASSERT_EQ(feet.altitude_labels.size(), 3u);
  EXPECT_EQ(feet.altitude_labels[1].text, "3281");
  EXPECT_EQ(feet.altitude_labels[2].text, "6562");
  // 0, then 1000 and 500, 2000 and 1500, then the three edges.
  ASSERT_EQ(feet.grid.size(), 8u);
  EXPECT_FLOAT_EQ(feet.grid[3].z0, 2000);
  EXPECT_FLOAT_EQ(feet.grid[4].z0, 1500);

  // Below 1000 m no grid line fits except the 0 m line.
  zdmax = 900;
  const profile_scene low = build_profile_scene(label_h);
  ASSERT_EQ(low.grid.size(), 4u) << "the 0 m line and three edges";
  ASSERT_EQ(low.altitude_labels.size(), 1u);
  EXPECT_EQ(low.altitude_labels[0].text, "0");
}

TEST_F(profile_panel_test, AirspaceRunsSplitAtNegativeFloors) {
  AS_Nbzon = 1;
  // The sentinel floor in the third sample ends the first band, which leaves two bands of two
  // samples each.
  const float lowers[] = {0, 100, -999.99f, 200, 300};
  np_gnd = 5;
  for (int k = 0; k < 5; ++k) {
    p2gnd[k][0] = 100.0f * k, p2gnd[k][1] = flat_ground;
    p2gnd[k][2] = lowers[k], p2gnd[k][3] = 1500;
    p2gnd[k][4] = -1, p2gnd[k][5] = -1;
  }
  const profile_scene s = build_profile_scene(label_h);
  ASSERT_EQ(s.airspace.size(), 2u);
  EXPECT_EQ(s.airspace[0].size(), 2u) << "a floor of exactly 0 is a band";
  EXPECT_EQ(s.airspace[1].size(), 2u);
  // With no zones there are no bands, even though the floors are still set.
  AS_Nbzon = 0;
  EXPECT_TRUE(build_profile_scene(label_h).airspace.empty());
}

TEST_F(profile_panel_test, LimitBarsAreTheTargetsWhileLookingAhead) {
  Next_WP = 2, Tgt_WP = 3;
  // Every table is cleared first, so only the values set below count; no_ceiling_altitude marks a
  // missing ceiling.
  tp_min_alt[1].fill(0), tp_max_alt.fill(no_ceiling_altitude), tp_pp[2].fill(0);
  tp_min_alt[1][2] = 1200, tp_max_alt[2] = 1800; // N's limits
  tp_pp[2][3] = 400, tp_min_alt[1][3] = 900, tp_max_alt[3] = 2000; // T's
  // The bars come from T's limits: one from the ground up to 900 m and one from 2000 m up to
  // zdmax. N's 1200 m and 1800 m are not used.
  const profile_scene s = build_profile_scene(label_h);
  ASSERT_EQ(s.limit_bars.size(), 2u);
  EXPECT_FLOAT_EQ(s.limit_bars[0].z0, flat_ground);
  EXPECT_FLOAT_EQ(s.limit_bars[0].z1, 900);
  EXPECT_FLOAT_EQ(s.limit_bars[1].z0, 2000);
  EXPECT_FLOAT_EQ(s.limit_bars[1].z1, zdmax);

  // With T unlimited no bars are drawn, even though N still has limits.
  tp_min_alt[1][3] = 0, tp_max_alt[3] = no_ceiling_altitude; // T without limits, N with
  EXPECT_TRUE(build_profile_scene(label_h).limit_bars.empty());

  // With no next waypoint there are no bars and no "=>" in the title, even with T's floor set
  // again.
  Next_WP = 0;
  tp_min_alt[1][3] = 900;
  EXPECT_TRUE(build_profile_scene(label_h).limit_bars.empty());
  EXPECT_EQ(profile_title().find("=>"), std::string::npos);
}

TEST_F(profile_panel_test, WithoutGroundSampleOnlyTheGrid) {
  // Without ground samples only the grid is built: there is no route, no margins and an empty
  // title.
  np_gnd = 0;
  const profile_scene s = build_profile_scene(label_h);
  EXPECT_FALSE(s.has_ground);
  EXPECT_FALSE(s.grid.empty());
  EXPECT_TRUE(s.route.empty());
  EXPECT_TRUE(s.margins.empty());
  EXPECT_EQ(profile_title(), "");
}

TEST_F(profile_panel_test, VertexMarksBeyondTheTurnpointTableAreTicks) {
  np_deg = 300; // more vertices than the turnpoint flags hold
  for (int i = 0; i < np_deg; ++i) p2deg[i][0] = 60.0f * i, p2deg[i][1] = 1500;
  Is_WPman[1] = 1;
  const profile_scene s = build_profile_scene(label_h);
  // The first and last of the 300 vertices get no mark, which leaves 298. marks[0] is the flagged
  // vertex 1, so it is long; marks[250] is vertex 251, whose mark is a plain tick.
  ASSERT_EQ(s.vertex_marks.size(), 298u);
  EXPECT_FLOAT_EQ(s.vertex_marks[0].width, 2.5f);
  EXPECT_FLOAT_EQ(s.vertex_marks[250].width, 1.5f);
}

TEST_F(profile_panel_test, TitleSizeStopsAtTheFloor) {
  // The size steps down from 16 points until the width fits the space: at 40 px a point, 14 gives
  // 560 > 555 and 13 gives 520, which fits. At 60 px a point nothing fits 100, so the floor is
  // returned.
  const auto wide = [](int points) { return points * 60; };
  EXPECT_EQ(fitted_title_size(16, 100, wide), title_floor_points) << "never fits: drawn at the floor";
  EXPECT_EQ(fitted_title_size(16, 555, [](int points) { return points * 40; }), 13);
  EXPECT_EQ(fitted_title_size(16, 555, [](int points) { return points * 10; }), 16);
}

TEST_F(profile_panel_test, Placements) {
  // In a 900 × 700 px map, a panel on the right starts at x = 900 - 555 = 345 and a panel at the
  // top at y = 700 - 150 = 550. Positions 0 and 9 give the same result as 1.
  MapLeft = 0, MapBot = 0, MapRight = 900, MapTop = 700, MapWid = 900;
  const struct {
    int pos, x, y, width;
  } cases[] = {{1, 0, 0, 555},   {2, 0, 0, 900},   {3, 345, 0, 555}, {4, 345, 550, 555},
               {5, 0, 550, 900}, {6, 0, 550, 555}, {0, 0, 0, 555},   {9, 0, 0, 555}};
  for (const auto& c : cases) {
    const deg_viewport v = deg_placement(c.pos);
    EXPECT_EQ(v.x, c.x) << c.pos;
    EXPECT_EQ(v.y, c.y) << c.pos;
    EXPECT_EQ(v.width, c.width) << c.pos;
    EXPECT_EQ(v.height, 150) << c.pos;
  }
}

} // namespace
