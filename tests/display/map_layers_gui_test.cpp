// Map layers drawn over the fixture world's map image and probed by pixel:
// a weather zone where its drift has carried it, in the style of whether the
// flight-plan box shows it; the glide-ratio boxes with the layers drawn
// after their pixel overlay in place; a marker's symbol and label.

#include "display/draw_GGR.h"
#include "display/draw_arrival_altitude.h"
#include "display/draw_label.h"
#include "display/draw_markers.h"
#include "display/draw_sil.h"
#include "display/number_labels.h"
#include "display/other_pilots_map.h"
#include "state/other_pilots_display.h"
#include "tests/fixtures/gl_read_back.h"
#include "tests/display/gui_window_fixture.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Named: the display test files compile in batches, each with its own window size.
namespace map_layers_gui_file {
namespace {

namespace wkit = platform::wkit;

class map_layers_gui_test : public display_gui_test::map_image_test {
protected:
  void SetUp() override {
    map_image_test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    whole_image_view(); // 9 m a pixel
    ntrj = 0, xbaro = 0, Computed = 0;
    FCvAlt = 1.0f;
    std::strcpy(CUnitAlt, "m");
  }

  static bool near(const pixel& a, const pixel& b, int tolerance) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
  }
  static pixel colour(float r, float g, float b) {
    return {static_cast<int>(std::lround(255 * r)), static_cast<int>(std::lround(255 * g)),
            static_cast<int>(std::lround(255 * b))};
  }
  // The whole frame, row 0 at the bottom.
  static std::vector<pixel> whole_frame() {
    frame();
    return read_back_buffer<pixel>(width, height);
  }
  static const pixel& at(const std::vector<pixel>& f, int x, int y) {
    EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << x << "," << y;
    return f.at(static_cast<std::size_t>(std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)));
  }
};

// Zone 1, a rectangle; its drift is 2 m/s east and 1 m/s south.
constexpr float zone_x0 = 0.3f, zone_x1 = 0.5f, zone_y0 = 0.3f, zone_y1 = 0.6f; // of the image
constexpr float drift_x = 2.0f, drift_y = -1.0f;
constexpr float task_start = 3600.0f, elapsed = 300.0f; // s

// Zone 2 lies north-west of it, of the same height, and drifts 1.5 m/s
// east. Zone 0, the base weather, has an outline of its own further east;
// it is never drawn.
constexpr float second_x0 = 0.15f, second_dy = 0.3f, second_drift_x = 1.5f;
constexpr float base_x0 = 0.7f;

void set_zone() {
  WZCount = 3, Show_WX = 1;
  WZPointCount[0] = WZPointCount[1] = WZPointCount[2] = 4;
  const float xs[4] = {zone_x0, zone_x1, zone_x1, zone_x0}, ys[4] = {zone_y0, zone_y0, zone_y1, zone_y1};
  for (int j = 0; j < 4; ++j) WZpp[1][j][0] = xs[j] * mapx, WZpp[1][j][1] = ys[j] * mapy;
  const float base_xs[4] = {base_x0, 0.9f, 0.9f, base_x0};
  for (int j = 0; j < 4; ++j) WZpp[0][j][0] = base_xs[j] * mapx, WZpp[0][j][1] = ys[j] * mapy;
  const float second_xs[4] = {second_x0, 0.25f, 0.25f, second_x0};
  for (int j = 0; j < 4; ++j) WZpp[2][j][0] = second_xs[j] * mapx, WZpp[2][j][1] = (ys[j] + second_dy) * mapy;
  WZ_Vx[1] = drift_x, WZ_Vy[1] = drift_y;
  WZ_Vx[2] = second_drift_x, WZ_Vy[2] = 0.0f;
  CondorStartTime = task_start;
  ColWXZ[0] = 0.5f, ColWXZ[1] = 0.75f, ColWXZ[2] = 1.0f;
}

// The newest trajectory point `t` seconds after the task start, in the map's
// south-west corner, away from the zone.
void flown_for(float t) {
  ntrj = 1;
  pptrj[0] = {task_start + t, 20.0f, 20.0f, 1000.0f, 0.0f, 0.0f, 0.0f};
}

