/*
 * Builds a profile_scene from the route vertices p2deg (distance, glide altitude) and the ground
 * samples p2gnd (distance, ground, then two airspace floor and ceiling pairs), then draws it.
 * build_profile_scene makes no GL calls; it fills vectors and counts conflicts. draw_deg sets the
 * viewport and world window and measures the label height the scene's positions use. It draws in
 * world units until panel.project switches to pixels for the title. Every strip and fill is
 * thinned through column_extremes with the file-level metres_per_column, which must be set first.
 */
#include "display/draw_deg.h"

#include "display/draw_baro.h"
#include "display/panel_gl.h"
#include "display/panel_text.h"
#include "platform/wkit/text.h"
#include "state/airspace_store.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "state/task_tables.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

namespace wkit = platform::wkit;

constexpr int title_points = 16, label_points = 12;
constexpr float grid_step = 1000.0f, half_step = 500.0f; // m, whatever the altitude unit
constexpr float tick_step = 10000.0f, long_tick_step = 50000.0f; // m along the route
constexpr float vertex_tick_half = 100.0f;                       // m
constexpr float no_conflict_near_end = 1000.0f;                  // m before the last ground sample
constexpr float ramp_slope = 0.1f;                               // 1:10 down to the arrival height
constexpr int mark_tick_px = 8, leader_px = 7, margin_text_px = 8, label_gap_px = 4;
constexpr deg_rgba black{0, 0, 0, 1};
constexpr deg_rgba clearance_brown{0.7f, 0.3f, 0, 1};

int clamped_count(int n) { return std::clamp(n, 0, profile_capacity); }

bool in_task(int i) { return i >= 0 && i < task_tp_count; }

bool turnpoint_vertex(int i) { return i < route_capacity && Is_WPman[static_cast<std::size_t>(i)] == 1; }

void add_grid(profile_scene& s) {
  // Truncation makes n the number of whole 1000 m steps under zdmax; after the thick 0 line, each
  // step adds a thick line at the thousand and a thin one 500 m below it.
  const int n = static_cast<int>(zdmax / grid_step);
  if (n >= 0) {
    s.grid.push_back({ddmin, 0, ddmax, 0, 1.7f});
    for (int i = 1; i <= n; ++i) {
      const float z = static_cast<float>(i) * grid_step;
      s.grid.push_back({ddmin, z, ddmax, z, 1.7f});
      s.grid.push_back({ddmin, z - half_step, ddmax, z - half_step, 1.0f});
    }
  }
  s.grid.push_back({ddmin, zdmin, ddmin, zdmax, 1.0f});
  s.grid.push_back({ddmin, zdmin, ddmax, zdmin, 1.0f});
  s.grid.push_back({ddmax, zdmin, ddmax, zdmax, 1.0f});
}

// Glide altitude at each ground sample, the safety line and the conflicts.
void add_safety_line(profile_scene& s, int n_route, int n_ground) {
  int j = 0;
  for (int k = 0; k < n_ground; ++k) {
    const float d = p2gnd[k][0], ground = p2gnd[k][1];
    const float r = s.dL - d;
    float safety = ground + static_cast<float>(SftyG);
    // Near the end the safety line ramps 1:10 down toward SftyH above the last ground sample. With
    // SftyG 300 and SftyH 200 the ramp starts 1000 m out, where zL + 200 + 100 matches 300 m over
    // ground at zL; 500 m out it is zL + 250.
    if (SftyH < SftyG && r < 10.0f * static_cast<float>(SftyG - SftyH))
      safety = std::min(safety, s.zL + static_cast<float>(SftyH) + ramp_slope * r);
    s.safety.push_back({d, safety});

    // j moves to the next route segment once d passes its end vertex, at most one segment per
    // sample and never past the last segment, so j + 1 stays a valid vertex.
    if (j + 2 < n_route && d > p2deg[j + 1][0]) ++j;
    float glide = p2deg[j][1];
    if (j + 1 < n_route && p2deg[j + 1][0] > p2deg[j][0])
      glide += (p2deg[j + 1][1] - p2deg[j][1]) * (d - p2deg[j][0]) / (p2deg[j + 1][0] - p2deg[j][0]);
    // A sample counts as a conflict when the safety line lies above the glide, except in the last
    // 1000 m before the final ground sample.
    if (safety > glide && r > no_conflict_near_end) ++s.conflicts;
  }
}

