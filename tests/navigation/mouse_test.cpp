// The mouse on the map with synthetic events, without a window.
#include "navigation/gui/mouse.h"

#include "display/draw_scale.h"
#include "navigation/communication_records.h"
#include "navigation/gui/airspace_popup.h"
#include "navigation/gui/menus.h"
#include "navigation/map_view.h"
#include "navigation/other_pilots.h"
#include "navigation/task_progress_records.h"
#include "navigation/tick_hooks.h"
#include "navigation/window_layout.h"
#include "platform/wkit/window.h"
#include "settings/settings_records.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_inputs.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/other_pilots_display.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace wkit = platform::wkit;

int wheel_notches = 0;
std::vector<int> baro_points;

class mouse_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_display_globals();
    reset_map_layout();
    reset_map_view();
    reset_map_layer_inputs();
    reset_landing_display();
    reset_other_pilots_display();
    reset_mouse_memory();
    reset_menus();
    lz0000 = {};
    ntrj = 0;
    ReachDone = 0;
    ShoRch = 0;
    ShoAS = 0;
    Computed = 0;
    PrmChng = 0;
    Initialized = 1;
    cur_zon = 0;
    // No landscape and no task: their box would hold the zoom (a flight
    // set-up leaves both).
    trn001 = {};
    xmin_WP = xmax_WP = ymin_WP = ymax_WP = 0.0f;
    wheel_notches = 0;
    baro_points.clear();
    set_wheel_count_source([] { return wheel_notches; });
    set_update_baro_data_hook([](int n) { baro_points.push_back(n); });
    layout(2);
  }
  void TearDown() override {
    set_wheel_count_source(nullptr);
    set_update_baro_data_hook(nullptr);
    reset_menus();
  }
  // An 800 x 600 window of layout d, the view around a 40 km box.
  static void layout(int d) {
    windowInfo.width = 800;
    windowInfo.height = 600;
    DisplayMap = d;
    wnd_dim(layout_metrics{});
    PresetView = view_data_box;
    xmin = ymin = 0.0f;
    xmax = ymax = 40000.0f;
    set_ortho();
  }
  // Map metres under window pixel (x, y from the top).
  static float map_x(int x) { return static_cast<float>(x - MapLeft) * resol + xwMmin; }
  static float map_y(int y) { return static_cast<float>(windowInfo.height - y) * resol + ywMmin; }
  static void release(int button, int x, int y) { mouseclick_callback(0, wkit::mouse_release, button, x, y); }
  static void area(int i, float x, float y) {
    apt_pp[i][0] = x;
    apt_pp[i][1] = y;
    nb_apt = std::max(nb_apt, i + 1);
  }
};

TEST_F(mouse_test, LeftDragPansByTheDeltaAndItsReleasePicksNothing) {
  const float r = resol, x0 = xoffset, y0 = yoffset;
  LockView = 1;
  mousedrag_callback(0, wkit::button_left, 300, 200); // the start only
  EXPECT_EQ(xoffset, x0);
  mousedrag_callback(0, wkit::button_left, 330, 190);
  EXPECT_FLOAT_EQ(xoffset, x0 - 30 * r);
  EXPECT_FLOAT_EQ(yoffset, y0 - 10 * r);
  EXPECT_EQ(LockView, 0);
  EXPECT_EQ(cxp0, 330);
  area(0, map_x(330), map_y(190));
  release(wkit::button_left, 330, 190);
  EXPECT_EQ(cxp0, 0);
  EXPECT_EQ(cyp0, 0);
  EXPECT_EQ(SelApt, no_apt_selected) << "a click ending a drag selects nothing";
}

