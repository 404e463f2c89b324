/*
 * Builds the task overlay as plain shapes in map metres and draws it. plan_task makes the leg
 * line, the stippled optimised route and one coloured sector outline per turnpoint from the shared
 * turnpoint tables. draw_task compares each new plan with the one last drawn and tells the kept
 * picture to rebuild only when they differ. The labels are planned and shown separately.
 */
#include "display/draw_task.h"

#include "display/kept_picture.h"
#include "display/map_projection.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layer_inputs.h"
#include "state/shared_mod.h"
#include "state/startup_state.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float sector_width = 2.5f;
constexpr float lower_label = 20.0f; // px
constexpr int limit_label_style = 10;
constexpr rgba black{0.0f, 0.0f, 0.0f, 1.0f};

rgba opaque(const float (&c)[3]) { return {c[0], c[1], c[2], 1.0f}; }

// Starts at index 1, skipping turnpoint 0.
map_shape through_turnpoints(const tp_rows<3>& pp) {
  map_shape s;
  s.kind = shape_kind::line_strip;
  s.width = WidTsk;
  for (int i = 1; i < nb_tp; ++i) s.add(pp[0][i], pp[1][i], opaque(ColTsk));
  return s;
}

// Achieved turnpoints are green before any start rule applies. Near an unarmed start, the colour
// alternates each second: black on even seconds, red on odd ones.
rgba sector_colour(int i, long long second) {
  if (TPOK[i] != 0) return opaque(GreenCol);
  if (i == 1 && ArmStart != 0) {
    if (StartArmed != 0) return opaque(OrangeCol);
    if (CloseToStart != 0) return second % 2 == 0 ? black : opaque(RedCol);
  }
  return opaque(RedCol);
}

// Hundreds of the altitude unit, rounded.
int hundreds(float metres) { return static_cast<int>((FCvAlt * metres + 50.0f) * 0.01f); }

} // namespace

map_shapes plan_task(long long second) {
  map_shapes out;
  if (nb_tp <= 1) return out;
  out.push_back(through_turnpoints(tp_pp));
  map_shape route = through_turnpoints(tp_pp_o);
  route.stipple = optimised_route_stipple;
  route.stipple_factor = 3;
  out.push_back(std::move(route));
  // Bounded by both nb_tp and task_tp_count, and each sector's points are clamped to
  // tp_outline_capacity, so the table reads stay inside their rows.
  for (int i = 1; i < nb_tp && i < task_tp_count; ++i) {
    map_shape sector;
    sector.kind = shape_kind::line_strip;
    sector.width = sector_width;
    const rgba c = sector_colour(i, second);
    const int n = std::min(tp_sec_num[i], tp_outline_capacity);
    for (int j = 0; j < n; ++j) sector.add(tp_sec_pp[0][j][i], tp_sec_pp[1][j][i], c);
    out.push_back(std::move(sector));
  }
  return out;
}

std::vector<map_label> plan_TP_labels() {
  std::vector<map_label> labels;
  for (int i = 1; i < nb_tp && i < task_tp_count; ++i) {
    map_label l;
    const pixel_anchor a = map_to_label_anchor(tp_pp[0][i], tp_pp[1][i]);
    l.x = a.x;
    // Every label after the start sits lower.
    l.y = i > 1 ? a.y - lower_label : a.y;
    const int lo = hundreds(tp_min_alt[0][i]), hi = hundreds(tp_max_alt[i]);
    char text[48];
    if (i == 1)
      std::snprintf(text, sizeof text, "S:%d-%d", lo, hi);
    else if (i == nb_tp - 1)
      std::snprintf(text, sizeof text, "F:%d-%d", lo, hi);
    else
      std::snprintf(text, sizeof text, "%d:%d-%d", i - 1, lo, hi);
    l.text = text;
    // AltLim[i] selects a style offset from limit_label_style.
    l.style = limit_label_style + AltLim[i];
    labels.push_back(std::move(l));
  }
  return labels;
}

void draw_task() {
  // Kept on the graphics side until the task or its progress changes.
  static map_shapes shown;
  static kept_picture picture;
  map_shapes plan = plan_task(CurrentTime);
  // The blinking start alters the plan from one second to the next, so it counts as a change and
  // forces a rebuild.
  const bool changed = !(plan == shown);
  if (changed) shown = std::move(plan);
  picture.draw(changed, [] { draw_shapes(shown); });
}

void draw_TP_labels() { show_labels(plan_TP_labels()); }