void add_route(profile_scene& s, int n_route) {
  for (int i = 0; i < n_route; ++i) s.route.push_back({p2deg[i][0], p2deg[i][1]});
  for (int i = 1; i + 1 < n_route; ++i) {
    const float d = p2deg[i][0], z = p2deg[i][1];
    // Only interior vertices get marks: a turnpoint gets a full-height line, any other vertex a
    // 200 m tick centred on its glide altitude.
    if (turnpoint_vertex(i)) s.vertex_marks.push_back({d, zdmin, d, zdmax, 2.5f});
    else s.vertex_marks.push_back({d, z - vertex_tick_half, d, z + vertex_tick_half, 1.5f});
  }
  const float a = 0.04f * (zdmax - zdmin), b = 0.08f * (zdmax - zdmin);
  const int end = static_cast<int>(s.dE);
  // Ticks run every 10 km while strictly before the truncated arrival distance; every fifth one,
  // at 0, 50, 100 km, is twice as tall.
  for (int i = 0; static_cast<float>(i) * tick_step < static_cast<float>(end); ++i) {
    const float d = static_cast<float>(i) * tick_step;
    if (i % 5 == 0) s.distance_ticks.push_back({d, zdmin - b, d, zdmin + b, 2.5f});
    else s.distance_ticks.push_back({d, zdmin - a, d, zdmin + a, 1.5f});
  }
}

void add_airspace(profile_scene& s, int n_ground) {
  if (AS_Nbzon <= 0) return;
  for (int band = 0; band < 2; ++band) {
    // Band 0 reads columns 2 and 3, band 1 columns 4 and 5; a negative floor ends the current run,
    // so each run is a stretch of consecutive samples inside the band.
    const int lo = 2 + 2 * band, hi = lo + 1;
    std::vector<deg_band_sample> run;
    for (int k = 0; k < n_ground; ++k) {
      if (p2gnd[k][lo] >= 0.0f) {
        run.push_back({p2gnd[k][0], p2gnd[k][lo], p2gnd[k][hi]});
        continue;
      }
      if (!run.empty()) s.airspace.push_back(std::move(run));
      // The moved-from vector is cleared so the next run starts empty.
      run.clear();
    }
    if (!run.empty()) s.airspace.push_back(std::move(run));
  }
}

// The target's floor and ceiling at the end of the route.
void add_limit_bars(profile_scene& s) {
  const int t = Tgt_WP;
  if (Next_WP <= 0 || !in_task(t)) return;
  const auto ti = static_cast<std::size_t>(t);
  const float floor = tp_min_alt[1][ti], ceiling = tp_max_alt[ti];
  // The floor bar rises from the last ground height to the floor, only for a floor above tp_pp[2]
  // of the target. The ceiling bar goes from the ceiling to the plot top, only for a ceiling below
  // both no_ceiling_altitude and zdmax.
  if (floor > tp_pp[2][ti]) s.limit_bars.push_back({ddmax, s.zL, ddmax, floor, 6.0f});
  if (ceiling < no_ceiling_altitude && ceiling < zdmax) s.limit_bars.push_back({ddmax, ceiling, ddmax, zdmax, 6.0f});
}

void add_labels(profile_scene& s, int h) {
  char text[48];
  const float b = 0.08f * (zdmax - zdmin);
  const int end = static_cast<int>(s.dE);
  for (int i = 0; static_cast<float>(i) * long_tick_step < static_cast<float>(end); ++i) {
    const float d = static_cast<float>(i) * long_tick_step;
    std::snprintf(text, sizeof text, "%d", static_cast<int>(d * FCvDis * 0.001f + 0.5f));
    s.distance_labels.push_back({text, d, zdmin - b - static_cast<float>(h) * resDy});
  }
  const int n = static_cast<int>(zdmax / grid_step);
  for (int i = 0; i <= n; ++i) {
    const float z = static_cast<float>(i) * grid_step;
    // Altitude labels stand on the 1000 m lines converted to the display unit, so in feet 1000 m
    // reads 3281; each is lowered by (h + 3) / 2 px to centre it on its line.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(z * FCvAlt + 0.5f));
    s.altitude_labels.push_back({text, ddmin, z - static_cast<float>(h + 3) * 0.5f * resDy});
  }
}