TEST_F(map_layers_gui_test, WeatherZoneMovesWithItsDriftAndIsDashedWhileTheBoxShowsIt) {
  set_zone();
  // The west edge's middle third, before and after the drift.
  const float edge_x = zone_x0 * mapx, mid_y = 0.5f * (zone_y0 + zone_y1) * mapy;
  const int rows = static_cast<int>((zone_y1 - zone_y0) * mapy / resol / 3.0f);
  struct edge {
    int x, y0;
  };
  const edge at_start{px(edge_x), py(mid_y) - rows / 2};
  const edge drifted{px(edge_x + elapsed * drift_x), py(mid_y + elapsed * drift_y) - rows / 2};
  const edge base{px(base_x0 * mapx), py(mid_y) - rows / 2};
  const float second_mid_y = mid_y + second_dy * mapy;
  const edge second_at_start{px(second_x0 * mapx), py(second_mid_y) - rows / 2};
  const edge second_drifted{px(second_x0 * mapx + elapsed * second_drift_x), py(second_mid_y) - rows / 2};

  // Pixels of the edge as (drawn in the zone's colour at alpha, left bare).
  auto census = [&](const std::vector<pixel>& with, const std::vector<pixel>& bare, edge e, float alpha) {
    std::pair<int, int> n{0, 0};
    for (int y = e.y0; y < e.y0 + rows; ++y) {
      const pixel& b = at(bare, e.x, y);
      pixel want;
      for (int c = 0; c < 3; ++c)
        want[c] = static_cast<int>(std::lround(b[c] * (1.0f - alpha) + 255.0f * ColWXZ[c] * alpha));
      if (near(at(with, e.x, y), want, 4)) ++n.first;
      else if (near(at(with, e.x, y), b, 2)) ++n.second;
    }
    return n;
  };

  struct {
    const char* what;
    float cur_wz;
    int box;
    float alpha;
    bool dashed;
  } cases[] = {
      {"another zone", 0.0f, 0, 0.25f, false},
      {"the box's zone, box closed", 1.0f, 0, 0.75f, false},
      {"the box's zone, box open", 1.0f, 1, 1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CurWZ = c.cur_wz, FPLInfoBox = c.box;
    for (const float t : {0.0f, elapsed}) {
      SCOPED_TRACE(t);
      flown_for(t);
      Show_WX = 0;
      const std::vector<pixel> bare = whole_frame();
      Show_WX = 1;
      const std::vector<pixel> with = whole_frame();
      const edge here = t == 0.0f ? at_start : drifted, gone = t == 0.0f ? drifted : at_start;
      const auto [drawn, left] = census(with, bare, here, c.alpha);
      if (c.dashed) {
        // 4 px on, 4 px off along the edge.
        EXPECT_GE(drawn, rows / 4) << "dashes";
        EXPECT_GE(left, rows / 4) << "gaps";
      } else {
        EXPECT_EQ(drawn, rows) << "a solid edge";
      }
      EXPECT_EQ(census(with, bare, gone, 1.0f).second, rows) << "nothing where the zone is not";
      EXPECT_EQ(census(with, bare, base, 1.0f).second, rows) << "no base zone";
      // The other zone keeps its own drift and style.
      const edge second = t == 0.0f ? second_at_start : second_drifted;
      EXPECT_EQ(census(with, bare, second, 0.25f).first, rows) << "the second zone";
      if (t != 0.0f) {
        EXPECT_EQ(census(with, bare, second_at_start, 1.0f).second, rows) << "the second zone has moved";
      }
    }
  }
}

TEST_F(map_layers_gui_test, GlideRatioBoxesWithTheLayersAfterThemInPlace) {
  // The glider 60 m above a landing area 1440 m away (needs 24, green under
  // 40), 80 m above a marker 1224 m away (needs 15, green) and 40 m above
  // the target 1932 m away (needs 48, red).
  XPla = 0.5f * mapx, YPla = 0.5f * mapy, ZPla = 560.0f;
  WGR = 40.0f, WindSpeed = 0.0f, LangFR = 0;
  store_apt(1, 0, "Field", 0.3f * mapx, 0.7f * mapy, 500.0f, 0, 1);
  ASSERT_TRUE(append_marker(0.6f * mapx, 0.75f * mapy, 480.0f, "480 m"));
  XTrg = 0.8f * mapx, YTrg = 0.3f * mapy, ZTrg = 520.0f;
  // After the overlay: the field's arrival box (350 m, yellow) and the legend.
  ShoRch = 1, N_ArrHei = 1, ArrHei = 0, SftyH = 300, SftyG = 100;
  apt_rch[1] = 350.0f; // the table counts from 1
  apt_rch[2] = arrival_none;
  DispReach = 5, ReachDone = 1;

  struct {
    const char* what;
    float x, y, z;
    pixel box;
    bool marker_or_target; // shown also with markers only
  } labels[] = {
      {"field", apt_pp[0][0], apt_pp[0][1], apt_pp[0][2], colour(0, 1, 0), false},
      {"marker", apt_pp[1][0], apt_pp[1][1], apt_pp[1][2], colour(0, 1, 0), true},
      {"target", XTrg, YTrg, ZTrg, colour(1, 0, 0), true},
  };
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode == 1 ? "all landing areas" : "markers only");
    GLint projection_depth = 0, modelview_depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection_depth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview_depth);
    ShoGGR = 0;
    const std::vector<pixel> without = whole_frame();
    ShoGGR = mode;
    const std::vector<pixel> with = whole_frame();
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, projection_depth) << "the overlay pops what it pushed";
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, modelview_depth);

    wkit::set_font_size(16);
    for (const auto& l : labels) {
      SCOPED_TRACE(l.what);
      const std::optional<number_label> planned = plan_GGR(l.x, l.y, l.z);
      ASSERT_TRUE(planned.has_value());
      const int w = wkit::text_box(Font, planned->text).width;
      ASSERT_GT(w, 10);
      const bool shown = mode == 1 || l.marker_or_target;
      // Under the text's baseline, inside the box up and left of the point.
      for (const int x : {planned->px - w, planned->px - w / 2, planned->px - 6}) {
        const pixel& p = at(with, x, planned->py + 22);
        if (shown) EXPECT_TRUE(near(p, l.box, 2)) << "glide-ratio box at " << x;
        else EXPECT_EQ(p, at(without, x, planned->py + 22)) << "no box at " << x;
        EXPECT_FALSE(near(at(without, x, planned->py + 22), l.box, 2)) << "no box without the layer at " << x;
      }
      EXPECT_TRUE(near(at(with, planned->px - w - 20, planned->py + 22),
                       at(without, planned->px - w - 20, planned->py + 22), 1))
          << "left of the box";
    }
    // The field's arrival box up and right of the same point, and the legend.
    const std::optional<number_label> arrival = plan_arrival(0);
    ASSERT_TRUE(arrival.has_value());
    const int w = wkit::text_box(Font, arrival->text).width;
    EXPECT_TRUE(near(at(with, arrival->px + w, arrival->py + 22), colour(1, 1, 0), 2)) << "arrival box";
    EXPECT_TRUE(near(at(with, width - 115, selboxtop - 55), colour(0.965f, 0.885f, 0.797f), 2)) << "legend";
  }
  save_frame("glide_ratio_frame.png");
}

