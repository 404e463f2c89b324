#include "analysis/gui/point_labels.h"

#include "analysis/gui/analysis_state.h"
#include "display/draw_label.h"
#include "display/draw_map.h"
#include "display/draw_other_labels.h"
#include "display/draw_task.h"
#include "display/map_projection.h"
#include "platform/wkit/text.h"
#include "navigation/flight_setup.h"
#include "navigation/task_progress_records.h"
#include "simulator/glider_records.h"
#include "simulator/polar.h"
#include "simulator/speed_to_fly.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/task_tables.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr float kmh_per_ms = 3.6f;

std::string text(const char* format, auto... values) {
  char s[96];
  std::snprintf(s, sizeof s, format, values...);
  return s;
}

// Opening a flight reads no polar: the netto labels read the flight's
// glider's from the program folder's polar file when they first need it,
// into records of their own. The shared ones stay as the check uses them: a
// polar there would make the wind factor glide with it instead of the
// working glide ratio.
struct netto_glider {
  std::string read_for;
  gggpol_t pol{};
  gggmas_t mas{};
};
netto_glider own;

// f run on the labels' polar and the flight's masses in the shared records,
// which are then put back as they were.
template <class F>
bool with_own_polar(F&& f) {
  const gggpol_t shared_pol = gggpol;
  const gggmas_t shared_mas = gggmas;
  gggpol = own.pol;
  gggmas = own.mas;
  gggmas.wmass = shared_mas.wmass, gggmas.fmass = shared_mas.fmass;
  const bool done = f();
  own.pol = gggpol;
  own.mas = gggmas;
  gggpol = shared_pol;
  gggmas = shared_mas;
  return done;
}

bool glider_polar_read() {
  const std::string glider(trim_right(ggg001.glider));
  if (glider.empty()) return false;
  if (glider != own.read_for || !(own.mas.rmass > 0.0f)) {
    own.read_for = glider;
    const std::string file = cmndta000.app_path + std::string(polar_file_name);
    own.pol = gggpol, own.mas = gggmas; // as read into the shared records
    with_own_polar([&] {
      if (read_pol(file, glider) != pol_read) log_message_f("Netto: no polar of " + glider + " in " + file);
      return true;
    });
  }
  return own.mas.rmass > 0.0f;
}

std::vector<std::string> netto_lines() {
  const int fix = current_fix();
  std::array<float, 10> val{};
  const bool fr = LangFR != 0;
  const std::vector<std::string> few_fixes = {fr ? "Netto : points insuffisants" : "Netto: not enough fixes"};
  if (fix < 2) return few_fixes;
  if (!glider_polar_read()) {
    const std::string glider(trim_right(ggg001.glider));
    if (glider.empty()) return {fr ? "Netto : planeur inconnu, pas de polaire" : "Netto: glider unknown, no polar"};
    return {(fr ? "Netto : pas de polaire pour " : "Netto: no polar for ") + glider};
  }
  if (!with_own_polar([&] { return get_netto(fix, val); })) return few_fixes;
  return {text(fr ? "Vitesse air %.0f km/h" : "Airspeed %.0f km/h", val[1]),
          text(fr ? "Vz totale %.1f m/s" : "Total-energy Vz %.1f m/s", val[3]),
          text(fr ? "Vz polaire %.1f m/s" : "Polar sink %.1f m/s", val[5]),
          text(fr ? "Netto %.1f m/s" : "Netto %.1f m/s", val[9]),
          val[6] >= glide_ratio_level || val[6] <= 0.0f ? std::string(fr ? "Finesse --" : "Glide ratio --")
                                                         : text(fr ? "Finesse %.0f" : "Glide ratio %.0f", val[6])};
}

std::vector<std::string> measure_lines() {
  const bool fr = LangFR != 0;
  const float dt = TPla - TMs;
  const float d = std::hypot(XPla - XMs, YPla - YMs);
  std::vector<std::string> lines = {text(fr ? "Mesure %.0f s, %.0f m" : "Measure %.0f s, %.0f m", dt, d)};
  if (dt > 0.0f) lines.push_back(text(fr ? "Vent %.0f km/h du %03.0f\xB0 [W]" : "Wind %.0f km/h from %03.0f\xB0 [W]",
                                      wndspd, std::fmod(std::round(wnddir), 360.0f)));
  return lines;
}

} // namespace

int current_fix() {
  const fix_history& pp = quenthaler_mod::ppsec;
  if (NPla < 0 || pp.fixes() < 1) return 0;
  int lo = 1, hi = pp.fixes();
  while (lo < hi) { // the first fix at or after TPla
    const int mid = (lo + hi) / 2;
    if (pp(0, mid) < TPla) lo = mid + 1;
    else hi = mid;
  }
  return pp(0, lo) == TPla ? lo : 0;
}

std::vector<map_label> plan_point_labels() {
  std::vector<map_label> labels;
  if (NPla < 0) return labels;
  const pixel_anchor a = map_to_label_anchor(XPla, YPla);
  float y = a.y;
  auto add = [&](const std::vector<std::string>& lines, int style) {
    for (const std::string& line : lines) {
      map_label l;
      l.style = style;
      l.x = a.x + point_label_gap;
      l.y = y;
      l.text = line;
      labels.push_back(std::move(l));
      y -= point_label_step;
    }
  };
  if (Netto != 0 && NPla > 2) add(netto_lines(), netto_label_style);
  if (Measure != 0) add(measure_lines(), measure_label_style);
  return labels;
}

namespace {

constexpr int farthest_shift = 12; // lines a stack may move off the glider's side

} // namespace

std::vector<map_label> plan_point_labels(label_measure measure, const std::vector<label_box>& keep_clear,
                                         int map_width, int map_height) {
  std::vector<map_label> labels = plan_point_labels();
  if (labels.empty()) return labels;
  int widest = 0;
  for (const map_label& l : labels) {
    const label_box b = measure(l);
    widest = std::max(widest, b.x1 - b.x0);
  }
  // Shifts from the stack's own place, right below: right above, left
  // below, left above, then each further off line by line.
  const float rows = static_cast<float>(labels.size() - 1);
  const float to_left = -2.0f * point_label_gap - static_cast<float>(widest);
  const float to_above = point_label_gap + rows * point_label_step;
  std::vector<label_shift> shifts;
  for (int shift = 0; shift <= farthest_shift; ++shift) {
    const float off = point_label_step * static_cast<float>(shift);
    shifts.insert(shifts.end(), {{0.0f, -off}, {0.0f, to_above + off}, {to_left, -off}, {to_left, to_above + off}});
  }
  return first_clear_place(labels, shifts, measure, keep_clear, map_width, map_height).value_or(labels);
}

std::vector<map_label> placed_point_labels() {
  std::vector<label_box> keep_clear;
  for (const map_label& l : plan_other_labels()) keep_clear.push_back(measured_label_box(l));
  if (ShoCIR != 0 && nb_tp > 0)
    for (const map_label& l : plan_TP_labels()) keep_clear.push_back(measured_label_box(l));
  return plan_point_labels(measured_label_box, keep_clear, MapWid, MapHeight);
}

void draw_point_labels() { show_labels(placed_point_labels(), map_steps.draw_label); }