void add_margins(profile_scene& s, int h) {
  const float hz = static_cast<float>(h) * resDy;
  const float lim = static_cast<float>(h + 4) * resDy, half = 0.5f * hz;
  const float g = static_cast<float>(SftyG), sh = static_cast<float>(SftyH);
  float yG = s.zL + g - half, yH = s.zL + sh - half;
  // Each label is centred on its level. When SftyG and SftyH are within one label height plus 4
  // px, the two labels are split about their midpoint, the higher above and the other below, one
  // label height apart.
  if (std::fabs(sh - g) <= lim) {
    const float m = s.zL + (sh + g) / 2.0f;
    if (sh >= g) {
      yH = m + half;
      yG = m - 1.5f * hz;
    } else {
      yG = m + half;
      yH = m - 1.5f * hz;
    }
  }
  float yE = s.zE - half;
  // The arrival label moves two heights above the safety-height label when close to it, then two
  // below the clearance label when close to that; the second check has the last word.
  if (std::fabs(yE - yH) < lim) yE = yH + 2.0f * hz;
  if (std::fabs(yE - yG) < lim) yE = yG - 2.0f * hz;

  char text[48];
  std::snprintf(text, sizeof text, "%d %s AGL", static_cast<int>(g * FCvAlt + 0.5f), CUnitAlt);
  s.margins.push_back({s.zL + g, yG, clearance_brown, text});
  std::snprintf(text, sizeof text, "%d %s AGL", static_cast<int>(sh * FCvAlt + 0.5f), CUnitAlt);
  s.margins.push_back({s.zL + sh, yH, black, text});
  std::snprintf(text, sizeof text, "%d %s MSL", static_cast<int>(s.zE * FCvAlt + 0.5f), CUnitAlt);
  s.margins.push_back({s.zE, yE, s.verdict, text});
}

void set_colour(const deg_rgba& c) { glColor4f(c.r, c.g, c.b, c.a); }

void draw_lines(const std::vector<deg_line>& lines) {
  for (const deg_line& l : lines) {
    glLineWidth(l.width);
    panel_gl::line(l.d0, l.z0, l.d1, l.z1);
  }
  glLineWidth(1.0f);
}

// Metres along the route per drawn pixel column.
float metres_per_column = 0.0f;

// A long series is drawn through its extremes in each pixel column only.
std::vector<int> extremes(int n, const std::function<float(int)>& d, const std::function<float(int)>& z) {
  return column_extremes(n, d, z, metres_per_column);
}

void draw_strip(const std::vector<deg_point>& points) {
  glBegin(GL_LINE_STRIP);
  const int n = static_cast<int>(points.size());
  for (int i : extremes(n, [&](int k) { return points[static_cast<std::size_t>(k)].d; },
                        [&](int k) { return points[static_cast<std::size_t>(k)].z; }))
    glVertex2f(points[static_cast<std::size_t>(i)].d, points[static_cast<std::size_t>(i)].z);
  glEnd();
}

// Both edges of a band: the extremes of its floor and of its ceiling.
std::vector<int> band_extremes(const std::vector<deg_band_sample>& run) {
  const int n = static_cast<int>(run.size());
  const auto d = [&](int k) { return run[static_cast<std::size_t>(k)].d; };
  std::vector<int> kept = extremes(n, d, [&](int k) { return run[static_cast<std::size_t>(k)].lower; });
  const std::vector<int> upper = extremes(n, d, [&](int k) { return run[static_cast<std::size_t>(k)].upper; });
  kept.insert(kept.end(), upper.begin(), upper.end());
  // The floor's and ceiling's extremes are merged, sorted and deduplicated, so the quad strip
  // walks the run once in distance order and keeps both edges.
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}

