/*
 * Draws the barogram from the trajectory table pptrj, first in the time-against-altitude world
 * window set by projected_panel, then in window pixels after panel.project for the fitted title
 * and the time labels. Grid and label positions come from the pure helpers below, which take all
 * their inputs as arguments. Each long series is thinned per pixel column by column_extremes, with
 * resBx as seconds per pixel, before its vertices are sent.
 */
#include "display/draw_baro.h"

#include "display/draw_traj.h"
#include "display/panel_gl.h"
#include "display/panel_text.h"
#include "platform/wkit/text.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "support/value_texts.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

namespace wkit = platform::wkit;

constexpr int label_points = 12, label_gap_px = 4, time_label_y = 5;
constexpr float tick_share = 0.0666f, cursor_share = 0.0075f;
constexpr float grey = 0.6f;

float ground_of(int i) { return pptrj[static_cast<std::size_t>(i)][trj_ground]; }
float time_of(int i) { return pptrj[static_cast<std::size_t>(i)][trj_time]; }

void grid(float last_time) {
  glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  // Horizontal lines every 1000 display units, then the left and bottom axes, then the vertical
  // time lines, all in one GL_LINES batch.
  for (float z : baro_altitude_lines(zmax, FCvAlt)) {
    glVertex2f(tmin, z);
    glVertex2f(tmax, z);
  }
  glVertex2f(tmin, zmin);
  glVertex2f(tmin, zmax);
  glVertex2f(tmin, zmin);
  glVertex2f(tmax, zmin);
  for (float t : baro_time_lines(tgrad_0, tgrad_s, tgrad_n, last_time)) {
    glVertex2f(t, zmin);
    glVertex2f(t, zmax);
  }
  glEnd();
}

std::vector<int> drawn_points(int n, int value) {
  return column_extremes(
      n, time_of, [value](int i) { return pptrj[static_cast<std::size_t>(i)][static_cast<std::size_t>(value)]; },
      resBx);
}

void trace(int n) {
  glLineWidth(1.5f);
  glEnable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glBegin(GL_LINE_STRIP);
  // With PrmChng the colour is set once for the whole strip; otherwise each vertex takes its
  // vertical-speed colour.
  if (PrmChng) glColor4f(grey, grey, grey, 1.0f);
  for (int i : drawn_points(n, trj_z)) {
    const trajectory_point& p = pptrj[static_cast<std::size_t>(i)];
    if (!PrmChng) {
      const rgba c = vertical_speed_colour(p[trj_vz]);
      glColor4f(c.r, c.g, c.b, 1.0f);
    }
    glVertex2f(p[trj_time], p[trj_z]);
  }
  glEnd();
  glBegin(GL_LINE_STRIP);
  for (int i : drawn_points(n, trj_vz)) {
    const trajectory_point& p = pptrj[static_cast<std::size_t>(i)];
    // The second strip plots the sink value itself in the panel's coordinates, with climbs and
    // unknown values flat at 0.
    const baro_vz_point v = baro_vz(p[trj_vz], SftyH);
    glColor4f(1.0f, v.green, 0.0f, 1.0f);
    glVertex2f(p[trj_time], v.v);
  }
  glEnd();
  glDisable(GL_LINE_SMOOTH);
  glDisable(GL_BLEND);
}

void marker_ticks(int n, float q) {
  if (PrmChng) glColor4f(grey, grey, grey, 1.0f);
  else glColor4f(1.0f, 0.5f, 0.0f, 1.0f);
  glLineWidth(1.5f);
  glBegin(GL_LINES);
  for (int i = 0; i < n; ++i) {
    const trajectory_point& p = pptrj[static_cast<std::size_t>(i)];
    // Only points with a mark value above -200 get a tick, reaching q above and below the bottom
    // axis.
    if (p[trj_mark] <= -200.0f) continue;
    glVertex2f(p[trj_time], zmin - q);
    glVertex2f(p[trj_time], zmin + q);
  }
  glEnd();
  glLineWidth(1.0f);
}

