#include "navigation/data_extents.h"
#include "navigation/map_view.h"
#include "navigation/window_layout.h"

#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/map_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/flight_display.h"
#include "state/reach_display.h"
#include "state/task_tables.h"
#include "terrain/ground_height.h"
#include "terrain/terrain_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

int redisplays = 0;

// Label 90 x 12, side bar text 185 (side bar 200 px wide).
layout_metrics fonts() {
  layout_metrics m;
  m.has_label_font = true;
  m.label_width = 90;
  m.label_height = 12;
  m.sidebar_text_width = 185;
  m.weather_text_width = 150;
  m.pilots_text_width = 60;
  return m;
}

class map_view_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_display_globals();
    reset_map_layout();
    reset_map_view();
    nb_tp = 0;
    XPla = YPla = dx_th = dy_th = 0.0f;
    ntrj = 0;
    ReachDone = 0;
    ppp_rch.clear();
    redisplays = 0;
    set_post_redisplay_hook([] { ++redisplays; });
  }
  void TearDown() override { set_post_redisplay_hook(nullptr); }

  // A window of w x h, no toolbar, barogram under the map.
  static void window(int w, int h, const layout_metrics& m = fonts()) {
    windowInfo.width = w;
    windowInfo.height = h;
    DisplayMap = 3;
    wnd_dim(m);
  }

  // The centred view on a square map of 500 px.
  static void centred_on_square_map() {
    MapWid = MapHeight = 500;
    windowInfo.width = 800;
    PresetView = view_centred;
    XPla = 40000.0f;
    YPla = 30000.0f;
    PresetViewRadius = 10000.0f;
  }
};

TEST_F(map_view_test, LayoutOfTheWindow) {
  struct layout_case {
    std::string name;
    int w, h, toolbar, floating, nbbut, display_map, sidebar_left;
    bool font;
    int tool_bar_height, win_top, baro, map_height, map_left, map_wid, xbaro;
  };
  // Buttons 100 x 50: 15 buttons on a 1000 px window make two lines.
  const std::vector<layout_case> cases = {
      {"docked toolbar of two lines", 1000, 800, 1, 0, 15, 3, 0, true, 100, 700, 12 + 150, 700 - 162, 0, 800, 105},
      {"floating toolbar keeps the height", 1000, 800, 2, 1, 15, 3, 0, true, 100, 800, 12 + 160, 800 - 172, 0, 800, 105},
      {"tall window: the barogram's upper limit", 1000, 2000, 0, 0, 15, 3, 0, true, 0, 2000, 12 + 225, 2000 - 237, 0, 800, 105},
      {"map only: the map takes the height", 1000, 800, 0, 0, 0, 2, 0, true, 0, 800, 12 + 160, 800, 0, 800, 105},
      {"side bar on the left", 1000, 800, 0, 0, 0, 3, 1, true, 0, 800, 12 + 160, 800 - 172, 200, 800, 105},
      {"no font: an 80 x 10 label", 1000, 800, 0, 0, 0, 3, 0, false, 0, 800, 10 + 160, 800 - 170, 0, 800, 95},
  };
  for (const layout_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_map_layout();
    ButWidth = 100;
    ButHeight = 50;
    NbBut = c.nbbut;
    ToolBar = c.toolbar;
    ToolBarFloat = c.floating;
    DisplayMap = c.display_map;
    SideBarLeft = c.sidebar_left;
    layout_metrics m = fonts();
    m.has_label_font = c.font;
    windowInfo.width = c.w;
    windowInfo.height = c.h;
    wnd_dim(m);
    EXPECT_EQ(ToolBarHeight, c.tool_bar_height);
    EXPECT_EQ(WinTop, c.win_top);
    EXPECT_EQ(baroheight, c.baro);
    EXPECT_EQ(MapHeight, c.map_height);
    EXPECT_EQ(MapTop, MapHeight);
    EXPECT_EQ(MapLeft, c.map_left);
    EXPECT_EQ(MapWid, c.map_wid);
    EXPECT_EQ(MapRight, MapLeft + MapWid);
    EXPECT_EQ(xbaromin, c.xbaro);
    EXPECT_EQ(xbaromax, c.w - c.xbaro);
    EXPECT_EQ(RColWid, 200);
    EXPECT_EQ(RColWid_2, 165);
    EXPECT_EQ(RColWid_3, 72);
  }
}