void draw_fills(const profile_scene& s, int n_ground) {
  glColor4f(0.5f, 0.2f, 0.0f, DegOpa);
  glBegin(GL_QUAD_STRIP);
  for (int k : extremes(n_ground, [](int i) { return p2gnd[i][0]; }, [](int i) { return p2gnd[i][1]; })) {
    glVertex2f(p2gnd[k][0], 0.0f);
    glVertex2f(p2gnd[k][0], p2gnd[k][1]);
  }
  glEnd();
  glColor4f(0.75f, 0.25f, 0.25f, DegOpa);
  for (const auto& run : s.airspace) {
    glBegin(GL_QUAD_STRIP);
    for (int i : band_extremes(run)) {
      const deg_band_sample& b = run[static_cast<std::size_t>(i)];
      glVertex2f(b.d, b.lower);
      glVertex2f(b.d, b.upper);
    }
    glEnd();
  }
  glColor4f(1.0f, 0.0f, 0.0f, DegOpa);
  draw_lines(s.limit_bars);
}

void draw_labels(const profile_scene& s) {
  glLineWidth(1.0f);
  glColor4f(0, 0, 0, 1);
  glEnable(GL_BLEND);
  wkit::set_font_size(label_points);
  wkit::begin_text_batch();
  for (const deg_text& t : s.distance_labels) {
    const int w = wkit::text_box(Font, t.text).width;
    panel_gl::text_at(Font, t.d - static_cast<float>(w / 2) * resDx, t.z, t.text);
  }
  for (const deg_text& t : s.altitude_labels) {
    const int w = wkit::text_box(Font, t.text).width;
    panel_gl::text_at(Font, t.d - static_cast<float>(w + label_gap_px) * resDx, t.z, t.text);
  }
  wkit::end_text_batch();
}

void draw_margins(const profile_scene& s, int h) {
  const float half = 0.5f * static_cast<float>(h) * resDy;
  glLineWidth(2.0f);
  glEnable(GL_LINE_SMOOTH);
  for (const deg_margin_mark& m : s.margins) {
    set_colour(m.colour);
    // Each mark is an 8 px tick left along its level from the right edge, plus a 7 px leader to
    // the middle of its label, which starts 8 px right of the edge.
    panel_gl::line(ddmax, m.level, ddmax - mark_tick_px * resDx, m.level);
    panel_gl::line(ddmax, m.level, ddmax + leader_px * resDx, m.label_z + half);
  }
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1.0f);
  glColor4f(0, 0, 0, 1);
  wkit::begin_text_batch();
  for (const deg_margin_mark& m : s.margins) panel_gl::text_at(Font, ddmax + margin_text_px * resDx, m.label_z, m.text);
  wkit::end_text_batch();
}

void draw_title() {
  const std::string title = profile_title();
  const int size = fitted_title_size(title_points, deg_width, [&](int points) {
    wkit::set_font_size(points);
    return wkit::text_box(Font, title).width;
  });
  wkit::set_font_size(size);
  const wkit::TextBox t = wkit::text_box(Font, title);
  glColor4f(0, 0, 0, 1);
  panel_gl::text_at(Font, static_cast<float>((deg_width - t.width) / 2), static_cast<float>(deg_height - t.height - 4),
                    title);
}

} // namespace

deg_viewport deg_placement(int prf_pos) {
  switch (prf_pos) {
  // PrfPos 2 and 5 take the map's full width at the bottom and top, 3 and 4 the right corners, and
  // 6 the top left; any other value gets the bottom left.
  case 2: return {MapLeft, MapBot, MapWid, deg_height};
  case 3: return {MapRight - deg_width, MapBot, deg_width, deg_height};
  case 4: return {MapRight - deg_width, MapTop - deg_height, deg_width, deg_height};
  case 5: return {MapLeft, MapTop - deg_height, MapWid, deg_height};
  case 6: return {MapLeft, MapTop - deg_height, deg_width, deg_height};
  default: return {MapLeft, MapBot, deg_width, deg_height};
  }
}