TEST_F(map_layers_gui_test, MarkerSymbolAndLabel) {
  // A marker at the centre of pixel (400, 200).
  const int mx = 400, my = 200;
  const float X = (mx + 0.5f) * resol, Y = (my + 0.5f) * resol;
  store_apt(0, 0, "", 0, 0, 0, 0, 0);
  const std::vector<pixel> bare = whole_frame();
  ASSERT_TRUE(append_marker(X, Y, 1234.6f, marker_name(1234.6f, false)));
  ASSERT_EQ(nb_mkr, 1);
  EXPECT_STREQ(apt_nam[0], "1235 m");
  const std::vector<pixel> with = whole_frame();

  auto blended = [&](int x, int y, float r, float g, float b, float alpha) {
    const pixel& under = at(bare, x, y);
    const float c[3] = {r, g, b};
    pixel want;
    for (int k = 0; k < 3; ++k) want[k] = static_cast<int>(std::lround(under[k] * (1 - alpha) + 255 * c[k] * alpha));
    return near(at(with, x, y), want, 3);
  };
  // The symbol: a pale yellow square at half, crossed by black diagonals.
  EXPECT_TRUE(blended(mx + 4, my, 1.0f, 1.0f, 0.5f, 0.5f)) << "square's fill";
  EXPECT_TRUE(blended(mx, my - 4, 1.0f, 1.0f, 0.5f, 0.5f)) << "square's fill";
  for (const auto& [dx, dy] : {std::pair{3, 3}, {-3, 3}, {3, -3}, {-3, -3}})
    EXPECT_TRUE(near(at(with, mx + dx, my + dy), {0, 0, 0}, 12)) << "diagonal at " << dx << "," << dy;
  EXPECT_TRUE(near(at(with, mx + 12, my), at(bare, mx + 12, my), 1)) << "beside the square";

  // The label: a translucent pale yellow box whose top edge is 8 px below
  // the marker, centred under it, with the name in black.
  wkit::set_font_size(label_font_points(-3));
  const wkit::TextBox box = wkit::text_box(Font, apt_nam[0]);
  const label_plan p = plan_label(-3, box.width, box.height, X / resol + 0.5f, Y / resol + 0.5f - 8.0f, MapWid,
                                  {1.0f, 1.0f, 0.5f});
  EXPECT_EQ(p.y1, my + 1 - 8);
  const int mid_y = (p.y0 + p.y1) / 2;
  EXPECT_TRUE(blended(p.x0 + 1, mid_y, 1.0f, 1.0f, 0.5f, 0.6666f)) << "box left of the text";
  EXPECT_TRUE(blended(p.x1 - 1, mid_y, 1.0f, 1.0f, 0.5f, 0.6666f)) << "box right of the text";
  EXPECT_TRUE(blended((p.x0 + p.x1) / 2, p.y1 - 1, 1.0f, 1.0f, 0.5f, 0.6666f)) << "box over the text";
  EXPECT_TRUE(near(at(with, p.x0 - 3, mid_y), at(bare, p.x0 - 3, mid_y), 1)) << "left of the box";
  int dark = 0;
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1; ++x) dark += near(at(with, x, y), {0, 0, 0}, 60) && !near(at(bare, x, y), {0, 0, 0}, 60);
  EXPECT_GT(dark, 20) << "the name's strokes";

  save_frame("marker_frame.png");
}

