#include "display/draw_traj.h"

#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_view.h"
#include "state/startup_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float climb_factor = 0.266664f;
constexpr float sink_factor = 0.26664f;
constexpr float full_scale = 3.0f; // m/s
constexpr float track_width = 2.5f, thermal_width = 3.5f, arrow_width = 2.0f, heading_width = 1.75f;
constexpr float no_climb_yet = 100.0f; // m/s; the smallest climb starts above any real one
constexpr float dot_radius = 3.0f;     // m, weakest climb of the period; the strongest gets three times it
constexpr int circle_points = 12;
constexpr float arrow_length = 5.0f;   // glider symbol sizes
constexpr float barb_along = 0.86f, barb_across = 0.14f;
constexpr rgba cyan{0.0f, 1.0f, 1.0f, 1.0f};

const std::array<std::array<float, 2>, circle_points>& unit_circle() {
  static const auto circle = [] {
    std::array<std::array<float, 2>, circle_points> c{};
    for (int k = 0; k < circle_points; ++k) {
      const double a = k * 2.0 * 3.14159265358979 / circle_points;
      c[k] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
    }
    return c;
  }();
  return circle;
}

rgba point_colour(int i) { return vertical_speed_colour(pptrj[i][trj_vz]); }

map_shape line(shape_kind kind, float width) {
  map_shape s;
  s.kind = kind;
  s.width = width;
  return s;
}

bool piece_ends(int i) { return i == ntrj - 1 || starts_track_piece(pptrj[i + 1]); }

// One strip through each piece of the track (it breaks where the glider was
// placed elsewhere). A point within two pixels of the last one kept is left
// out (the line is 2.5 px wide, so the drawn track stays within a pixel of
// the flown one) and the last point of a piece always stays: a long track
// over a wide view costs far fewer segments.
void add_whole_track(map_shapes& out) {
  map_shape strip = line(shape_kind::line_strip, track_width);
  strip.points.reserve(static_cast<std::size_t>(ntrj));
  const float pixel = 2.0f * resol;
  for (int i = 0; i < ntrj; ++i) {
    if (starts_track_piece(pptrj[i]) && !strip.points.empty()) {
      out.push_back(std::move(strip));
      strip = line(shape_kind::line_strip, track_width);
    }
    const float x = pptrj[i][trj_x], y = pptrj[i][trj_y];
    if (!strip.points.empty() && !piece_ends(i)) {
      const shape_vertex& last = strip.points.back();
      if (std::fabs(x - last.x) < pixel && std::fabs(y - last.y) < pixel) continue;
    }
    strip.add(x, y, point_colour(i));
  }
  out.push_back(std::move(strip));
}

struct climb_scale {
  float vmin = no_climb_yet;
  float u = 1.0f;
};

// The climbs of the dot period: the weakest and the scale to the strongest.
climb_scale dot_scale(int k0, float since) {
  climb_scale s;
  float vmax = 0.0f;
  for (int k = k0; k < ntrj; ++k) {
    const float v = pptrj[k][trj_vz];
    if (pptrj[k][trj_time] > since && v > 0.0f) {
      s.vmin = std::min(s.vmin, v);
      vmax = std::max(vmax, v);
    }
  }
  if (vmax - s.vmin > 0.0f) s.u = 1.0f / (vmax - s.vmin);
  return s;
}

void add_dot(map_shapes& out, float cx, float cy, float r, const rgba& c) {
  map_shape fan = line(shape_kind::triangle_fan, thermal_width);
  fan.add(cx, cy, c);
  for (const auto& p : unit_circle()) fan.add(cx + r * p[0], cy + r * p[1], c);
  fan.add(cx + r * unit_circle()[0][0], cy + r * unit_circle()[0][1], c);
  out.push_back(std::move(fan));
}

