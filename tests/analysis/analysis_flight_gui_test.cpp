// The fixture world's flight in the analysis window, as a user sees it: the
// track in view with its OK and NOT OK colours, each clearance path in the
// colour of its class and the picked one wider, the netto and
// measured-wind labels at the current point, and the latitude-longitude
// grid with its labels at the map's left and top edges.
#include "analysis/display_copies.h"
#include "analysis/gui/analysis_commands.h"
#include "analysis/gui/analysis_entry.h"
#include "analysis/gui/analysis_state.h"
#include "analysis/gui/map_layers.h"
#include "analysis/gui/point_labels.h"
#include "analysis/gui/read_and_compute.h"
#include "analysis/latlon_grid.h"
#include "display/map_projection.h"
#include "navigation/display_trajectory.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/frame.h"
#include "navigation/gui/mouse.h"
#include "navigation/gui/window_view.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "state/display_fonts.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/map_pointer.h"
#include "state/map_view.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "tests/analysis/analysis_window_support.h"
#include "tests/analysis/opening_test_support.h"
#include "tests/fixtures/window_kit_start.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

namespace wkit = platform::wkit;

namespace {

using rgb = std::array<int, 3>;

bool near(const rgb& c, const rgba& want, int tolerance = 40) {
  const float w[3] = {want.r, want.g, want.b};
  for (int k = 0; k < 3; ++k)
    if (std::abs(c[static_cast<std::size_t>(k)] - static_cast<int>(std::lround(w[k] * 255.0f))) > tolerance)
      return false;
  return true;
}

class analysis_flight_gui_test : public opening_test {
protected:
  void SetUp() override {
    START_WINDOW_KIT_OR_SKIP();
    std::string error;
    make(world_options{});
    ASSERT_TRUE(open_analysis_window(900, 700, error)) << error;
    install_display_routines(); // the window's drawers and hooks, as the program's start-up installs them
    DisplayMap = 3;             // the map with the barogram, as the settings start it
    Font = wkit::load_font("arial.ttf", &error);
    ASSERT_NE(Font, nullptr) << error;
    window_callback(ThisWin, 1);
    reshape_callback(ThisWin, windowInfo.width, windowInfo.height);
    std::snprintf(AppPath, sizeof AppPath, "%s/", BRELVIN_BIN_DIR);
    testing::internal::CaptureStdout();
    enter_analysis_window();
    quenth00.gotfile = 1.0f;
    loca_c.infile = pilot(demo_track_v3);
    ReadAndCompute();
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    close_analysis_window();
    opening_test::TearDown();
  }

