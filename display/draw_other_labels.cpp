/*
 * Builds the labels shown at the mouse position and hands them to show_labels. plan_other_labels
 * first adds a cursor label (a landing area's name from apt_nam, or the ground altitude from
 * ground_text), then, while ShoAS is set, one label for each CZ slot that zone_listed accepts, in
 * that zone's class colour. Only a label that is pushed moves the next one label_step along y, so
 * skipped entries leave no gap.
 */
#include "display/draw_other_labels.h"

#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_layer_inputs.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "support/value_texts.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float label_step = 20.0f; // px
constexpr int cursor_style = 0, zone_style = 1;

std::string ground_text() {
  char text[96];
  // Rounds to the nearest whole unit: ground_text is only reached with cur_alt at or above 0,
  // where adding 0.5 before truncation rounds.
  const int alt = static_cast<int>(cur_alt * FCvAlt + 0.5f);
  if (SaddleHelp == 0) {
    std::snprintf(text, sizeof text, "%d%s", alt, CUnitAlt);
    return text;
  }
  // ialt, jalt count the terrain window's cells from 1; the landscape's
  // cell is offset by the window's first cell. A cell's height is that of its centre.
  const float x = trn001.rew * (static_cast<float>(ialt + trn001.i_00 - 1) - 0.5f);
  const float y = trn001.rns * (static_cast<float>(jalt + trn001.j_00 - 1) - 0.5f);
  float lat = 0.0f, lon = 0.0f;
  xytolatlon(x, y, lat, lon);
  char lat_text[32], lon_text[32];
  d2dms(lat, 1, lat_text);
  d2dms(lon, 0, lon_text);
  std::snprintf(text, sizeof text, "%d%s - %s, %s", alt, CUnitAlt, lat_text, lon_text);
  return text;
}

// A zone is listed only if its index and its class index are in range and AS_Sel selects the
// class; then it also needs AS_Trig set, unless AS_ShoAct is 0.
bool zone_listed(int z) {
  if (z < 0 || z >= as_store_zones) return false;
  const int c = AS_Zon[z][0];
  if (c < 0 || c >= as_store_classes || AS_Sel[c] == 0) return false;
  return AS_Trig[z] != 0 || AS_ShoAct == 0;
}

} // namespace

std::vector<map_label> plan_other_labels() {
  std::vector<map_label> labels;
  float y = ycur;
  map_label cursor;
  cursor.style = cursor_style;
  cursor.x = xcur;
  cursor.y = y;
  bool has_cursor_label = true;
  if (cur_apt >= 0) {
    if (cur_apt < apt_display_capacity) cursor.text = apt_nam[cur_apt];
  } else if (cur_alt >= 0.0f) {
    cursor.text = ground_text();
  } else {
    has_cursor_label = false;
  }
  if (has_cursor_label) {
    labels.push_back(cursor);
    y += label_step;
  }
  if (ShoAS == 0) return labels;
  // At most as_cursor_slots entries of CZ are read, however large cur_zon is.
  for (int k = 0; k < std::min(cur_zon, as_cursor_slots); ++k) {
    const int z = CZ[k];
    if (!zone_listed(z)) continue;
    map_label zone;
    zone.style = zone_style;
    zone.x = xcur;
    zone.y = y;
    for (int c = 0; c < 3; ++c) zone.colour[c] = AS_Col[AS_Zon[z][0]][c];
    zone.text = AS_Nam[z];
    labels.push_back(std::move(zone));
    y += label_step;
  }
  return labels;
}

void draw_other_labels() { show_labels(plan_other_labels()); }
