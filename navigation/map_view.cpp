/*
 * Turns the preset view, the zoom factor and the pan offsets into the world windows of the map,
 * the barogram and the profile. set_ortho is the entry point: it sets the selection box's top,
 * then fit_map_window takes the preset box, widens it to the map's aspect with a margin, holds the
 * zoom to a readable range and applies zoom and offsets. The barogram and profile windows follow
 * from their data ranges. Zoom and pan change zoomf or the offsets, clear LockView and rerun
 * set_ortho, and several preset views write the pan offsets themselves.
 */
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

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float fit_margin = 0.125f;     // each side of the box along its governing axis
constexpr float fit_factor = 1.25f;      // 1 + 2 margins
constexpr float thermal_half = 500.0f;   // m
constexpr float thermal_half_centred = 250.0f;
constexpr float scale_share = 0.08666f;  // scale bar: about 8.7 % of the map width
constexpr float pan_step = 0.0125f;      // share of the map size
constexpr float min_zoom = 1e-6f;        // keeps the world window finite after endless zooming out
constexpr float plane_pixels = 12.0f;

struct box {
  float x0, x1, y0, y1;
};

box square(float cx, float cy, float half) { return {cx - half, cx + half, cy - half, cy + half}; }

// Only a locked view is recentred; while unlocked the user's pan offsets survive a refit.
void offsets_to_zero() {
  if (LockView) xoffset = yoffset = 0.0f;
}

// The box over the reach grid's cell centres widened by half a grid step;
// false while there is no grid to take it from.
bool reach_grid_box(box& b) {
  if (RcDim1 < 1 || RcDim2 < 1) return false;
  const std::size_t cells = static_cast<std::size_t>(RcDim1) * static_cast<std::size_t>(RcDim2);
  // The grid holds three floats per cell with x and y first; a 2 x 3 grid needs at least 18
  // floats, and a shorter buffer gives no box.
  if (ppp_rch.size() < 3 * cells) return false;
  const float* first = ppp_rch.data();
  const float* last = first + 3 * (cells - 1);
  // The box is spanned by the first and last cells only, so a NaN at either corner means no box.
  if (!std::isfinite(first[0]) || !std::isfinite(first[1]) || !std::isfinite(last[0]) ||
      !std::isfinite(last[1]))
    return false;
  // With RchGri 2 and dxy_c 100 m the box grows by 0.5 * 2 * 100 = 100 m on each side.
  const float half_step = 0.5f * static_cast<float>(std::max(RchGri, 1)) * dxy_c;
  b = {std::min(first[0], last[0]) - half_step, std::max(first[0], last[0]) + half_step,
       std::min(first[1], last[1]) - half_step, std::max(first[1], last[1]) + half_step};
  return true;
}

box reach_view() {
  box b;
  if (!reach_grid_box(b)) return {xmin, xmax, ymin, ymax};
  if (LockView) {
    const float s = std::min(b.x1 - b.x0, b.y1 - b.y0);
    // set_preset_view makes the box's middle the map centre, so this offset puts the view's centre
    // on the glider, moved by a quarter of the box's smaller side times XDcnt.
    xoffset = XPla - 0.5f * (b.x0 + b.x1) + 0.25f * XDcnt * s;
    yoffset = YPla - 0.5f * (b.y0 + b.y1) + 0.25f * YDcnt * s;
  }
  return b;
}

