/*
 * Handles the mouse for the main window. A move drives the barogram cursor or the map pointer,
 * with the landing area, ground height and airspace under it. A left drag pans and a middle drag
 * zooms, while releases run the toolbar, centre the map, pick pilots, draw reach profiles or
 * toggle landing areas. The wheel zooms. `last` holds what the previous move left, so the work and
 * redraws happen only when something changed; mousemove_callback rewrites it at its end. In
 * analysis mode (NavAid 0) its hooks get each event first. Wheel counts come from a replaceable
 * source.
 */
#include "navigation/gui/mouse.h"

#include "display/display_toggles.h"
#include "display/draw_markers.h"
#include "display/task_commands.h"
#include "navigation/data_extents.h"
#include "navigation/gui/airspace_popup.h"
#include "display/analysis_mode_hooks.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/menus.h"
#include "navigation/gui/parameters_command.h"
#include "navigation/gui/toolbar_commands.h"
#include "navigation/map_view.h"
#include "navigation/other_pilots.h"
#include "navigation/tick_hooks.h"
#include "platform/wkit/window.h"
#include "reach/airspace_proximity.h"
#include "reach/mountain_pass.h"
#include "reach/route_profile.h"
#include "settings/display_setters.h"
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
#include "terrain/ground_height.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wkit = platform::wkit;