TEST_F(mouse_test, MiddleDragZoomsFromItsStartAndAnyReleaseClearsIt) {
  const float z0 = zoomf;
  mousedrag_callback(0, wkit::button_middle, 300, 400);
  EXPECT_EQ(czp0, 400);
  EXPECT_EQ(zoomf, z0);
  mousedrag_callback(0, wkit::button_middle, 300, 350);
  mousedrag_callback(0, wkit::button_middle, 300, 350); // held above the start: zooms on
  EXPECT_NEAR(zoomf, z0 * std::exp(0.0069f * 100.0f), 1e-4f * zoomf);
  release(wkit::button_middle, 300, 350); // far below the top band
  EXPECT_EQ(czp0, 0);
  const float z1 = zoomf;
  mousedrag_callback(0, wkit::button_middle, 300, 100); // a new drag starts afresh
  EXPECT_EQ(zoomf, z1);
}

// The drag table on the fixture landscape: a held drag stops where the map
// still reads (the landscape at least half the map wide; the scale bar and
// its label inside the map), and a few wheel notches bring the preset scale back.
TEST_F(mouse_test, AHeldDragStopsAtAReadableMapThatAFewWheelNotchesBringBack) {
  const landscape_options fixture;
  trn001.x_scn_mx = static_cast<float>(fixture.columns) * fixture.cell;
  trn001.y_scn_mx = static_cast<float>(fixture.rows) * fixture.cell;
  // The 40 km view box of layout() as the task's, in the landscape.
  xmin_WP = xmin, xmax_WP = xmax, ymin_WP = ymin, ymax_WP = ymax;
  // At the scale's 12 points no character is wider than this, px.
  const auto label_width = [](const std::string& text) { return 10 * static_cast<int>(text.size()); };
  const float notch = std::log(zoom_in_factor);
  for (const int y : {100, 700}) { // 300 px above the start, then below it
    const bool in = y < 400;
    SCOPED_TRACE(in ? "drag in" : "drag out");
    zoomf = 1.0f;
    set_ortho();
    const float preset_resol = resol;
    mousedrag_callback(0, wkit::button_middle, 300, 400);
    for (int k = 0; k < 200; ++k) mousedrag_callback(0, wkit::button_middle, 300, y);
    release(wkit::button_middle, 300, y);
    ASSERT_TRUE(std::isfinite(zoomf));
    ASSERT_TRUE(std::isfinite(xwMmax - xwMmin));
    const map_resol_range ends = readable_map_resols(static_cast<float>(MapWid), static_cast<float>(MapHeight));
    EXPECT_NEAR(resol, in ? ends.finest : ends.coarsest, 0.001f * resol) << "held at the end, zoomf " << zoomf;
    if (in) {
      EXPECT_NEAR(resol, 9.0f, 0.01f) << "ten pixels to a terrain cell";
      const scale_plan p = plan_scale(label_width);
      ASSERT_EQ(p.shapes.size(), 2u);
      for (const shape_vertex& v : p.shapes[0].points) // the bar's box
        EXPECT_GE(v.x, xwMmin) << "bar of " << KmSca << " m on a map " << xwMmax - xwMmin << " m wide";
      EXPECT_GE(p.text_x, 0);
      EXPECT_LE(p.text_x + std::max(label_width(p.km_text), label_width(p.nm_text)), MapWid);
      EXPECT_EQ(p.km_text, "500 m");
      EXPECT_EQ(p.nm_text, "0.2 NM");
    } else {
      EXPECT_GE(trn001.x_scn_mx / resol, 0.5f * static_cast<float>(MapWid) - 1.0f) << "landscape width in px";
      EXPECT_LE(trn001.y_scn_mx / resol, static_cast<float>(MapHeight)) << "and all of it shown";
    }

    // The wheel back to the preset scale: as many notches as the bound is
    // away from it, give or take one.
    const float bound = in ? ends.finest : ends.coarsest;
    const int allowed = static_cast<int>(std::ceil(std::fabs(std::log(preset_resol / bound)) / notch)) + 1;
    int notches = 0;
    wheel_notches = in ? -1 : 1;
    while (notches < 200 && std::fabs(std::log(resol / preset_resol)) > 0.5f * notch) {
      mouseclick_callback(0, wkit::mouse_wheel, wkit::button_middle, wheel_notches, 100);
      ++notches;
    }
    EXPECT_LE(notches, allowed) << "preset " << preset_resol << " m/px";
    EXPECT_NEAR(resol, preset_resol, 0.06f * preset_resol);
  }
  trn001 = {};
  xmin_WP = xmax_WP = ymin_WP = ymax_WP = 0.0f;
}