// Other pilots: a shown pilot's trail as a line in its colour and its
// competition ID boxed under its newest point; a pilot hidden on the map and
// the pilots' layer switched off draw nothing.
TEST_F(map_layers_gui_test, OtherPilotsTrailsAndLabels) {
  Computed = 1, NavAid = 1, Cunimb = 1, CnbError = 0, CnbLabelStyle = -3;
  reset_other_pilots_display();
  k_cnb = 1;
  const std::vector<pixel> bare = whole_frame();
  const auto m = [](int p) { return (p + 0.5f) * resol; };
  // Pilot 0 flies east then south; pilot 1, hidden on the map, further east.
  const int trail[3][2] = {{150, 250}, {300, 250}, {300, 200}};
  for (const auto& t : trail) upd_cnb(2, 0, "AB", m(t[0]), m(t[1]), 1234, 11, 0.0f);
  for (int k = 0; k < 3; ++k) upd_cnb(2, 1, "CD", m(450 + 50 * k), m(100), 800, 10, 0.0f);
  ASSERT_EQ(cnb_pts[0], 3);
  ASSERT_TRUE(cnb_on_map(0));
  ASSERT_FALSE(cnb_on_map(1));
  const std::vector<pixel> with = whole_frame();

  float rgb[3];
  cnb_color(0, rgb[0], rgb[1], rgb[2]);
  const pixel own = colour(rgb[0], rgb[1], rgb[2]);
  EXPECT_TRUE(near(at(with, 225, 250), own, 40)) << "east leg in the pilot's colour";
  EXPECT_TRUE(near(at(with, 300, 225), own, 40)) << "south leg";
  EXPECT_TRUE(near(at(with, 225, 240), at(bare, 225, 240), 1)) << "beside the trail";
  for (int x = 450; x <= 550; x += 25)
    EXPECT_TRUE(near(at(with, x, 100), at(bare, x, 100), 1)) << "hidden pilot at " << x;

  // The ID's box: the pilot's colour at two thirds, its top on the newest point.
  wkit::set_font_size(label_font_points(-3));
  const wkit::TextBox box = wkit::text_box(Font, "AB");
  const label_plan p = plan_label(-3, box.width, box.height, 301.0f, 201.0f, MapWid, rgb);
  EXPECT_LE(p.y1, 202);
  const int mid_y = (p.y0 + p.y1) / 2;
  auto blended = [&](int x, int y) {
    pixel want;
    for (int k = 0; k < 3; ++k)
      want[k] = static_cast<int>(std::lround(at(bare, x, y)[k] / 3.0f + 255 * rgb[k] * 2.0f / 3.0f));
    return near(at(with, x, y), want, 3);
  };
  EXPECT_TRUE(blended(p.x0 + 1, mid_y)) << "box left of the ID";
  EXPECT_TRUE(blended(p.x1 - 1, mid_y)) << "box right of the ID";
  EXPECT_TRUE(near(at(with, p.x1 + 3, mid_y), at(bare, p.x1 + 3, mid_y), 1)) << "right of the box";
  int ink = 0;
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1; ++x) ink += !blended(x, y) && !near(at(with, x, y), at(bare, x, y), 10);
  EXPECT_GT(ink, 15) << "the ID's strokes";

  // The pilots' layer off: the frame as without pilots.
  k_cnb = 0;
  const std::vector<pixel> off = whole_frame();
  EXPECT_TRUE(near(at(off, 225, 250), at(bare, 225, 250), 1)) << "no trail";
  EXPECT_TRUE(near(at(off, p.x0 + 1, mid_y), at(bare, p.x0 + 1, mid_y), 1)) << "no label";
  reset_other_pilots_display();
  Computed = 0;
}