box next_tp_view() {
  const float gx = XPla, gy = YPla;
  float tx = gx, ty = gy;
  // Without a valid next waypoint the target is the glider itself, so d is 0 and the view is the
  // square of half NXTTP_MinDist.
  if (Next_WP >= 0 && Next_WP < std::min(nb_tp, task_tp_count)) {
    tx = tp_pp[0][static_cast<std::size_t>(Next_WP)];
    ty = tp_pp[1][static_cast<std::size_t>(Next_WP)];
  }
  const float dx = tx - gx, dy = ty - gy;
  const float d = std::hypot(dx, dy);
  offsets_to_zero();
  if (d == 0.0f) return square(gx, gy, 0.5f * NXTTP_MinDist);

  box b{std::min(gx, tx), std::max(gx, tx), std::min(gy, ty), std::max(gy, ty)};
  const bool glider_west = gx <= tx, glider_south = gy <= ty;
  std::printf("Dist %f %f %f\n", d, NXTTP_MinDist, NXTTP_MaxDist);
  // A short leg grows along its own direction: d 2 km due east with NXTTP_MinDist 6 km gives wx =
  // 0.5 * 4 * 1 = 2 km, a box 6 km wide.
  if (NXTTP_MinDist > 0.0f && d < NXTTP_MinDist) {
    const float wx = 0.5f * (NXTTP_MinDist - d) * std::fabs(dx) / d;
    const float wy = 0.5f * (NXTTP_MinDist - d) * std::fabs(dy) / d;
    b = {b.x0 - wx, b.x1 + wx, b.y0 - wy, b.y1 + wy};
  } else if (NXTTP_MaxDist > 0.0f && d > NXTTP_MaxDist) {
    const float cx = NXTTP_MaxDist * std::fabs(dx) / d;
    const float cy = NXTTP_MaxDist * std::fabs(dy) / d;
    if (glider_west)
      b.x1 = b.x0 + cx;
    else
      b.x0 = b.x1 - cx;
    if (glider_south)
      b.y1 = b.y0 + cy;
    else
      b.y0 = b.y1 - cy;
  }
  std::printf("%f %f %f %f\n", gx, tx, b.x0, b.x1);
  std::printf("%f %f %f %f\n", gy, ty, b.y0, b.y1);
  return b;
}

box preset_box() {
  switch (PresetView) {
  case view_reach:
    return reach_view();
  case view_task:
    if (LockView) {
      // The offset moves the view's centre from the task box's middle to xcen_WP, ycen_WP.
      xoffset = xcen_WP - 0.5f * (xmin_WP + xmax_WP);
      yoffset = ycen_WP - 0.5f * (ymin_WP + ymax_WP);
    }
    return {xmin_WP, xmax_WP, ymin_WP, ymax_WP};
  case view_centred:
    offsets_to_zero();
    return square(XPla, YPla, PresetViewRadius);
  case view_fixed_screen:
    // Set on every fit, locked or not; resol here is still the one from the previous fit, since
    // fit_map_window sets it later.
    xoffset = xoffset_F = static_cast<float>(xoffset_Px) * resol;
    yoffset = yoffset_F = static_cast<float>(yoffset_Px) * resol;
    return square(XPla, YPla, PresetViewRadius);
  case view_thermal:
    offsets_to_zero();
    return square(XPla + dx_th, YPla + dy_th, CenterTherm ? thermal_half_centred : thermal_half);
  case view_next_tp:
    return next_tp_view();
  default:
    return {xmin, xmax, ymin, ymax};
  }
}

// A box too small to fit (or inverted) grows to min_view_box around its middle.
box at_least_min_size(box b) {
  // A box wide enough on either axis is kept, however thin on the other; the aspect fit then
  // widens the thin axis.
  if (b.x1 - b.x0 >= min_view_box || b.y1 - b.y0 >= min_view_box) return b;
  return square(0.5f * (b.x0 + b.x1), 0.5f * (b.y0 + b.y1), 0.5f * min_view_box);
}

float at_least_one(float pixels) { return std::max(pixels, 1.0f); }