namespace {

// What the last move left, compared with by the next.
struct move_memory {
  int xm = -1, ym = -1, xbaro = -1, cur_zon = 0, cur_apt = -1;
};
move_memory last;

// set_wheel_count_source replaces this source, and a null source restores the kit's.
wheel_count_fn wheel_source = wkit::take_wheel_count;

// DisplayMap 2 shows the map alone and 3 shows it with the barogram.
bool map_shown() { return DisplayMap == 2 || DisplayMap == 3; }
bool pilot_list_shown() { return Cunimb != 0 && k_cnb >= 3 && k_cnb <= 7; }

void redraw() { post_redisplay(); }

// Clearing LockView stops the view from following; then the projection is rebuilt and a redraw
// posted.
void view_moved() {
  LockView = 0;
  set_ortho();
  redraw();
}

void centre_on(float x, float y) {
  xoffset = x - xmap_cen;
  yoffset = y - ymap_cen;
  view_moved();
}

// Map metres of window pixel (x, y from the top).
float map_x(int x) { return static_cast<float>(x - MapLeft) * resol + xwMmin; }
// Window y counts down from the top, so the row is flipped first. Example: height 800 and y 100
// give 700*resol + ywMmin.
float map_y(int y) { return static_cast<float>(windowInfo.height - y) * resol + ywMmin; }

// The test is a square apt_pick_px pixels each way, turned into map units by resol.
bool near_apt(int i, float x, float y) {
  const float d = apt_pick_px * resol;
  return std::fabs(apt_pp[i][0] - x) <= d && std::fabs(apt_pp[i][1] - y) <= d;
}
int apt_count() { return std::clamp(nb_apt, 0, apt_display_capacity); }

// The toolbar shows within toolbar_margin of the top and hides only below ToolBarHeight; between
// the two it keeps its state. A redraw is posted only when the state changes.
void floating_toolbar(int y) {
  if (ToolBar == 0 || ToolBarFloat == 0) return;
  if (y < toolbar_margin) {
    if (ToolBarAct == 0) redraw();
    ToolBarAct = 1;
  } else if (ToolBarAct != 0 && y > ToolBarHeight) {
    ToolBarAct = 0;
    redraw();
  }
}

// Left of xbaromin, NPla keeps its value, but a redraw is still posted.
void follow_baro_cursor() {
  if (xbaro >= xbaromin) {
    NPla = baro_point_at(xbaro);
    tick_hooks.update_baro_data(NPla);
  }
  redraw();
}

void airspace_under_pointer() {
  if (ShoAS != 0) in_as_2d(XW_Cur, YW_Cur);
  const bool held = NavAid == 0 && analysis_mode_hooks.airspace_popup_held();
  if (cur_zon > 0 && !held) build_airspace_popup();
  else drop_airspace_popup();
}

// xm and ym already count from the map's left and bottom edges. Landing areas are tested from the
// last down, so the highest index wins. When the pointer is on one, the ground height and the
// airspace test are skipped.
void follow_map_pointer() {
  XW_Cur = static_cast<float>(xm) * resol + xwMmin;
  YW_Cur = static_cast<float>(ym) * resol + ywMmin;
  xcur = static_cast<float>(xm);
  ycur = static_cast<float>(ym);
  cur_alt = no_cursor_alt;
  for (int i = apt_count() - 1; i >= 0; --i) {
    if (!near_apt(i, XW_Cur, YW_Cur)) continue;
    cur_apt = i;
    redraw();
    return;
  }
  if (cur_apt >= 0) redraw();
  cur_apt = -1;
  cur_zon = 0;
  // A zone found by the previous move has its mark cleared with trig_as.
  if (last.cur_zon > 0) {
    trig_as(-1, -as_trig_mark);
    redraw();
  }
  ialt = jalt = SaddleHelp != 0 ? saddle_cell_request : 0;
  cur_alt = get_alt(XW_Cur, YW_Cur, ialt, jalt);
  if (SaddleHelp != 0) IsSaddle = is_saddle(ialt, jalt);
  redraw();
  airspace_under_pointer();
}

// With cxp0 and cyp0 both 0 the drag has no origin yet, so the first event only records one.
// Example: a 10 px drag right at resol 50 lowers xoffset by 500. y takes the opposite sign because
// window rows grow downward.
void pan_drag(int x, int y) {
  if (cxp0 != 0 || cyp0 != 0) {
    wkit::set_cursor(ThisWin, wkit::cursor_size_all);
    LockView = 0;
    xoffset += static_cast<float>(cxp0 - x) * resol;
    yoffset -= static_cast<float>(cyp0 - y) * resol;
    set_ortho();
    redraw();
  }
  cxp0 = x;
  cyp0 = y;
}

// Each event multiplies zoomf by exp(drag_zoom_rate times the rows from the start row czp0),
// limited by held_zoom.
void zoom_drag(int y) {
  if (czp0 == 0) {
    czp0 = y;
    return;
  }
  wkit::set_cursor(ThisWin, wkit::cursor_size_ns);
  zoomf = held_zoom(zoomf * std::exp(drag_zoom_rate * static_cast<float>(czp0 - y)));
  view_moved();
}

// Only the sign of the count matters: any positive count zooms in one step.
void wheel() {
  const int n = wheel_source();
  if (n == 0) return;
  zoomf = held_zoom(zoomf * (n > 0 ? zoom_in_factor : zoom_out_factor));
  view_moved();
}

// The reach route runs from the reach point to the clicked point over the published grid, then its
// ground profile is built. A negative point count leaves np_deg at 0.
void route_profile_to(float x, float y) {
  ndeg_sel = no_profile_selected;
  na_deg = no_profile_selected;
  ManDeg = 1;
  RchDeg = 1;
  const profile_settings ps = current_profile_settings();
  get_reach_prof(XRch, YRch, ZRch, x, y, published_route_grid(), ps, nman, ppman);
  man_gnd_prof(true, nman, ppman, p2deg, p2gnd, np_gnd, ps);
  np_deg = std::max(nman, 0);
  deg_minmax();
  set_ortho();
  redraw();
}

// The first landing area in index order wins. A click on the selected one toggles its apt_sel and
// clears the selection, and a click off every area clears it too.
void pick_apt(float x, float y) {
  int hit = -1;
  for (int i = 0; i < apt_count(); ++i) {
    if (near_apt(i, x, y)) {
      hit = i;
      break;
    }
  }
  if (hit < 0) {
    SelApt = no_apt_selected;
  } else if (hit == SelApt) {
    apt_sel[hit] = apt_sel[hit] != 0 ? 0 : 1;
    set_apt_sel(hit, apt_sel[hit]);
    PrmChng = 1;
    SelApt = no_apt_selected;
  } else {
    SelApt = hit;
  }
  redraw();
}

// The checks run in this order: the end of a pan, the toolbar, the barogram strip (centre on the
// glider), the pilot list, the reach profile, then the landing-area pick. A release over a shown
// pilot list is used up even when no row is hit.
void left_release(int x, int y) {
  if (cxp0 != 0 || cyp0 != 0) {
    cxp0 = cyp0 = 0;
    return;
  }
  if (toolbar_click(x, y)) { // the button's command; a floating toolbar hides again
    redraw();
    return;
  }
  if (DisplayMap == 3 && y < baroheight) {
    centre_on(XPla, YPla);
    return;
  }
  if (Computed != 0 && pilot_list_shown()) {
    const int row = get_cnb_idx(x, y);
    // A row must have both visibility flags set, and the map centres on its last trail point.
    if (row >= 0 && row < cnb_display_capacity && cnb_vis[row][0] != 0 && cnb_vis[row][1] != 0) {
      const int n = std::clamp(cnb_pts[row], 0, cnb_trail_capacity);
      if (n > 0) centre_on(cnb_pp[row][n - 1][0], cnb_pp[row][n - 1][1]);
    }
    return;
  }
  if (ShoRch != 0 && ReachDone != 0) {
    route_profile_to(map_x(x), map_y(y));
    return;
  }
  pick_apt(map_x(x), map_y(y));
}

// The two flags are stored as flag0 + 10*flag1. Example: flags 1 and 1 become 0 and 1, stored as
// 10. A second right-click on the same row with the same CurrentTime sets the favourite, negative
// with CunimbFav in mode 7.
void pilot_right_click(int row) {
  cnb_vis[row][0] = cnb_vis[row][0] != 0 ? 0 : 1;
  set_cnb_vis(row, cnb_vis[row][0] + 10 * cnb_vis[row][1]);
  redraw();
  if (CnbFavSel == row && CnbFavTime == CurrentTime) {
    set_cnb_fav(CunimbFav != 0 && k_cnb == 7 ? -(row + 1) : row + 1);
    CnbError = do_cnb(0);
  }
  CnbFavTime = CurrentTime;
  CnbFavSel = row;
}

// Outside a pilot-list row, a right release adds a marker.
void right_release(int x, int y) {
  if (pilot_list_shown()) {
    const int row = get_cnb_idx(x, y);
    if (row >= 0 && row < cnb_display_capacity) {
      pilot_right_click(row);
      return;
    }
  }
  std::printf("MOUSE RIGHT %d\n", wkit::button_right);
  add_marker();
}

} // namespace