  // One frame as the window draws it, read back whole (row 0 at the bottom).
  std::vector<rgb> frame() {
    testing::internal::CaptureStdout();
    drawWindowOne();
    testing::internal::GetCapturedStdout();
    glFinish();
    glReadBuffer(GL_BACK);
    const int w = windowInfo.width, h = windowInfo.height;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(w * h * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    wkit::swap_buffers(ThisWin);
    std::vector<rgb> px(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return px;
  }
  // Pixels of `with` that changed from `without` and match the colour.
  static int changed(const std::vector<rgb>& with, const std::vector<rgb>& without, const rgba& colour,
                     int tolerance = 40) {
    int n = 0;
    for (std::size_t i = 0; i < with.size(); ++i)
      if (with[i] != without[i] && near(with[i], colour, tolerance)) ++n;
    return n;
  }
};

TEST_F(analysis_flight_gui_test, TheTrackAndItsPathsInViewInTheirColours) {
  ASSERT_EQ(Computed, 1);
  ASSERT_GT(ntrj, 1000);
  EXPECT_EQ(PresetView, view_data_box);
  ShoDeg = 0;
  const int rows = ntrj;
  const std::vector<rgb> track = frame();
  ntrj = 0;
  const std::vector<rgb> bare = frame();
  ntrj = rows;
  // Column 5 of the track is the inverted check value: OK fixes (a margin)
  // are drawn red, NOT OK ones (a missing height) blue.
  EXPECT_GT(changed(track, bare, {1.0f, 0.2f, 0.2f, 1.0f}), 500);
  EXPECT_GT(changed(track, bare, {0.2f, 0.2f, 1.0f, 1.0f}), 100);

  // The paths: every class drawn shows in its own colour.
  ASSERT_GT(ndeg, 0);
  std::set<float> classes;
  for (int i = 0; i < ndeg; ++i)
    if (ppdeg[static_cast<std::size_t>(i)][0] < deg_path_start) classes.insert(ppdeg[static_cast<std::size_t>(i)][0]);
  ASSERT_FALSE(classes.empty());
  ntrj = 0; // the track drawn over them would hide some
  const std::vector<rgb> no_paths = frame();
  ShoDeg = 1;
  const std::vector<rgb> paths = frame();
  for (const float c : classes) EXPECT_GT(changed(paths, no_paths, path_colour(c)), 20) << "class " << c;
  // The picked path is drawn wider: more pixels of its colour.
  int picked = -1;
  float picked_class = 0.0f;
  for (int i = 0; i + 1 < ndeg && picked < 0; ++i)
    if (ppdeg[static_cast<std::size_t>(i)][0] < deg_path_start) {
      picked = (static_cast<int>(ppdeg[static_cast<std::size_t>(i + 1)][5]) - path_code_base) / path_code_per_path;
      picked_class = ppdeg[static_cast<std::size_t>(i)][0];
    }
  ndeg_sel = picked;
  const std::vector<rgb> wide = frame();
  EXPECT_GT(changed(wide, no_paths, path_colour(picked_class)),
            changed(paths, no_paths, path_colour(picked_class)) + 20);
  ndeg_sel = no_profile_selected;
  ntrj = rows;
}

// A picked path crossed by a later path of another class: where they cross
// the picked one shows (its colour or its black outline), not the later one.
TEST_F(analysis_flight_gui_test, ThePickedPathLiesOverTheLaterPaths) {
  ASSERT_EQ(Computed, 1);
  const int rows = ntrj, paths = ndeg;
  const auto& mid = pptrj[static_cast<std::size_t>(ntrj / 2)];
  const float x = mid[trj_x], y = mid[trj_y];
  ntrj = 0;
  int row = 0;
  auto path = [&](int number, float separator, float dx, float dy) {
    ppdeg[static_cast<std::size_t>(row++)].fill(separator);
    for (int k = -1; k <= 1; k += 2) {
      const float code = static_cast<float>(path_code_base + path_code_per_path * number + k + 1);
      ppdeg[static_cast<std::size_t>(row++)] = {10.0f, x + k * dx, y + k * dy, 900.0f, 100.0f, code};
    }
  };
  path(1, separator_ground, 3000.0f, 0.0f); // across, red
  path(2, separator_reached, 0.0f, 3000.0f); // along, green, drawn after it
  ndeg = row;
  ShoDeg = 1;
  ndeg_sel = no_profile_selected;
  const std::vector<rgb> none = frame();
  ndeg_sel = 1;
  const std::vector<rgb> picked = frame();
  int green_under = 0, covered = 0;
  for (std::size_t i = 0; i < none.size(); ++i) {
    if (!near(none[i], path_reached_colour, 30)) continue;
    ++green_under;
    if (near(picked[i], path_ground_colour, 30) || near(picked[i], picked_path_outline, 30)) ++covered;
  }
  EXPECT_GT(green_under, 20);
  // The later path is a pixel or two wide: a few pixels of the crossing.
  EXPECT_GE(covered, 2) << "the later path still covers the picked one where they cross";
  ndeg_sel = no_profile_selected;
  ntrj = rows;
  ndeg = paths;
}

TEST_F(analysis_flight_gui_test, NettoAndMeasuredWindLabelsAtTheCurrentPoint) {
  ASSERT_EQ(Computed, 1);
  cmndta000.app_path = std::string(BRELVIN_BIN_DIR) + "/"; // the program folder and its polar file
  const int k0 = ntrj / 2, k1 = k0 + 60;
  update_baro_data(k0);
  xbaro = 100;
  auto key = [](char32_t c, int state) {
    wkit::KeyEvent k;
    k.character = c;
    k.state = state;
    analysis_keyboard(1, k);
  };
  const std::vector<rgb> plain = frame();
  key(U'n', wkit::key_press);
  key(U'z', wkit::key_release);
  ASSERT_EQ(Netto, 1);
  ASSERT_EQ(Measure, 1);
  update_baro_data(k1);
  const std::vector<map_label> planned = plan_point_labels();
  ASSERT_FALSE(planned.empty());
  EXPECT_TRUE(planned.front().text.starts_with("Airspeed")) << planned.front().text;
  EXPECT_TRUE(planned.back().text.starts_with("Wind")) << planned.back().text;
  const std::vector<rgb> labelled = frame();
  EXPECT_GT(wndspd, 0.0f);
  EXPECT_GT(changed(labelled, plain, {0.5f, 1.0f, 0.5f, 1.0f}, 10), 300); // the netto box
  EXPECT_GT(changed(labelled, plain, {0.5f, 1.0f, 1.0f, 1.0f}, 10), 300); // the measure box

  // The next opening ends the measure: it started at a point of this flight.
  quenth00.gotfile = 1.0f;
  testing::internal::CaptureStdout();
  ReadAndCompute();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(Computed, 1);
  EXPECT_EQ(Measure, 0);
  update_baro_data(k1);
  for (const map_label& l : plan_point_labels())
    EXPECT_FALSE(l.text.starts_with("Measure") || l.text.starts_with("Wind")) << l.text;
}

TEST_F(analysis_flight_gui_test, PointPickedOnTheMapMeasuresWithTheStepKeys) {
  ASSERT_EQ(Computed, 1);
  ASSERT_GT(Initialized, 0);
  NPla = no_point_shown, xbaro = 0;
  const std::vector<rgb> plain = frame();
  // The pointer moves over a point of the track on the map: only the mouse
  // handler picks it.
  const auto& p = pptrj[static_cast<std::size_t>(ntrj / 2)];
  const int x = MapLeft + static_cast<int>(std::lround((p[trj_x] - xwMmin) / resol));
  const int y = windowInfo.height - static_cast<int>(std::lround((p[trj_y] - ywMmin) / resol));
  ASSERT_GE(y, baroheight);
  mousemove_callback(ThisWin, x, y);
  ASSERT_NE(NPla, no_point_shown);
  EXPECT_GT(xbaro, 0);
  const int picked = NPla;
  // It stands on the barogram: the cursor is drawn there (and the glider on
  // the map, both only while the point has its barogram position).
  const std::vector<rgb> at_point = frame();
  int cursor = 0;
  for (int row = windowInfo.height - baroheight; row < windowInfo.height; ++row)
    for (int col = 0; col < windowInfo.width; ++col) {
      const std::size_t i = static_cast<std::size_t>(row * windowInfo.width + col);
      if (at_point[i] != plain[i] && near(at_point[i], {0.0f, 0.0f, 0.5f, 1.0f}, 30)) ++cursor;
    }
  EXPECT_GT(cursor, 20);

  auto release = [](char32_t c, int special, int mods) {
    wkit::KeyEvent k;
    k.character = c;
    k.special = special;
    k.mods = mods;
    k.state = wkit::key_release;
    if (special != 0) analysis_system_key(1, k);
    else analysis_keyboard(1, k);
  };
  release(U'z', 0, 0);
  ASSERT_EQ(Measure, 1);
  EXPECT_EQ(NMs, picked);
  for (int k = 0; k < 6; ++k) release(0, wkit::special_right, wkit::mod_shift);
  EXPECT_EQ(NPla, picked + 60);
  const std::vector<map_label> planned = plan_point_labels();
  ASSERT_FALSE(planned.empty());
  EXPECT_TRUE(planned.front().text.starts_with("Measure 60 s")) << planned.front().text;
  EXPECT_TRUE(planned.back().text.starts_with("Wind")) << planned.back().text;
  const std::vector<rgb> measured = frame();
  EXPECT_GT(changed(measured, plain, {0.5f, 1.0f, 1.0f, 1.0f}, 10), 300); // the measure box
  Measure = 0;
}

// The pilot's own route from the glider: drawn on the map in the reach
// border's colour while the target is in reach, black when not, with a cross
// at its last point.
TEST_F(analysis_flight_gui_test, TheManualRouteIsDrawnFromTheGliderToThePointer) {
  ASSERT_EQ(Computed, 1);
  const auto& p = pptrj[static_cast<std::size_t>(ntrj / 2)];
  const int x = MapLeft + static_cast<int>(std::lround((p[trj_x] - xwMmin) / resol));
  const int y = windowInfo.height - static_cast<int>(std::lround((p[trj_y] - ywMmin) / resol));
  mousemove_callback(ThisWin, x, y); // the glider at a point of the track
  ASSERT_GT(XPla, 0.0f);
  ColRng[0] = 1.0f, ColRng[1] = 0.0f, ColRng[2] = 1.0f;
  Next_TP_Reachable = 1;
  const std::vector<rgb> plain = frame();

  wkit::KeyEvent m;
  m.character = U'm';
  m.state = wkit::key_release;
  analysis_keyboard(1, m);
  ASSERT_EQ(ManDeg, 1);
  const int dx = x - 250 > MapLeft ? -200 : 200; // away from the point's labels on its right
  mousemove_callback(ThisWin, x + dx, y); // the route's end follows the pointer
  mouseclick_callback(ThisWin, wkit::mouse_release, wkit::button_left, x + dx, y);
  ASSERT_EQ(nman, 2);
  ASSERT_EQ(curman, -1);

  // Where the route's ends fall on the window's rows (row 0 at the bottom).
  auto col = [](float mx) { return MapLeft + static_cast<int>(std::lround((mx - xwMmin) / resol)); };
  auto row = [](float my) { return static_cast<int>(std::lround((my - ywMmin) / resol)); };
  const int c0 = col(ppman[0][0]), c1 = col(ppman[1][0]), r = row(ppman[0][1]);
  ASSERT_EQ(row(ppman[1][1]), r);
  ASSERT_GT(std::abs(c1 - c0), 150);
  const int w = windowInfo.width;
  // Columns between the ends (clear of the glider and the cross) where the
  // route's colour is new within two rows of the line.
  // A pixel moved at least halfway from the bare map toward the colour: the
  // thin unreachable line is smoothed, a blend of its colour and the map's.
  auto toward = [&](const std::vector<rgb>& f, std::size_t i, const rgba& colour) {
    if (f[i] == plain[i]) return false;
    const float want[3] = {colour.r * 255.0f, colour.g * 255.0f, colour.b * 255.0f};
    for (std::size_t k = 0; k < 3; ++k)
      if (std::abs(f[i][k] - want[k]) > 0.5f * std::abs(plain[i][k] - want[k]) + 10.0f) return false;
    return true;
  };
  auto along = [&](const std::vector<rgb>& f, const rgba& colour) {
    int hits = 0;
    for (int c = std::min(c0, c1) + 20; c <= std::max(c0, c1) - 20; ++c)
      for (int dr = -2; dr <= 2; ++dr) {
        const std::size_t i = static_cast<std::size_t>((r + dr) * w + c);
        if (toward(f, i, colour)) {
          ++hits;
          break;
        }
      }
    return hits;
  };
  auto cross = [&](const std::vector<rgb>& f) {
    int hits = 0;
    for (int dr = -8; dr <= 8; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const std::size_t i = static_cast<std::size_t>((r + dr) * w + c1 + dc);
        if (toward(f, i, {1.0f, 0.0f, 1.0f, 1.0f})) {
          ++hits;
          break;
        }
      }
    return hits;
  };
  const int span = std::abs(c1 - c0) - 40;
  const std::vector<rgb> reachable = frame();
  EXPECT_GT(along(reachable, {1.0f, 0.0f, 1.0f, 1.0f}), span / 2); // dashed: five of every eight pixels
  EXPECT_GT(cross(reachable), 10);
  Next_TP_Reachable = 0;
  const std::vector<rgb> unreachable = frame();
  EXPECT_GT(along(unreachable, {0.0f, 0.0f, 0.0f, 1.0f}), span / 2);
  EXPECT_EQ(along(unreachable, {1.0f, 0.0f, 1.0f, 1.0f}), 0);
  EXPECT_GT(cross(unreachable), 10);
  ManDeg = nman = 0;
}

// With the glide-ratio layer on, the area reachable from the current point
// is outlined around the glider in the reach colour.
TEST_F(analysis_flight_gui_test, TheReachableAreaIsOutlinedAroundTheCurrentPoint) {
  ASSERT_EQ(Computed, 1);
  NPla = no_point_shown, xbaro = 0, Netto = 0, Measure = 0, ShoGGR = 0;
  const auto& p = pptrj[static_cast<std::size_t>(ntrj / 3)];
  const int x = MapLeft + static_cast<int>(std::lround((p[trj_x] - xwMmin) / resol));
  const int y = windowInfo.height - static_cast<int>(std::lround((p[trj_y] - ywMmin) / resol));
  mousemove_callback(ThisWin, x, y);
  ASSERT_NE(NPla, no_point_shown);
  ASSERT_GT(XPla, 0.0f);
  const std::vector<rgb> without = frame();
  ShoGGR = 1;
  const std::vector<rgb> with = frame();
  ShoGGR = 0;
  // New bluish pixels on every side of the glider: a loop around it.
  const int w = windowInfo.width, gx = x, gy = windowInfo.height - y;
  int left = 0, right = 0, below = 0, above = 0;
  for (int row = windowInfo.height - selboxtop; row < windowInfo.height; ++row)
    for (int col = MapLeft; col < MapLeft + MapWid; ++col) {
      const std::size_t i = static_cast<std::size_t>(row * w + col);
      const rgb& c = with[i];
      if (c == without[i] || c[2] < c[0] + 40 || c[2] < c[1] + 40) continue;
      left += col < gx - 5, right += col > gx + 5, below += row < gy - 5, above += row > gy + 5;
    }
  EXPECT_GT(left, 10);
  EXPECT_GT(right, 10);
  EXPECT_GT(below, 10);
  EXPECT_GT(above, 10);
  NPla = no_point_shown, xbaro = 0;
}

TEST_F(analysis_flight_gui_test, GridLinesAndTheirLabelsAtTheEdges) {
  ASSERT_EQ(Computed, 1);
  ntrj = 0, ShoDeg = 0; // nothing over the lines: no paths, no current point and its boxes
  NPla = no_point_shown, Netto = 0, Measure = 0;
  DrawGrid = 0;
  // The window starts with line smoothing on and the first frame's layers
  // leave it off: frames compared start from the same state.
  frame();
  const std::vector<rgb> bare = frame();
  DrawGrid = 1;
  const std::vector<rgb> grid = frame();
  const int w = windowInfo.width;
  auto at = [&](const std::vector<rgb>& f, int x, int y) -> const rgb& {
    return f[static_cast<std::size_t>((MapBot + y) * w + MapLeft + x)];
  };
  auto in_map = [](int x, int y) { return x >= 1 && y >= 1 && x < MapWid - 1 && y < MapHeight - 1; };
  ASSERT_GE(NbLat, 1);
  ASSERT_GE(NbLon, 1);

  // Each line where the projection puts it: a grey pixel new to the frame at
  // (or beside) points along it, dark, or half dark where the smoothed line
  // falls between two rows.
  const grid_projection projection = terrain_projection();
  const rgba line_grey{0.15f, 0.15f, 0.15f, 1.0f};
  auto grey_ink = [&](const rgb& c) {
    const int lo = std::min({c[0], c[1], c[2]}), hi = std::max({c[0], c[1], c[2]});
    return near(c, line_grey, 40) || (hi - lo <= 12 && hi <= 160);
  };
  auto on_line = [&](float lat, float lon) {
    float x = 0.0f, y = 0.0f;
    if (!projection.to_xy(lat, lon, x, y)) return -1;
    const int px = static_cast<int>((mapx - x - xwMmin) / resol), py = static_cast<int>((y - ywMmin) / resol);
    if (!in_map(px, py) || x < 0.0f || x > mapx || y < 0.0f || y > mapy) return -1;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (at(grid, px + dx, py + dy) != at(bare, px + dx, py + dy) && grey_ink(at(grid, px + dx, py + dy)))
          return 1;
    return 0;
  };
  struct {
    const char* what;
    int last;
    float first, step;
    bool parallel;
  } directions[] = {{"parallel", NbLat, Lat0, Dlat, true}, {"meridian", NbLon, Lon0, Dlon, false}};
  float latmin = 90.0f, latmax = -90.0f, lonmin = 180.0f, lonmax = -180.0f;
  for (const float X : {0.0f, mapx})
    for (const float Y : {0.0f, mapy})
      widen_latlon_lim(X, Y, mapx, mapy, projection, latmin, latmax, lonmin, lonmax);
  for (const auto& d : directions) {
    for (int i = 0; i <= d.last; ++i) {
      const float value = d.first + static_cast<float>(i) * d.step;
      int samples = 0, hits = 0;
      for (int k = 1; k < 40; ++k) {
        const float other = d.parallel ? lonmin + (lonmax - lonmin) * k / 40.0f : latmin + (latmax - latmin) * k / 40.0f;
        const int hit = d.parallel ? on_line(value, other) : on_line(other, value);
        if (hit < 0) continue;
        ++samples;
        hits += hit;
      }
      // The scale bar's box and the labels are drawn over the grid.
      if (samples > 0) {
        EXPECT_GE(hits, samples * 3 / 4) << d.what << " " << value << ": " << hits << " of " << samples;
      }
    }
  }

  // Each line that meets the edge is labelled there in black: parallels
  // from the map's left edge up and right, meridians under its top edge
  // (the map's, not the panel's, where the view reaches past the map).
  wkit::set_font_size(14);
  const float left_edge = (std::max(xwMmin, 0.0f) - xwMmin) / resol;
  const float top_edge = (std::min(ywMmax, mapy) - ywMmin) / resol;
  int labelled = 0;
  for (const auto& d : directions) {
    for (int i = 0; i <= std::min(d.last, grid_label_slots - 1); ++i) {
      const int(&ip)[2] = d.parallel ? ip_Lat[i] : ip_Lon[i];
      if (ip[0] == grid_no_label) continue;
      const float value = d.first + static_cast<float>(i) * d.step;
      const std::string text = d.parallel ? latitude_label(value) : longitude_label(value);
      const wkit::TextBox box = wkit::text_box(Font, text);
      const int y0 = d.parallel ? ip[1] : ip[1] - 4 - box.height;
      int strokes = 0;
      for (int y = y0; y < y0 + box.height; ++y)
        for (int x = ip[0]; x < ip[0] + box.width; ++x)
          if (in_map(x, y) && near(at(grid, x, y), {0, 0, 0, 1}, 20) && !near(at(bare, x, y), {0, 0, 0, 1}, 20)) ++strokes;
      EXPECT_GT(strokes, 15) << d.what << " label " << text;
      if (d.parallel) {
        EXPECT_NEAR(ip[0], left_edge, 2.0f) << "at the left edge";
      } else {
        EXPECT_NEAR(ip[1], top_edge, 2.0f) << "at the top edge";
      }
      ++labelled;
    }
  }
  EXPECT_GE(labelled, 2);

  // Where the view reaches past the map, the grid stays on the map.
  ASSERT_GT(left_edge, 3.0f) << "a view wider than the map";
  int beyond = 0, outside = 0;
  for (int y = 0; y < MapHeight; ++y)
    for (int x = 0; x < MapWid; ++x) {
      if (x >= left_edge - 1.0f && y <= top_edge + 1.0f) continue;
      ++outside;
      beyond += at(grid, x, y) != at(bare, x, y);
    }
  EXPECT_GT(outside, 0);
  EXPECT_EQ(beyond, 0) << "pixels changed beside the map";
  DrawGrid = 0;
}

// The pointer on the picked point shows its height label there; the netto
// box, shown with it, must leave that label's white box whole.
TEST_F(analysis_flight_gui_test, TheNettoBoxLeavesThePointsHeightLabelVisible) {
  ASSERT_EQ(Computed, 1);
  cmndta000.app_path = std::string(BRELVIN_BIN_DIR) + "/";
  update_baro_data(ntrj / 2);
  xbaro = 100;
  const pixel_anchor a = map_to_label_anchor(XPla, YPla);
  const float pointer_x = xcur, pointer_y = ycur, pointer_alt = cur_alt;
  const int pointer_apt = cur_apt;
  xcur = -1.0f, cur_alt = no_cursor_alt, cur_apt = -1;
  const std::vector<rgb> bare = frame();
  xcur = a.x, ycur = a.y, cur_alt = 1234.0f;
  const std::vector<rgb> labelled = frame();
  constexpr rgba white{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<std::size_t> box;
  for (std::size_t i = 0; i < bare.size(); ++i)
    if (labelled[i] != bare[i] && near(labelled[i], white, 8)) box.push_back(i);
  ASSERT_GT(box.size(), 200u) << "the height label's box";
  Netto = 1;
  const std::vector<rgb> with_netto = frame();
  Netto = 0;
  EXPECT_GT(changed(with_netto, labelled, {0.5f, 1.0f, 0.5f, 1.0f}, 10), 300) << "the netto box";
  std::size_t covered = 0;
  for (std::size_t i : box) covered += !near(with_netto[i], white, 8);
  EXPECT_EQ(covered, 0u) << "the netto box covers the height label";
  xcur = pointer_x, ycur = pointer_y, cur_alt = pointer_alt, cur_apt = pointer_apt;
}

// An airspace warning whose zone passes through the current point: its
// label goes where it leaves the glider and the pointer's height label
// there whole.
TEST_F(analysis_flight_gui_test, AnAirspaceWarningLeavesTheGliderAndTheHeightLabelVisible) {
  ASSERT_EQ(Computed, 1);
  const std::vector<int> trig(std::begin(AS_Trig), std::end(AS_Trig));
  std::fill(std::begin(AS_Trig), std::end(AS_Trig), 0);
  const int zones = AS_Nbzon;
  update_baro_data(ntrj / 2);
  // A small zone after the loaded ones, its first corner on the glider.
  const int z = zones;
  const int first = zones > 0 ? AS_Zon[zones - 1][2] + 1 : 0;
  const float corners[4][2] = {{0, 0}, {-800, 0}, {-800, 800}, {0, 800}};
  for (int k = 0; k < 4; ++k) AS_Pt[first + k][0] = XPla + corners[k][0], AS_Pt[first + k][1] = YPla + corners[k][1];
  AS_Zon[z][0] = -1, AS_Zon[z][1] = first, AS_Zon[z][2] = first + 3; // no class: its outline is not drawn
  AS_ShortNam[static_cast<std::size_t>(z)] = "CTR DEMO";
  AS_Nbzon = zones + 1;

  auto map_rows = [](const std::vector<rgb>& a, const std::vector<rgb>& b) {
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i] && static_cast<int>(i) / windowInfo.width < windowInfo.height - baroheight) differ.push_back(i);
    return differ;
  };
  xbaro = 0;
  const std::vector<rgb> no_glider = frame();
  xbaro = 100;
  const std::vector<rgb> with_glider = frame();
  const std::vector<std::size_t> glider = map_rows(with_glider, no_glider);
  ASSERT_GT(glider.size(), 30u) << "the glider symbol";

  const pixel_anchor a = map_to_label_anchor(XPla, YPla);
  const float pointer_x = xcur, pointer_y = ycur, pointer_alt = cur_alt;
  xcur = a.x, ycur = a.y, cur_alt = 1234.0f;
  const std::vector<rgb> labelled = frame();
  constexpr rgba white{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<std::size_t> height_box;
  for (std::size_t i : map_rows(labelled, with_glider))
    if (near(labelled[i], white, 8)) height_box.push_back(i);
  ASSERT_GT(height_box.size(), 200u) << "the height label's box";

  AS_Trig[z] = as_trig_inside;
  const std::vector<rgb> warned = frame();
  EXPECT_GT(changed(warned, labelled, {1.0f, 0.0f, 0.0f, 1.0f}, 40), 150) << "the red warning box";
  std::size_t glider_covered = 0, label_covered = 0;
  for (std::size_t i : glider) glider_covered += warned[i] != labelled[i];
  for (std::size_t i : height_box) label_covered += !near(warned[i], white, 8);
  EXPECT_EQ(glider_covered, 0u) << "the warning covers the glider";
  EXPECT_EQ(label_covered, 0u) << "the warning covers the height label";

  xcur = pointer_x, ycur = pointer_y, cur_alt = pointer_alt;
  AS_Nbzon = zones;
  std::copy(trig.begin(), trig.end(), std::begin(AS_Trig));
}

} // namespace