void fit_map_window() {
  float x0, x1, y0, y1;
  set_preset_view(x0, x1, y0, y1);
  const box b = at_least_min_size({x0, x1, y0, y1});
  const float dx = b.x1 - b.x0, dy = b.y1 - b.y0;
  const float r = dy / std::max(dx, 1.0f); // a box of no width is fitted on its height
  const float map_w = at_least_one(static_cast<float>(MapWid));
  const float a = at_least_one(static_cast<float>(MapHeight)) / map_w;
  const float cx = 0.5f * (b.x0 + b.x1), cy = 0.5f * (b.y0 + b.y1);
  // The map is relatively taller than the box, so the width governs: a box 10 km by 5 km (r 0.5)
  // on an 800 x 600 map (a 0.75) becomes 12.5 km wide and 10 * 0.75 * 1.25 = 9.375 km high, the
  // map's own 4:3.
  if (a > r) {
    xmap_min = b.x0 - fit_margin * dx;
    xmap_max = b.x1 + fit_margin * dx;
    const float h = dx * a * fit_factor;
    ymap_min = cy - 0.5f * h;
    ymap_max = cy + 0.5f * h;
  } else {
    const float w = fit_factor * dy / a;
    xmap_min = cx - 0.5f * w;
    xmap_max = cx + 0.5f * w;
    ymap_min = b.y0 - fit_margin * dy;
    ymap_max = b.y1 + fit_margin * dy;
  }
  xmap_cen = 0.5f * (xmap_min + xmap_max);
  ymap_cen = 0.5f * (ymap_min + ymap_max);

  // A map laid out holds the zoom to a readable resolution, so a held drag
  // stops there and a few wheel notches bring the preset scale back.
  if (MapWid >= 1 && MapHeight >= 1)
    zoomf = zoom_within_map(held_zoom(zoomf), (xmap_max - xmap_min) / map_w,
                            readable_map_resols(map_w, static_cast<float>(MapHeight)));
  // A zoom that reached 0 would make the half sizes infinite; min_zoom bounds them.
  const float z = std::max(zoomf, min_zoom);
  const float half_w = (xmap_max - xmap_min) / 2.0f / z;
  const float half_h = (ymap_max - ymap_min) / 2.0f / z;
  xwMmin = xmap_cen + xoffset - half_w;
  xwMmax = xmap_cen + xoffset + half_w;
  ywMmin = ymap_cen + yoffset - half_h;
  ywMmax = ymap_cen + yoffset + half_h;
  // resol is metres per map pixel after zoom, which sizes the plane symbol and the scale bar's
  // span.
  resol = (xwMmax - xwMmin) / map_w;
  PlaneSize = plane_pixels * resol;
  scale_bar(map_w * resol * scale_share, KmSca, NMSca);
}

void fit_barogram_window() {
  const float win_w = at_least_one(static_cast<float>(windowInfo.width));
  const float xb = static_cast<float>(xbaromin);
  // The time axis widens so xbaromin pixels at each side carry no data: n is xbaromin's share of
  // the inner width, in time units.
  const float n = xb / at_least_one(win_w - 2.0f * xb) * (tmax - tmin);
  xwBmin = tmin - n;
  xwBmax = tmax + n;
  const float dz = zmax - zmin;
  const float bh = static_cast<float>(baroheight);
  // The labels' strip is an extra share below zmin: baroheight 200 and labelheight 40 give 200 /
  // 160 - 1 = 0.25, taken 1.3 times the height span.
  const float label_share = bh / at_least_one(bh - static_cast<float>(labelheight)) - 1.0f;
  ywBmin = zmin - 0.1f * dz - label_share * 1.3f * dz;
  ywBmax = zmax + 0.2f * dz;
  resBx = (xwBmax - xwBmin) / win_w;
  // Per pixel of the barogram's own height when it sits under the map, otherwise of WinTop.
  resBy = (ywBmax - ywBmin) / at_least_one(static_cast<float>(barogram_under_map() ? baroheight : WinTop));
}

void fit_profile_window() {
  const float xb = static_cast<float>(xbaromin);
  const float l = xb / at_least_one(static_cast<float>(deg_width) - 2.0f * xb) * (ddmax - ddmin);
  xwDmin = ddmin - l;
  xwDmax = ddmax + l;
  const float dz = zdmax - zdmin;
  ywDmin = zdmin - 0.2f * dz;
  ywDmax = zdmax + 0.2f * dz;
  resDx = (xwDmax - xwDmin) / static_cast<float>(deg_width);
  // Per pixel of the profile panel, which is deg_height high whatever the
  // barogram's height: the panel's labels keep their pixel offsets with it.
  resDy = (ywDmax - ywDmin) / static_cast<float>(deg_height);
}

} // namespace

// fit_map_window calls this each refit, so the offsets written by the reach, task and fixed-screen
// views are renewed each time.
void set_preset_view(float& x_min, float& x_max, float& y_min, float& y_max) {
  const box b = preset_box();
  x_min = b.x0;
  x_max = b.x1;
  y_min = b.y0;
  y_max = b.y1;
  xmap_cen = 0.5f * (b.x0 + b.x1);
  ymap_cen = 0.5f * (b.y0 + b.y1);
}