// Every world value after set_ortho in every view, and the denominators behind them.
void expect_finite_views(const std::string& what) {
  for (int view = 0; view <= 7; ++view) {
    SCOPED_TRACE(what + ", view " + std::to_string(view));
    PresetView = view;
    set_ortho();
    for (float v : {xwMmin, xwMmax, ywMmin, ywMmax, resol, PlaneSize, KmSca, xwBmin, xwBmax, ywBmin,
                    ywBmax, resBx, resBy, xwDmin, xwDmax, ywDmin, ywDmax, resDx, resDy})
      EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_GT(xwMmax - xwMmin, 0.0f);
    EXPECT_GT(ywMmax - ywMmin, 0.0f);
  }
  EXPECT_GE(MapWid, 1);
  EXPECT_GE(MapHeight, 1);
  EXPECT_GE(WinTop, 1);
  EXPECT_GE(NbButPerLine, 1);
}

TEST_F(map_view_test, DegenerateWindowsGiveFiniteWorldWindows) {
  // No data yet: every box is a point at the origin.
  ToolBar = 1;
  ButWidth = 100;
  NbBut = 15;
  window(1, 1);
  expect_finite_views("1 x 1 window");

  window(150, 600); // narrower than the 200 px side bar
  EXPECT_EQ(MapWid, 1);
  expect_finite_views("window narrower than the side bar");

  window(1000, 60); // the two-line toolbar is taller than the window
  EXPECT_EQ(WinTop, 1);
  expect_finite_views("window no taller than the toolbar");

  layout_metrics huge = fonts();
  huge.sidebar_text_width = 40000; // a side bar sized at a text size of 1000
  window(1000, 800, huge);
  expect_finite_views("side bar wider than the window");

  zoomf = 0.0f; // zoomed out past float precision
  expect_finite_views("zoom factor of 0");
}

TEST_F(map_view_test, ATooSmallBoxGrowsToTheSmallestView) {
  window(1000, 800);
  PresetView = view_data_box;
  xmin = xmax = 5000.0f;
  ymin = ymax = 7000.0f;
  set_ortho();
  EXPECT_FLOAT_EQ(0.5f * (xwMmin + xwMmax), 5000.0f);
  EXPECT_FLOAT_EQ(0.5f * (ywMmin + ywMmax), 7000.0f);
  EXPECT_GE(ywMmax - ywMmin, min_view_box);

  // A box of no width but some height is fitted on its height, not squeezed to a line.
  ymin = 0.0f;
  ymax = 20000.0f;
  MapHeight = 2000; // a map taller than wide
  MapWid = 500;
  set_ortho();
  EXPECT_FLOAT_EQ(xwMmax - xwMmin, 1.25f * 20000.0f / 4.0f);
}

TEST_F(map_view_test, CentredViewZoomAndScaleBar) {
  centred_on_square_map();
  set_ortho();
  EXPECT_FLOAT_EQ(xwMmax - xwMmin, 25000.0f);
  EXPECT_FLOAT_EQ(ywMmax - ywMmin, 25000.0f);
  EXPECT_FLOAT_EQ(0.5f * (xwMmin + xwMmax), 40000.0f);
  EXPECT_FLOAT_EQ(resol, 50.0f);
  EXPECT_FLOAT_EQ(PlaneSize, 600.0f);
  EXPECT_FLOAT_EQ(KmSca, 2000.0f); // 8.7 % of 25 km

  do_zoom(1);
  EXPECT_FLOAT_EQ(xwMmax - xwMmin, 22500.0f);
  EXPECT_EQ(LockView, 0);
  do_zoom(0);
  EXPECT_NEAR(zoomf, 1.0f, 1e-6f);
  EXPECT_NEAR(xwMmax - xwMmin, 25000.0f, 0.05f);
  EXPECT_EQ(redisplays, 2);
}

TEST_F(map_view_test, ScaleBarSteps) {
  struct scale_case {
    float g, km, nm;
  };
  // A fine map gets a bar below 2 km; g of 0 (no map) leaves the bar as it was.
  for (const scale_case& c : {scale_case{150.0f, 200.0f, 100.0f}, {45000.0f, 50000.0f, 20000.0f},
                              {2500.0f, 2000.0f, 1000.0f}, {3300.0f, 5000.0f, 2000.0f},
                              {8000.0f, 10000.0f, 5000.0f}, {130000.0f, 100000.0f, 50000.0f},
                              {480.0f, 500.0f, 200.0f}, {1000.0f, 1000.0f, 500.0f},
                              {2.0f, min_scale_bar, 0.5f * min_scale_bar}, {0.0f, 2000.0f, 1000.0f}}) {
    SCOPED_TRACE(c.g);
    float km = 2000.0f, nm = 1000.0f;
    scale_bar(c.g, km, nm);
    EXPECT_FLOAT_EQ(km, c.km);
    EXPECT_FLOAT_EQ(nm, c.nm);
  }
}