// The thermal view marks the thermal's centre, off the glider by the
// centring's offset, with a small cyan cross; other views leave it out.
TEST_F(map_layers_gui_test, ThermalCrossOnlyInTheThermalView) {
  flown_for(60.0f);
  xbaro = 1;
  NFU = 0; // no glider symbol over the cross
  XPla = 320.5f * resol, YPla = 240.5f * resol;
  dx_th = 30.0f * resol, dy_th = -20.0f * resol;
  const int cx = 350, cy = 220;
  PresetView = 0;
  const std::vector<pixel> bare = whole_frame();
  PresetView = view_thermal;
  const std::vector<pixel> thermal = whole_frame();
  const pixel cyan = colour(0.0f, 1.0f, 1.0f);
  EXPECT_TRUE(near(at(thermal, cx, cy), cyan, 20)) << "the cross's middle";
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    EXPECT_TRUE(near(at(thermal, cx + dx, cy + dy), cyan, 60)) << "arm at " << dx << "," << dy;
  for (const auto& [dx, dy] : {std::pair{3, 3}, {-3, -3}, {5, 0}, {0, -5}})
    EXPECT_TRUE(near(at(thermal, cx + dx, cy + dy), at(bare, cx + dx, cy + dy), 1)) << "off the cross " << dx << "," << dy;
  EXPECT_FALSE(near(at(bare, cx, cy), cyan, 60)) << "no cross in another view";
  PresetView = 0;
  dx_th = dy_th = 0.0f;
}

} // namespace
} // namespace map_layers_gui_file