void scale_bar(float g, float& km_sca, float& nm_sca) {
  // NaN and infinity fail these tests, leaving both outputs as they were.
  if (!(g > 0.0f) || !std::isfinite(g)) return;
  const double lg = std::log10(static_cast<double>(std::max(g, min_scale_bar)));
  // g is at least min_scale_bar, so lg is at least 1 and truncation equals the floor.
  const int k = static_cast<int>(lg); // towards zero, never below 1
  const double q = std::pow(10.0, lg - k);
  double first = 10.0, second = 5.0;
  // g 3500 m: lg 3.544, k 3, q 3.5, giving 5000 and 2000; q from 7 up takes 10 and 5.
  if (q < 1.414) {
    first = 1.0, second = 0.5;
  } else if (q < 3.2) {
    first = 2.0, second = 1.0;
  } else if (q < 7.0) {
    first = 5.0, second = 2.0;
  }
  const double p = std::pow(10.0, k);
  km_sca = static_cast<float>(p * first);
  nm_sca = static_cast<float>(p * second);
}

map_resol_range readable_map_resols(float map_w, float map_h) {
  map_resol_range r;
  r.finest = dxy_c / pixels_per_cell_at_finest;
  // The box holding the landscape and the task, as far as either is known.
  float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
  bool known = false;
  // Empty, inverted or infinite boxes are ignored; the others are united.
  auto take = [&](float bx0, float bx1, float by0, float by1) {
    if (!(bx1 > bx0) || !(by1 > by0) || !std::isfinite(bx1 - bx0) || !std::isfinite(by1 - by0)) return;
    if (!known) {
      x0 = bx0, x1 = bx1, y0 = by0, y1 = by1;
      known = true;
      return;
    }
    x0 = std::min(x0, bx0), x1 = std::max(x1, bx1), y0 = std::min(y0, by0), y1 = std::max(y1, by1);
  };
  take(0.0f, trn001.x_scn_mx, 0.0f, trn001.y_scn_mx);
  take(xmin_WP, xmax_WP, ymin_WP, ymax_WP);
  if (!known || !(map_w > 0.0f) || !(map_h > 0.0f)) {
    r.coarsest = coarsest_without_landscape;
    return r;
  }
  // The whole box fits in that share of the map, touching it along one axis.
  r.coarsest = std::max((x1 - x0) / (map_share_at_coarsest * map_w), (y1 - y0) / (map_share_at_coarsest * map_h));
  // Keeps the range in order when the landscape is tiny.
  r.coarsest = std::max(r.coarsest, r.finest);
  return r;
}

float zoom_within_map(float z, float res_one, const map_resol_range& range) {
  if (!(res_one > 0.0f) || !std::isfinite(res_one)) return z;
  // A bound not above 0 holds nothing on its side.
  const float lo = range.coarsest > 0.0f ? std::min(1.0f, res_one / range.coarsest) : std::min(z, 1.0f);
  const float hi = range.finest > 0.0f ? std::max(1.0f, res_one / range.finest) : std::max(z, 1.0f);
  return std::clamp(z, lo, hi);
}

void set_ortho() {
  selboxtop = barogram_under_map() ? WinTop - baroheight : WinTop;
  fit_map_window();
  fit_barogram_window();
  fit_profile_window();
}

void do_zoom(int flag) {
  // Unlocking stops the preset views from moving the offsets back on the refit.
  zoomf = held_zoom(zoomf * (flag != 0 ? zoom_in_factor : zoom_out_factor));
  LockView = 0;
  set_ortho();
  post_redisplay();
}

void Do_Pan(int direction) {
  // With resol 20 m and MapHeight 600 a vertical step is 20 * 0.0125 * 600 = 150 m.
  const float s = resol * pan_step;
  switch (direction) {
  case pan_up: yoffset += s * static_cast<float>(MapHeight); break;
  case pan_down: yoffset -= s * static_cast<float>(MapHeight); break;
  case pan_left: xoffset -= s * static_cast<float>(MapWid); break;
  case pan_right: xoffset += s * static_cast<float>(MapWid); break;
  // An unknown direction leaves the view and the lock untouched.
  default: return;
  }
  LockView = 0;
  set_ortho();
  post_redisplay();
}