void set_wheel_count_source(wheel_count_fn source) { wheel_source = source ? source : wkit::take_wheel_count; }

void reset_mouse_memory() { last = {}; }

// The pixel maps linearly onto the time between the first and last points, and the result is the
// last point at or before that time. Example: strip 100..500, times 0..4000 and xb 300 give t
// 2000. Left of the strip gives 0, and upper_bound needs rising times.
int baro_point_at(int xb) {
  const int n = std::clamp(ntrj, 0, trj_capacity);
  if (n == 0 || xbaromax <= xbaromin) return 0;
  const float t0 = pptrj[0][trj_time], t9 = pptrj[static_cast<std::size_t>(n - 1)][trj_time];
  const float t = t0 + static_cast<float>(xb - xbaromin) / static_cast<float>(xbaromax - xbaromin) * (t9 - t0);
  if (t >= t9) return n - 1;
  // The first point after t; the one before it holds t.
  const auto after = std::upper_bound(pptrj.begin(), pptrj.begin() + n, t,
                                      [](float v, const trajectory_point& p) { return v < p[trj_time]; });
  const auto i = after - pptrj.begin();
  return i == 0 ? 0 : static_cast<int>(i - 1);
}

void mousemove_callback(int window, int x, int y) {
  if (Initialized == 0) return;
  if (NavAid == 0 && analysis_mode_hooks.mouse_move(window, x, y)) return;
  floating_toolbar(y);
  // In the strip, the barogram cursor moves only while the reach display is off. Zeroing xm and ym
  // makes the next map move count as a change.
  const bool in_strip = DisplayMap == 3 && y < baroheight && x >= xbaromin && x <= xbaromax;
  if (in_strip) {
    if (ShoRch == 0) xbaro = x;
    xm = ym = 0;
  } else if (map_shown()) {
    xm = x - MapLeft;
    ym = windowInfo.height - y;
  }
  if (in_strip && xbaro != last.xbaro) {
    follow_baro_cursor();
  } else if (xm != last.xm || ym != last.ym) {
    follow_map_pointer();
  }
  // The memory is saved after the handlers, so cur_zon and cur_apt are this move's values.
  last = {xm, ym, xbaro, cur_zon, cur_apt};
}

void mousedrag_callback(int, int button, int x, int y) {
  if (!map_shown()) return;
  if (button == wkit::button_left) pan_drag(x, y);
  else if (button == wkit::button_middle) zoom_drag(y);
}

void mouseclick_callback(int window, int state, int button, int x, int y) {
  // Actions happen on release. A wheel turn arrives as its own state, which is not a press.
  if (state == wkit::mouse_press) return;
  if (!map_shown()) {
    // Turns made without a map are dropped: kept, they would decide the
    // direction of the next turn over the map.
    if (state == wkit::mouse_wheel) wheel_source();
    return;
  }
  if (NavAid == 0 && analysis_mode_hooks.mouse_click(window, state, button, x, y)) return;
  if (state == wkit::mouse_wheel) {
    wheel();
    return;
  }
  if (button == wkit::button_left) left_release(x, y);
  else if (button == wkit::button_right) right_release(x, y);
  else if (button == wkit::button_middle) czp0 = 0; // every release ends the zoom drag
  // Every release other than a wheel turn restores the arrow, ending the drag cursors.
  wkit::set_cursor(ThisWin, wkit::cursor_arrow);
}
