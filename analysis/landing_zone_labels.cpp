/*
 * Turns each landing zone of lz0000 into a display label and hands the zones to the display.
 * zone_label builds the text, and hand_zones_to_display walks zones 1..nb_lnd in table order,
 * calling it for each one.
 */
#include "analysis/landing_zone_labels.h"

#include "state/display_hooks.h"
#include "support/text.h"
#include "support/units.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"

#include <cmath>

std::string zone_label(int na) {
  const airport& a = lz0000.apt[static_cast<std::size_t>(na)];
  const long elevation = std::lround(a.z * units.fcvalt);
  const std::string tail =
      " (" + std::to_string(elevation) + " " + std::string(trim_right(unitc.cunitalt)) + ")";
  std::string name(trim_right(a.nam));
  // Only the name gives way to the length limit. For example, a 10-character elevation part leaves
  // room for 29 characters of name, and a part of 39 or more leaves no room at all.
  const std::size_t room = tail.size() < zone_label_limit ? zone_label_limit - tail.size() : 0;
  if (name.size() > room) name.resize(room);
  return name + tail;
}

void hand_zones_to_display() {
  const int nb_lnd = lz0000.nb_lnd;
  for (int na = 1; na <= nb_lnd; ++na) {
    const airport& a = lz0000.apt[static_cast<std::size_t>(na)];
    // The display gets a zero-based index, na - 1, while the table counts from 1.
    add_apt(nb_lnd, na - 1, zone_label(na), mirror_x(a.x), a.y, a.z, a.dif, a.sel ? 1 : 0);
  }
}
