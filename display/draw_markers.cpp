#include "display/draw_markers.h"

#include "display/draw_apt.h"
#include "display/draw_arrival_altitude.h"
#include "display/map_projection.h"
#include "platform/wkit/window.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/map_inputs.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/map_pointer.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "reach/mountain_pass.h"
#include "support/display_hooks.h"
#include "support/messages.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr float marker_label_drop = 8.0f; // px under the marker
constexpr float marker_label_colour[3] = {1.0f, 1.0f, 0.5f};
constexpr int marker_label_style = -3;
constexpr float cell_size = 90.0f;        // m, terrain cells
constexpr int cell_height = -2222222;     // asks get_alt for the cell's own height
constexpr int point_height = 0;           // asks get_alt to interpolate at the point

pass_finder_fn pass_finder = find_saddle;

// The terrain cell under the pointer and the height there (the cell's own
// with cell_height); false outside the loaded terrain.
bool cell_under_pointer(int& i, int& j, float& z, int ask = cell_height) {
  i = j = ask;
  z = get_alt(XW_Cur, YW_Cur, i, j);
  return i >= 1;
}

float cell_centre_x(int i) { return xwrk1 - (static_cast<float>(i) - 0.5f) * cell_size; }
float cell_centre_y(int j) { return ywrk1 + (static_cast<float>(j) - 0.5f) * cell_size; }

} // namespace

std::string marker_name(float height_m, bool pass) {
  char text[apt_name_size];
  std::snprintf(text, sizeof text, pass ? "P=%d %s" : "%d %s", static_cast<int>(height_m * FCvAlt + 0.5f), CUnitAlt);
  return text;
}

bool append_marker(float x, float y, float z, const std::string& name) {
  if (nb_apt > apt_marker_room || nb_apt < 0) return false;
  if (nb_mkr >= marker_capacity || nb_mkr < 0) {
    const char* text = LangFR != 0 ? markers_full_fr : markers_full_en;
    screen_message(s_warning, 1, text, "", "");
    return false;
  }
  const int n = nb_apt;
  apt_pp[n][0] = x, apt_pp[n][1] = y, apt_pp[n][2] = z;
  std::snprintf(apt_nam[n], apt_name_size, "%s", name.c_str());
  apt_di[n] = apt_marker_kind;
  apt_sel[n] = 1;
  // No run computed this entry yet: no arrival label (not the 0 of the start
  // or a removed marker's height) until one does.
  apt_rch[static_cast<std::size_t>(n) + 1] = arrival_none;
  nb_apt = n + 1;
  mkr_num[nb_mkr] = n;
  ++nb_mkr;
  return true;
}

std::vector<map_label> plan_markers() {
  std::vector<map_label> labels;
  for (int k = 0; k < std::min(nb_mkr, marker_capacity); ++k) {
    const int m = mkr_num[k];
    if (m < 0 || m >= apt_display_capacity) continue;
    const pixel_anchor a = map_to_label_anchor(apt_pp[m][0], apt_pp[m][1]);
    map_label l;
    l.style = marker_label_style;
    l.x = a.x, l.y = a.y - marker_label_drop;
    std::memcpy(l.colour, marker_label_colour, sizeof l.colour);
    l.text = apt_nam[m];
    labels.push_back(std::move(l));
  }
  return labels;
}

void draw_markers() { show_labels(plan_markers()); }

void add_marker() {
  int i, j;
  float z;
  if (cell_under_pointer(i, j, z, point_height)) append_marker(XW_Cur, YW_Cur, z, marker_name(z, false));
  post_redisplay();
}

void add_saddle_marker(int /*nfind*/) {
  int i, j;
  float z;
  if (cell_under_pointer(i, j, z)) append_marker(cell_centre_x(i), cell_centre_y(j), z, marker_name(z, IsSaddle == 1));
  post_redisplay();
}

void remove_last_marker() {
  if (nb_mkr > 0 && nb_apt > 0) {
    --nb_mkr;
    mkr_num[nb_mkr] = 0;
    const int n = nb_apt - 1;
    apt_di[n] = 0, apt_sel[n] = 0;
    apt_pp[n][0] = apt_pp[n][1] = apt_pp[n][2] = 0.0f;
    apt_nam[n][0] = '\0';
    nb_apt = n;
    // With no marker left, mkr_num[0] again names where the first one goes.
    if (nb_mkr == 0) mkr_num[0] = nb_apt;
  }
  post_redisplay();
}

void set_pass_finder(pass_finder_fn finder) { pass_finder = finder ? finder : find_saddle; }

window_pixel pointer_pixel(float X, float Y) {
  return {MapLeft + 1 + static_cast<int>((X - xwMmin) / resol),
          windowInfo.height - 1 - static_cast<int>((Y - ywMmin) / resol)};
}

void find_real_pass() {
  int i, j;
  float z;
  cell_under_pointer(i, j, z);
  const int i0 = i, j0 = j;
  // The walk answers 1 even when it found nothing and then leaves the cell:
  // only a new cell moves the pointer.
  if (i0 >= 1 && pass_finder(i, j, z) != 0 && (i != i0 || j != j0)) {
    XW_Cur = cell_centre_x(i), YW_Cur = cell_centre_y(j);
    const window_pixel p = pointer_pixel(XW_Cur, YW_Cur);
    platform::wkit::position_cursor(windowInfo.id, p.x, p.y);
  }
  post_redisplay();
}