void add_thermal_track(map_shapes& out) {
  const int k0 = std::max(1, ntrj - thermal_view_points);
  if (ntrj < 1) return;
  const float newest = pptrj[ntrj - 1][trj_time];
  const float since = newest - static_cast<float>(DotsDuration);
  const bool dots = DrawDots != 0 && DotsDuration != 0;
  const climb_scale scale = dots ? dot_scale(k0, since) : climb_scale{};
  auto shifted = [&](int k, float& x, float& y) {
    const float dt = CenterTherm != 0 ? newest - pptrj[k][trj_time] : 0.0f;
    x = pptrj[k][trj_x] - dt * Wx30;
    y = pptrj[k][trj_y] - dt * Wy30;
  };
  map_shape segments = line(shape_kind::lines, thermal_width);
  for (int k = k0; k < ntrj; ++k) {
    const rgba c = point_colour(k);
    float x, y, px, py;
    shifted(k, x, y);
    shifted(k - 1, px, py);
    const float v = pptrj[k][trj_vz];
    if (dots && pptrj[k][trj_time] > since && v > 0.0f) {
      // Dots and segments keep their order, so a later segment covers an earlier dot.
      if (!segments.points.empty()) out.push_back(std::move(segments)), segments = line(shape_kind::lines, thermal_width);
      add_dot(out, x, y, ((v - scale.vmin) * scale.u * 2.0f + 1.0f) * dot_radius, c);
    }
    if (starts_track_piece(pptrj[k])) continue; // no segment across a break
    segments.add(px, py, c);
    segments.add(x, y, c);
  }
  if (!segments.points.empty()) out.push_back(std::move(segments));
}

void add_target_arrow(map_shapes& out) {
  const float d = std::hypot(XPla - XTrg, YPla - YTrg);
  if (!(d > 0.0f)) return;
  const float ux = (XPla - XTrg) / d, uy = (YPla - YTrg) / d;
  const float L = arrow_length * PlaneScale * PlaneSize;
  const float ax = XPla - L * ux, ay = YPla - L * uy;
  map_shape arrow = line(shape_kind::lines, arrow_width);
  arrow.add(XPla, YPla, cyan), arrow.add(ax, ay, cyan);
  arrow.add(ax, ay, cyan);
  arrow.add(XPla - L * (barb_along * ux + barb_across * uy), YPla - L * (barb_along * uy - barb_across * ux), cyan);
  arrow.add(ax, ay, cyan);
  arrow.add(XPla - L * (barb_along * ux - barb_across * uy), YPla - L * (barb_along * uy + barb_across * ux), cyan);
  out.push_back(std::move(arrow));
}

void add_heading(map_shapes& out) {
  if (!track_known()) return; // a still glider points nowhere
  const rgba range{ColRng[0], ColRng[1], ColRng[2], 1.0f};
  if (TurnRadius != 0.0f) {
    map_shape arc = line(shape_kind::line_strip, heading_width);
    arc.add(XPla, YPla, range);
    const float cx = XPla + dx_th_i, cy = YPla + dy_th_i;
    const float r = std::trunc(std::fabs(TurnRadius));
    const float step = TurnRadius > 0.0f ? turn_arc_step : -turn_arc_step;
    float a = std::atan2(-dy_th_i, -dx_th_i);
    for (int k = 0; k < turn_arc_points; ++k) {
      a += step;
      arc.add(cx + r * std::cos(a), cy + r * std::sin(a), range);
    }
    out.push_back(std::move(arc));
  }
  if (ntrj < 1) return;
  map_shape ahead = line(shape_kind::lines, heading_width);
  const float x = pptrj[ntrj - 1][trj_x], y = pptrj[ntrj - 1][trj_y];
  ahead.add(x, y, range);
  ahead.add(x + AheadProfLength * DXPla, y + AheadProfLength * DYPla, range);
  if (AheadProfile != 0) ahead.stipple = ahead_line_stipple;
  out.push_back(std::move(ahead));
}

} // namespace

rgba vertical_speed_colour(float v) {
  if (v >= full_scale) return {1.0f, 0.2f, 0.2f, 1.0f};
  if (v >= 0.0f) {
    const float g = 1.0f - climb_factor * v;
    return {1.0f, g, g, 1.0f};
  }
  if (v >= -full_scale) {
    const float h = 1.0f + sink_factor * v;
    return {h, h, 1.0f, 1.0f};
  }
  return {0.2f, 0.2f, 1.0f, 1.0f}; // also a NaN, which fails every test above
}

void set_line_color(int i) {
  const rgba c = point_colour(i);
  glColor4f(c.r, c.g, c.b, c.a);
}

map_shapes plan_traj() {
  map_shapes out;
  if (PresetView != 5) {
    add_whole_track(out);
  } else {
    add_thermal_track(out);
    add_target_arrow(out);
  }
  add_heading(out);
  return out;
}

void draw_traj() {
  static map_shapes shapes; // keeps its buffers from frame to frame
  shapes = plan_traj();
  draw_shapes(shapes);
}