void ground(int n) {
  glColor4f(0.5f, 0.2f, 0.0f, 1.0f);
  glBegin(GL_QUAD_STRIP);
  for (int i : drawn_points(n, trj_ground)) {
    glVertex2f(time_of(i), 0.0f);
    glVertex2f(time_of(i), ground_of(i));
  }
  glEnd();
}

void altitude_labels() {
  glEnable(GL_BLEND);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  wkit::set_font_size(label_points);
  wkit::begin_text_batch();
  for (const baro_label& l : baro_altitude_labels(zmax, FCvAlt, NUnitAlt == 1, CUnitAlt)) {
    const wkit::TextBox b = wkit::text_box(Font, l.text);
    // Right-aligns each label 4 px left of the axis and centres it on its line, turning pixel
    // sizes into world units with resBx and resBy.
    panel_gl::text_at(Font, tmin - (b.width + label_gap_px) * resBx, l.at - b.height * resBy * 0.5f, l.text);
  }
  wkit::end_text_batch();
}

void cursor(float q) {
  glLineWidth(1.3333f);
  glColor4f(0.0f, 0.0f, 0.5f, 1.0f);
  panel_gl::line(TPla, zmin + q, TPla, zmax);
  // The cursor is a line from the tick top at TPla to the plot top, over a triangle 2w wide on the
  // axis, where w is 0.75% of the time span.
  const float w = (tmax - tmin) * cursor_share;
  glBegin(GL_TRIANGLES);
  glVertex2f(TPla - w, zmin);
  glVertex2f(TPla, zmin + q);
  glVertex2f(TPla + w, zmin);
  glEnd();
  glLineWidth(1.0f);
}

void title_and_time_labels(float last_time) {
  const int width = windowInfo.width;
  // The measurer sets each trial size before measuring the summary, so the chosen size must be set
  // again afterwards.
  const int size = fitted_title_size(baro_title_points, width, [](int points) {
    wkit::set_font_size(points);
    return wkit::text_box(Font, summary).width;
  });
  wkit::set_font_size(size);
  const wkit::TextBox t = wkit::text_box(Font, summary);
  wkit::begin_text_batch();
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  panel_gl::text_at(Font, static_cast<float>((width - t.width) / 2), static_cast<float>(baroheight - t.height),
                    summary);

  wkit::set_font_size(label_points);
  glColor4f(0.0f, 0.0f, 0.5f, 1.0f);
  for (const baro_label& l :
       baro_time_labels(time_of(0), last_time, tgrad_0, tgrad_s, tgrad_n, xbaromin, resBx)) {
    const int w = wkit::text_box(Font, l.text).width;
    panel_gl::text_at(Font, l.at - w / 2, time_label_y, l.text);
  }
  wkit::end_text_batch();
}

} // namespace

std::vector<float> baro_altitude_lines(float z_max, float fcv_alt) {
  std::vector<float> lines;
  if (!(fcv_alt > 0.0f)) return lines;
  const int imax = static_cast<int>(z_max * fcv_alt / 1000.0f);
  for (int i = 0; i <= imax; ++i) lines.push_back(static_cast<float>(i) * 1000.0f / fcv_alt);
  return lines;
}

std::vector<float> baro_time_lines(float t0, float step, int n, float last_time) {
  std::vector<float> lines;
  for (int i = 0; i <= n; ++i) {
    const float c = static_cast<float>(i) * step + t0;
    if (c < last_time - baro_last_gap_s) lines.push_back(c);
  }
  return lines;
}

std::vector<baro_label> baro_altitude_labels(float z_max, float fcv_alt, bool feet, const char* unit) {
  std::vector<baro_label> labels;
  if (!(fcv_alt > 0.0f)) return labels;
  const int imax = static_cast<int>(z_max * fcv_alt / 1000.0f);
  char text[32];
  for (int r = 0; r <= imax; r += feet ? 2 : 1) {
    std::snprintf(text, sizeof text, "%d %s", r * 1000, unit);
    labels.push_back({text, static_cast<float>(r) * 1000.0f / fcv_alt});
  }
  return labels;
}