TEST_F(mouse_test, WheelStepsTheZoomExceptWithTheBarogramAlone) {
  const float z0 = zoomf;
  const struct {
    int display, notches;
    float factor;
  } cases[] = {{2, 1, 1.1111111f}, {3, -2, 0.9f}, {2, 0, 1.0f}, {1, 1, 1.0f}};
  for (const auto& c : cases) {
    DisplayMap = c.display;
    wheel_notches = c.notches;
    zoomf = z0;
    mouseclick_callback(0, wkit::mouse_wheel, wkit::button_middle, c.notches, 100);
    EXPECT_FLOAT_EQ(zoomf, z0 * c.factor) << c.display << " " << c.notches;
  }
}

TEST_F(mouse_test, MoveHighlightsTheLaterAreaClickPicksTheEarlierSecondClickToggles) {
  lz0000.nb_lnd = 3;
  area(0, map_x(400), map_y(300));
  area(1, map_x(405), map_y(296)); // within 10 px
  area(2, map_x(500), map_y(300));
  apt_sel[0] = 1;
  mousemove_callback(0, 402, 298);
  EXPECT_EQ(cur_apt, 1);
  EXPECT_FLOAT_EQ(XW_Cur, map_x(402));
  EXPECT_FLOAT_EQ(ycur, 600.0f - 298.0f);
  release(wkit::button_left, 402, 298);
  EXPECT_EQ(SelApt, 0);
  release(wkit::button_left, 500, 300); // another area restarts the sequence
  EXPECT_EQ(SelApt, 2);
  release(wkit::button_left, 402, 298);
  EXPECT_EQ(PrmChng, 0);
  release(wkit::button_left, 402, 298);
  EXPECT_EQ(apt_sel[0], 0);
  EXPECT_FALSE(lz0000.apt[1].sel);
  EXPECT_EQ(SelApt, no_apt_selected);
  EXPECT_EQ(PrmChng, 1);
  release(wkit::button_left, 100, 100); // nothing there
  EXPECT_EQ(SelApt, no_apt_selected);

  // Away from every area: the ground height is looked up.
  mousemove_callback(0, 100, 100);
  EXPECT_EQ(cur_apt, -1);
  EXPECT_NE(cur_alt, no_cursor_alt);
}

TEST_F(mouse_test, WithTheReachShownAClickDrawsARouteProfile) {
  area(0, map_x(400), map_y(300));
  ShoRch = 1, ReachDone = 1, ManDeg = 0, ndeg_sel = 3;
  release(wkit::button_left, 400, 300);
  EXPECT_EQ(SelApt, no_apt_selected);
  EXPECT_EQ(ManDeg, 1);
  EXPECT_EQ(RchDeg, 1);
  EXPECT_EQ(ndeg_sel, no_profile_selected);
  EXPECT_EQ(np_deg, std::max(nman, 0));
}

TEST_F(mouse_test, FloatingToolbarShowsNearTheTopAndHidesBelowIt) {
  ToolBar = 2, ToolBarFloat = 1, ToolBarAct = 0, ToolBarHeight = 50;
  const struct {
    int y, shown;
  } moves[] = {{20, 0}, {7, 1}, {40, 1}, {50, 1}, {51, 0}, {8, 0}, {0, 1}};
  for (const auto& m : moves) {
    mousemove_callback(0, 300, m.y);
    EXPECT_EQ(ToolBarAct, m.shown) << m.y;
  }
}