// The zoom's ends: about ten pixels to a terrain cell, and the landscape
// with the task filling about half the map; the preset scale always allowed.
TEST_F(map_view_test, ReadableZoomRangeFollowsTheLandscapeAndTheTask) {
  struct range_case {
    const char* what;
    float landscape_w, landscape_h;
    float task_x0, task_x1, task_y0, task_y1;
    float coarsest;
  };
  const range_case cases[] = {
      {"the fixture landscape", 92160.0f, 69120.0f, 0, 0, 0, 0, 307.2f},
      {"a task past the landscape's east edge", 92160.0f, 69120.0f, 50000, 200000, 10000, 60000, 200000.0f / 300.0f},
      {"a task alone", 0.0f, 0.0f, 10000, 40000, 0, 90000, 400.0f},
      {"nothing loaded yet", 0.0f, 0.0f, 0, 0, 0, 0, coarsest_without_landscape},
      {"a landscape of a few cells", 900.0f, 900.0f, 0, 0, 0, 0, dxy_c / pixels_per_cell_at_finest},
  };
  for (const range_case& c : cases) {
    SCOPED_TRACE(c.what);
    trn001.x_scn_mx = c.landscape_w, trn001.y_scn_mx = c.landscape_h;
    xmin_WP = c.task_x0, xmax_WP = c.task_x1, ymin_WP = c.task_y0, ymax_WP = c.task_y1;
    const map_resol_range r = readable_map_resols(600.0f, 450.0f);
    EXPECT_FLOAT_EQ(r.finest, 9.0f);
    EXPECT_NEAR(r.coarsest, c.coarsest, 1e-3f * c.coarsest);
  }
  trn001 = {};
  xmin_WP = xmax_WP = ymin_WP = ymax_WP = 0.0f;

  const map_resol_range r{9.0f, 300.0f};
  struct zoom_case {
    float z, res_one, held;
  };
  for (const zoom_case& c : {zoom_case{100.0f, 90.0f, 10.0f}, {0.01f, 90.0f, 0.3f}, {2.0f, 90.0f, 2.0f},
                             {1.0f, 1.0f, 1.0f},      // a thermal view finer than the fine end keeps its scale
                             {1.5f, 1.0f, 1.0f},      // and zooms no further in
                             {1.0f, 1000.0f, 1.0f},   // a view coarser than the coarse end keeps its scale
                             {0.5f, 1000.0f, 1.0f},   // and zooms no further out
                             {0.5f, 0.0f, 0.5f}}) {   // no map yet: nothing to hold to
    EXPECT_FLOAT_EQ(zoom_within_map(c.z, c.res_one, r), c.held) << c.z << " at " << c.res_one << " m/px";
  }
}

TEST_F(map_view_test, PanMovesByOnePercentAndAQuarterOfTheMap) {
  centred_on_square_map();
  set_ortho();
  const float x0 = xwMmin, y0 = ywMmin, step = 0.0125f * 25000.0f;
  struct pan_case {
    int direction;
    float dx, dy;
  };
  for (const pan_case& c : {pan_case{pan_up, 0, step}, {pan_down, 0, -step}, {pan_left, -step, 0},
                            {pan_right, step, 0}, {1605, 0, 0}}) {
    SCOPED_TRACE(c.direction);
    LockView = 1;
    xoffset = yoffset = 0.0f;
    set_ortho();
    Do_Pan(c.direction);
    EXPECT_NEAR(xwMmin - x0, c.dx, 0.01f);
    EXPECT_NEAR(ywMmin - y0, c.dy, 0.01f);
    EXPECT_EQ(LockView, c.direction == 1605 ? 1 : 0);
  }
  EXPECT_EQ(redisplays, 4);

  // The pan survives a redraw until the next view command locks the view again.
  Do_Pan(pan_right);
  set_ortho();
  EXPECT_NEAR(xwMmin - x0, step, 0.01f);
}

