/*
 * Places the airspace warning labels so they avoid other labels and the glider. warning_shifts
 * builds the offsets to try, and place_airspace_warnings tries them for each warning with
 * first_clear_place, adding each placed box to the ones to avoid. draw_placed_airspace_warnings
 * gathers those boxes from the other label plans before placing and drawing.
 */
#include "analysis/gui/airspace_warning_places.h"

#include "analysis/gui/point_labels.h"
#include "display/draw_map.h"
#include "display/draw_other_labels.h"
#include "display/draw_sil.h"
#include "display/draw_task.h"
#include "display/map_projection.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_worker_state.h"
#include "state/task_tables.h"

#include <algorithm>
#include <cmath>

namespace {

// The symbol's farthest point from its centre, in symbol units.
float symbol_radius() {
  float r = 0.0f;
  auto take = [&r](const float* x, const float* y, int n) {
    // Counts are clamped to sil_capacity; with every point at the centre the radius becomes 1, so
    // the glider box does not collapse.
    for (int k = 0; k < std::clamp(n, 0, sil_capacity); ++k) r = std::max(r, std::hypot(x[k], y[k]));
  };
  take(XFU, YFU, NFU);
  take(XWI, YWI, NWI);
  take(XTA, YTA, NTA);
  return r > 0.0f ? r : 1.0f;
}

std::vector<label_shift> warning_shifts() {
  std::vector<label_shift> shifts = {{0.0f, 0.0f}};
  // The zero shift comes first, then eight offsets per round at d = 18 px times the round number:
  // 97 tries in all, the last ones 216 px off.
  for (int k = 1; k <= warning_farthest_shift; ++k) {
    const float d = warning_shift_step * static_cast<float>(k);
    shifts.insert(shifts.end(), {{0.0f, -d}, {0.0f, d}, {d, 0.0f}, {-d, 0.0f}, {-d, -d}, {d, -d}, {-d, d}, {d, d}});
  }
  return shifts;
}

} // namespace

std::vector<map_label> place_airspace_warnings(const std::vector<map_label>& warnings, label_measure measure,
                                               std::vector<label_box> keep_clear, int map_width, int map_height) {
  // keep_clear is taken by value, so the boxes added here stay local; warnings earlier in the list
  // get the first pick of places.
  const std::vector<label_shift> shifts = warning_shifts();
  std::vector<map_label> placed;
  for (const map_label& w : warnings) {
    const map_label l = first_clear_place({w}, shifts, measure, keep_clear, map_width, map_height)
                            .value_or(std::vector<map_label>{w})
                            .front();
    keep_clear.push_back(measure(l));
    placed.push_back(l);
  }
  return placed;
}

label_box glider_box() {
  const pixel_anchor a = map_to_label_anchor(XPla, YPla);
  const float metres = symbol_radius() * 2.0f * PlaneScale * PlaneSize;
  // The symbol's extent divided by resol gives pixels, plus a 1 px margin. A resol of 0 or less
  // gives an empty box at the anchor.
  const float r = resol > 0.0f ? metres / resol + 1.0f : 0.0f;
  return {static_cast<int>(std::floor(a.x - r)), static_cast<int>(std::floor(a.y - r)),
          static_cast<int>(std::ceil(a.x + r)), static_cast<int>(std::ceil(a.y + r))};
}

void draw_placed_airspace_warnings() {
  std::vector<label_box> keep_clear;
  for (const map_label& l : plan_other_labels()) keep_clear.push_back(measured_label_box(l));
  if (ShoCIR != 0 && nb_tp > 0)
    for (const map_label& l : plan_TP_labels()) keep_clear.push_back(measured_label_box(l));
  for (const map_label& l : placed_point_labels()) keep_clear.push_back(measured_label_box(l));
  if (xbaro != 0) keep_clear.push_back(glider_box()); // the glider is drawn with a barogram position
  show_labels(place_airspace_warnings(plan_airspace_warnings(), measured_label_box, keep_clear, MapWid, MapHeight),
              map_steps.draw_label);
}