TEST_F(mouse_test, BarogramCursorPicksThePointOfItsTime) {
  layout(3);
  ntrj = 5;
  for (int i = 0; i < 5; ++i) pptrj[static_cast<std::size_t>(i)][trj_time] = 100.0f + 10.0f * static_cast<float>(i);
  const int w = xbaromax - xbaromin;
  const int y = baroheight / 2;
  mousemove_callback(0, xbaromin + w / 2 + 1, y); // just past 120 s
  EXPECT_EQ(NPla, 2);
  EXPECT_EQ(xm, 0);
  mousemove_callback(0, xbaromin, y);
  EXPECT_EQ(NPla, 0);
  mousemove_callback(0, xbaromax, y);
  EXPECT_EQ(NPla, 4);
  EXPECT_EQ(baro_points, (std::vector<int>{2, 0, 4}));

  ShoRch = 1; // with the reach shown the cursor stays
  mousemove_callback(0, xbaromin + 3, y);
  EXPECT_EQ(xbaro, xbaromax);

  // A click in the strip recentres the map on the glider.
  XPla = 12345.0f, YPla = 23456.0f;
  const float cx = xmap_cen, cy = ymap_cen;
  LockView = 1;
  release(wkit::button_left, 300, y);
  EXPECT_FLOAT_EQ(xoffset, XPla - cx);
  EXPECT_FLOAT_EQ(yoffset, YPla - cy);
  EXPECT_EQ(LockView, 0);
}

TEST_F(mouse_test, PilotListClicksRecentreAndToggle) {
  Computed = 1, Cunimb = 1, CunimbFav = 1;
  cunimb.nb_cnb = 2;
  cunim1.cn_cnb[1] = "AB1";
  cnb_00.nb_fav_cnb = 1;
  cnb_c0.fav_cnb[1] = "AB1";
  cnb_list_path = "/nonexistent/list.xml";
  RColWid_3 = 60, cnb_H = 20, nb_cnb_list = 1, cnb_pos[1] = 0, cnb_idx[0] = 1;
  cnb_vis[1][0] = 1, cnb_vis[1][1] = 1;
  cnb_pts[1] = 2;
  cnb_pp[1][1][0] = 7000.0f, cnb_pp[1][1][1] = 8000.0f;
  const int x = MapRight - 30, y = windowInfo.height - MapHeight + 30; // row 1
  ASSERT_EQ(get_cnb_idx(x, y), 1);

  k_cnb = 7;
  const float cx = xmap_cen;
  release(wkit::button_left, x, y);
  EXPECT_FLOAT_EQ(xoffset, 7000.0f - cx);

  // Two right clicks within the same second: hidden, shown again, and the
  // favourite removed in list mode 7; added in another mode.
  CurrentTime = 500;
  CnbError = 9;
  release(wkit::button_right, x, y);
  EXPECT_EQ(cnb_vis[1][0], 0);
  EXPECT_EQ(cunimb.vi_cnb[1], 10);
  EXPECT_EQ(CnbError, 9);
  release(wkit::button_right, x, y);
  EXPECT_EQ(cnb_vis[1][0], 1);
  EXPECT_EQ(cnb_00.nb_fav_cnb, 0);
  EXPECT_EQ(CnbError, 2) << "the list re-read without fetching finds no file";
  k_cnb = 5;
  CurrentTime = 502;
  release(wkit::button_right, x, y);
  EXPECT_EQ(cnb_00.nb_fav_cnb, 0) << "a second later: a new sequence";
  release(wkit::button_right, x, y);
  EXPECT_EQ(cnb_00.nb_fav_cnb, 1);
  EXPECT_EQ(cnb_c0.fav_cnb[1], "AB1");
}

TEST_F(mouse_test, PopupGoesWhenNoZoneIsUnderThePointer) {
  ShoAS = 1;
  AS_Nbzon = 1;
  CZ[0] = 0;
  cur_zon = 1;
  build_airspace_popup();
  ASSERT_NE(popmenu0, 0);
  mousemove_callback(0, 300, 300); // no zone loaded on the computing side: none under the pointer
  EXPECT_EQ(cur_zon, 0);
  EXPECT_EQ(popmenu0, 0);

  // A right click there adds a marker (the stand-in) and nothing else.
  testing::internal::CaptureStdout();
  release(wkit::button_right, 300, 300);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("MOUSE RIGHT"), std::string::npos);
}

} // namespace