TEST_F(map_view_test, NextTurnpointView) {
  nb_tp = 3;
  Next_WP = 1;
  XPla = 10000.0f;
  YPla = 5000.0f;
  NXTTP_MinDist = 5000.0f;
  NXTTP_MaxDist = 50000.0f;
  float x0, x1, y0, y1;

  // 1000 m east: widened to the smallest distance along the line to it.
  tp_pp[0][1] = 11000.0f;
  tp_pp[1][1] = 5000.0f;
  PresetView = view_next_tp;
  set_preset_view(x0, x1, y0, y1);
  EXPECT_FLOAT_EQ(x1 - x0, 5000.0f);
  EXPECT_FLOAT_EQ(y1 - y0, 0.0f);
  EXPECT_FLOAT_EQ(x0, 8000.0f);

  // 80 km south-west: cut to 50 km from the glider's side.
  tp_pp[0][1] = XPla - 64000.0f;
  tp_pp[1][1] = YPla - 48000.0f;
  set_preset_view(x0, x1, y0, y1);
  EXPECT_FLOAT_EQ(x1, XPla);
  EXPECT_FLOAT_EQ(y1, YPla);
  EXPECT_FLOAT_EQ(x1 - x0, 40000.0f);
  EXPECT_FLOAT_EQ(y1 - y0, 30000.0f);

  // At the turnpoint: a square of the smallest distance.
  tp_pp[0][1] = XPla;
  tp_pp[1][1] = YPla;
  set_preset_view(x0, x1, y0, y1);
  EXPECT_FLOAT_EQ(x1 - x0, 5000.0f);
  EXPECT_FLOAT_EQ(y1 - y0, 5000.0f);
}

TEST_F(map_view_test, ViewBoxesAndOffsets) {
  XPla = 20000.0f;
  YPla = 30000.0f;
  dx_th = 100.0f;
  dy_th = -50.0f;
  xmin_WP = 0.0f, xmax_WP = 40000.0f, ymin_WP = 10000.0f, ymax_WP = 30000.0f;
  xcen_WP = 20000.0f, ycen_WP = 20000.0f;
  xoffset = yoffset = 123.0f;
  float x0, x1, y0, y1;

  PresetView = view_thermal;
  CenterTherm = 1;
  set_preset_view(x0, x1, y0, y1);
  EXPECT_FLOAT_EQ(x0, 20100.0f - 250.0f);
  EXPECT_FLOAT_EQ(y1, 29950.0f + 250.0f);
  EXPECT_EQ(xoffset, 0.0f); // locked view: offsets cleared

  PresetView = view_task;
  set_preset_view(x0, x1, y0, y1);
  EXPECT_EQ(x1, 40000.0f);
  EXPECT_EQ(xmap_cen, 20000.0f);

  // The fixed screen position: the saved pixels at the current resolution, locked or not.
  LockView = 0;
  resol = 20.0f;
  xoffset_Px = 10;
  yoffset_Px = -5;
  PresetView = view_fixed_screen;
  set_preset_view(x0, x1, y0, y1);
  EXPECT_EQ(xoffset, 200.0f);
  EXPECT_EQ(yoffset_F, -100.0f);
  EXPECT_FLOAT_EQ(x1 - x0, 2.0f * PresetViewRadius);
}

TEST_F(map_view_test, ReachViewFollowsTheGrid) {
  // A 3 x 2 grid of 180 m steps, map X falling westward along ii.
  RcDim1 = 3;
  RcDim2 = 2;
  RchGri = 2;
  std::vector<float> grid;
  for (int jj = 0; jj < 2; ++jj)
    for (int ii = 0; ii < 3; ++ii) grid.insert(grid.end(), {10000.0f - 180.0f * ii, 5000.0f + 180.0f * jj, 0.0f});
  float x0, x1, y0, y1;
  PresetView = view_reach;
  xmin = 1.0f, xmax = 2.0f, ymin = 3.0f, ymax = 4.0f;
  set_preset_view(x0, x1, y0, y1); // no grid yet: the data box
  EXPECT_EQ(x0, 1.0f);
  EXPECT_EQ(y1, 4.0f);

  ppp_rch = grid;
  XPla = 9800.0f;
  YPla = 5100.0f;
  XDcnt = 1.0f;
  YDcnt = 0.0f;
  set_preset_view(x0, x1, y0, y1);
  EXPECT_FLOAT_EQ(x0, 9640.0f - 90.0f);
  EXPECT_FLOAT_EQ(x1, 10000.0f + 90.0f);
  EXPECT_FLOAT_EQ(y0, 5000.0f - 90.0f);
  EXPECT_FLOAT_EQ(y1, 5180.0f + 90.0f);
  // On the glider, shifted a quarter of the smaller side ahead.
  EXPECT_FLOAT_EQ(xoffset, 9800.0f - 9820.0f + 0.25f * 360.0f);
  EXPECT_FLOAT_EQ(yoffset, 5100.0f - 5090.0f);
  ppp_rch.clear();
}