std::vector<baro_label> baro_time_labels(float first_time, float last_time, float t0, float step, int n,
                                         int left_margin, float seconds_per_pixel) {
  std::vector<baro_label> labels;
  if (!(seconds_per_pixel > 0.0f)) return labels;
  char text[32];
  // l = -1 stands for the first point's own time, placed before the grid times; any time not
  // earlier than 300 s before the last point is dropped.
  for (int l = -1; l <= n; ++l) {
    const float c = l < 0 ? first_time : static_cast<float>(l) * step + t0;
    if (!(c < last_time - baro_last_gap_s)) continue;
    s2hms(c, text);
    // Column = margin plus elapsed seconds over seconds per pixel, truncated: 90 s at 2 s per
    // pixel from a 40 px margin gives 85.
    labels.push_back({text, static_cast<float>(left_margin + static_cast<int>((c - first_time) / seconds_per_pixel))});
  }
  return labels;
}

std::vector<int> column_extremes(int n, const std::function<float(int)>& time, const std::function<float(int)>& value,
                                 float seconds_per_pixel) {
  std::vector<int> kept;
  if (n <= 0) return kept;
  // Without a positive scale no columns can be formed, so every index is kept.
  if (!(seconds_per_pixel > 0.0f)) {
    for (int i = 0; i < n; ++i) kept.push_back(i);
    return kept;
  }
  int first = 0;
  while (first < n) {
    const double column = std::floor(time(first) / seconds_per_pixel);
    int last = first, low = first, high = first;
    while (last + 1 < n && std::floor(time(last + 1) / seconds_per_pixel) == column) {
      ++last;
      if (value(last) < value(low)) low = last;
      if (value(last) > value(high)) high = last;
    }
    // Indices stay in time order, and a repeat of the previous kept index is dropped: values 5, 2,
    // 9, 3, 4 in one column keep 0, 1, 2 and 4, and a single point keeps one index.
    const int in_order[4] = {first, std::min(low, high), std::max(low, high), last};
    for (int i : in_order)
      if (kept.empty() || kept.back() != i) kept.push_back(i);
    first = last + 1;
  }
  return kept;
}

baro_vz_point baro_vz(float vz, int sfty_h) {
  baro_vz_point p;
  p.v = vz > baro_no_vz && vz <= 0.0f ? vz : 0.0f;
  const float h = static_cast<float>(sfty_h);
  // Green is 1 for a sink under 0.5, then falls linearly toward a sink of sfty_h: sfty_h 4 with vz
  // -1 gives (-1 + 4) / 4 = 0.75. Beyond that, or with sfty_h 0, green is 0.
  if (vz > -0.5f) p.green = 1.0f;
  else if (sfty_h > 0 && vz > -h) p.green = (vz + h) / h;
  else p.green = 0.0f;
  return p;
}

void draw_baro() {
  panel_gl::projected_panel panel(xwBmin, xwBmax, ywBmin, ywBmax);
  const int n = std::clamp(ntrj, 0, trj_capacity);
  const float last_time = n > 0 ? time_of(n - 1) : tmax;
  grid(last_time);
  // The grid is drawn even for an empty trajectory; everything after it needs at least one point.
  if (n < 1) return;
  const float q = (zmax - zmin) * tick_share;
  trace(n);
  marker_ticks(n, q);
  ground(n);
  altitude_labels();
  if (xbaro > 0) cursor(q);
  // From here coordinates are window pixels across the panel, as the title and the time label
  // columns are computed in pixels.
  panel.project(0, windowInfo.width, 0, baroheight);
  title_and_time_labels(last_time);
  glDisable(GL_BLEND);
}