profile_scene build_profile_scene(int label_height) {
  profile_scene s;
  add_grid(s);
  const int n_route = clamped_count(np_deg), n_ground = clamped_count(np_gnd);
  // Without a ground sample or a route vertex, the scene holds only the grid and has_ground stays
  // false.
  if (n_ground < 1 || n_route < 1) return s;
  s.has_ground = true;
  s.zL = p2gnd[n_ground - 1][1];
  s.dL = p2gnd[n_ground - 1][0];
  s.zE = p2deg[n_route - 1][1];
  s.dE = p2deg[n_route - 1][0];
  s.hE = s.zE - s.zL;
  add_safety_line(s, n_route, n_ground);
  // Red when the arrival is not above the last ground height or any sample conflicts, orange below
  // SftyH, green otherwise.
  if (s.hE <= 0.0f || s.conflicts > 0) s.verdict = deg_red;
  else if (s.hE < static_cast<float>(SftyH)) s.verdict = deg_orange;
  else s.verdict = deg_green;
  add_route(s, n_route);
  add_airspace(s, n_ground);
  add_limit_bars(s);
  add_labels(s, label_height);
  add_margins(s, label_height);
  return s;
}

std::string (*profile_target_hook)() = nullptr;

std::string profile_title() {
  char text[128];
  if (AheadProfile != 0) {
    std::snprintf(text, sizeof text, LangFR ? "%.1f %s droit devant " : "%.1f %s straight ahead ",
                  AheadProfLength * 0.001f * FCvDis, CUnitDis);
    return text;
  }
  const int n_route = clamped_count(np_deg), n_ground = clamped_count(np_gnd);
  if (n_route < 1 || n_ground < 1) return {};
  const float d = p2gnd[n_ground - 1][0] - p2deg[0][0];
  const float hd = p2deg[0][1] - p2gnd[n_ground - 1][1];
  // Distance runs from the first route vertex to the last ground sample, and height from that
  // vertex's altitude down to the same ground: 30000 m over 1000 m gives GR 30.0, while no height
  // to spare shows 1000.
  const float gr = hd > 0.0f ? d / hd : 1000.0f;
  std::snprintf(text, sizeof text, LangFR ? "%.1f %s (DH=%d %s, F=%.1f) " : "%.1f %s (DH=%d %s, GR=%.1f) ",
                d * 0.001f * FCvDis, CUnitDis, static_cast<int>(hd * FCvAlt), CUnitAlt, gr);
  std::string title = text;
  // A set hook alone decides the target, even when it returns empty; only without a hook does the
  // task's target name follow.
  if (profile_target_hook != nullptr) {
    const std::string target = profile_target_hook();
    if (!target.empty()) title += "=> " + target;
  } else if (Next_WP > 0 && in_task(Tgt_WP)) {
    title += "=> " + WP_nam[static_cast<std::size_t>(Tgt_WP)];
  }
  return title.substr(0, 127);
}

void draw_deg() {
  const deg_viewport v = deg_placement(PrfPos);
  panel_gl::projected_panel panel(v.x, v.y, v.width, v.height, xwDmin, xwDmax, ywDmin, ywDmax);
  wkit::set_font_size(label_points);
  // The height of the digit string at size 12 is the label height every offset in the scene uses.
  const int h = wkit::text_box(Font, "0123456789").height;
  const profile_scene s = build_profile_scene(h);
  // Metres per drawn column: resDx times deg_width over the viewport width, so the full-width
  // placements get a finer scale, and max(1, ...) avoids a zero divisor. It is set after the scene
  // is built and before any strip is drawn; until then it is 0 and every point is kept.
  metres_per_column = resDx * static_cast<float>(deg_width) / static_cast<float>(std::max(1, v.width));

  glLineWidth(1.0f);
  glEnable(GL_BLEND);
  glColor4f(1, 1, 1, DegOpa);
  panel_gl::filled_rect(xwDmin, ywDmin, xwDmax, ywDmax);
  glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
  draw_lines(s.grid);

  if (s.has_ground) {
    glEnable(GL_LINE_SMOOTH);
    glColor4f(0.5f, 0.2f, 0.0f, 1.0f);
    draw_strip(s.safety);
    set_colour(s.verdict);
    draw_strip(s.route);
    draw_lines(s.vertex_marks);
    glColor4f(0, 0, 0, 1);
    draw_lines(s.distance_ticks);
    glDisable(GL_LINE_SMOOTH);
    draw_fills(s, clamped_count(np_gnd));
    draw_labels(s);
    draw_margins(s, h);
    panel.project(0, deg_width, 0, deg_height);
    draw_title();
  }
  glDisable(GL_BLEND);
}