TEST_F(map_view_test, ReachMargins) {
  for (auto [b, margin] : std::vector<std::pair<float, float>>{
           {8000.0f, 1500.0f}, {15000.0f, 2250.0f}, {25000.0f, 1500.0f}, {35000.0f, 1000.0f}}) {
    EXPECT_FLOAT_EQ(reach_margin(b), margin) << b;
  }
  // With a finished reach, getminmax(true) takes the data box from its extents.
  ReachDone = 1;
  ppp_rch_lim[0] = 1000.0f, ppp_rch_lim[1] = 2000.0f;
  ppp_rch_lim[2] = 9000.0f, ppp_rch_lim[3] = 4000.0f;
  getminmax(true);
  EXPECT_EQ(xmin, -500.0f);
  EXPECT_EQ(xmax, 10500.0f);
  EXPECT_EQ(ymin, 500.0f);
  EXPECT_EQ(ymax, 5500.0f);
  EXPECT_EQ(dx_Rch, 11000.0f);
  EXPECT_EQ(dy_Rch, 5000.0f);
}

TEST_F(map_view_test, BarogramRangesAndWindow) {
  // Two hours from 10:00, climbing from 300 m to 2100 m.
  ntrj = 3;
  const float pts[3][7] = {{36000, 100, 200, 300, 250, 0.5f, -999},
                           {39600, 900, -50, 2100, 400, 2.0f, -999},
                           {43200, 400, 700, 1500, 600, -1.0f, -999}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 7; ++k) pptrj[i][k] = pts[i][k];
  getminmax(false);
  EXPECT_EQ(tmin, 36000.0f);
  EXPECT_EQ(tmax, 43200.0f);
  EXPECT_EQ(xmin, 100.0f);
  EXPECT_EQ(ymax, 700.0f);
  EXPECT_EQ(zmax, 2100.0f);
  EXPECT_EQ(zmin, -1000.0f); // held at -1000 m or below
  EXPECT_EQ(tgrad_s, 1800.0f);
  EXPECT_EQ(tgrad_0, 37800.0f);
  EXPECT_EQ(tgrad_n, 6);
  EXPECT_STREQ(tmin_hms, "10:00:00");
  EXPECT_STREQ(tmax_hms, "12:00:00");

  // The plot spans the strip between the two inner margins.
  window(1000, 800);
  set_ortho();
  EXPECT_NEAR((tmin - xwBmin) / resBx, static_cast<float>(xbaromin), 0.01f);
  EXPECT_NEAR((tmax - xwBmin) / resBx, static_cast<float>(xbaromax), 0.01f);
  EXPECT_FLOAT_EQ(ywBmax, 2100.0f + 0.2f * 3100.0f);

  // A point outside the terrain window has the ground's code, not a height:
  // the barogram keeps its scale.
  pptrj[1][trj_ground] = -999999.0f;
  getminmax(false);
  EXPECT_EQ(zmin, -1000.0f);

  // An empty trajectory keeps the ranges.
  ntrj = 0;
  getminmax(false);
  EXPECT_EQ(tmax, 43200.0f);
  EXPECT_EQ(xmin, 100.0f);
}

TEST_F(map_view_test, ProfileRangesByCeilingMode) {
  np_deg = 2;
  p2deg[0][0] = 0.0f, p2deg[0][1] = 1500.0f;
  p2deg[1][0] = 10000.0f, p2deg[1][1] = 1200.0f;
  np_gnd = 3;
  const float gnd[3][6] = {{0, 800, -999.99f, -999.99f, -999.99f, -999.99f},
                           {5000, 1400, -999.99f, -999.99f, -999.99f, -999.99f},
                           {12000, 600, 1000, 2500, -999.99f, -999.99f}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 6; ++k) p2gnd[i][k] = gnd[i][k];
  EPrf_Height = 500;
  EPrf_Z0 = 1000;
  struct mode_case {
    int mode;
    float zdmax;
  };
  for (const mode_case& c : {mode_case{0, 2500.0f}, {1, 500.0f}, {2, 1900.0f}, {3, 2200.0f}, {4, 2000.0f}}) {
    SCOPED_TRACE(c.mode);
    EPrf_Max = c.mode;
    deg_minmax();
    EXPECT_EQ(ddmax, 12000.0f);
    EXPECT_EQ(zdmin, 600.0f);
    EXPECT_FLOAT_EQ(zdmax, c.zdmax);
  }
  // Low ground shows from 0; no profile leaves a finite range.
  p2gnd[2][1] = 300.0f;
  EPrf_Max = 0;
  deg_minmax();
  EXPECT_EQ(zdmin, 0.0f);
  np_deg = np_gnd = 0;
  deg_minmax();
  EXPECT_EQ(ddmax, 0.0f);
  EXPECT_EQ(zdmax, 250.0f);
}

} // namespace
