/*
 * Builds and runs the right-button pop-up for airspace zones. zones_loaded and zones_marked clamp
 * AS_Nbzon and cur_zon to the store sizes, so every loop stays inside the arrays. set_zone_active
 * writes both AS_Act and set_as_act, and only for a loaded zone. build_airspace_popup drops any
 * earlier menu, then adds the four bulk entries and one checkable entry per marked zone.
 * airspace_popup_select runs the chosen entry and sets PrmChng when something changed. It then
 * drops the menu, posts a redraw and resets cur_zon.
 */
#include "navigation/gui/airspace_popup.h"

#include "airspace/zone_activity.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/menus.h"
#include "platform/wkit/window.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/reach_display.h"
#include "state/startup_state.h"

#include <algorithm>

namespace wkit = platform::wkit;

namespace {

// A negative count gives 0, and a count above as_store_zones gives as_store_zones.
int zones_loaded() { return std::clamp(AS_Nbzon, 0, as_store_zones); }
int zones_marked() { return std::clamp(cur_zon, 0, as_cursor_slots); }
bool is_zone(int n) { return n >= 0 && n < zones_loaded(); }

// An index outside the loaded zones is ignored, so a stale CZ value or entry id writes nothing.
void set_zone_active(int n, int active) {
  if (!is_zone(n)) return;
  AS_Act[n] = active;
  set_as_act(n, active);
}

void set_marked(int active) {
  for (int k = 0; k < zones_marked(); ++k) set_zone_active(CZ[k], active);
}

void set_all(int active) {
  for (int n = 0; n < zones_loaded(); ++n) set_zone_active(n, active);
}

} // namespace

// "TMA 1 : class D" gives "TMA 1". A name without " : " is kept whole, then cut at
// popup_name_length characters.
std::string popup_zone_name(std::string_view name) {
  const std::size_t cut = name.find(" : ");
  if (cut != std::string_view::npos) name = name.substr(0, cut);
  return std::string(name.substr(0, std::min(name.size(), popup_name_length)));
}

void build_airspace_popup() {
  drop_airspace_popup();
  wkit::MenuModel& model = wkit::menus();
  popmenu0 = model.create_menu();
  // A non-zero LangFR selects the French entry texts.
  const bool fr = LangFR != 0;
  model.add_item(popmenu0, fr ? "Activer toutes les zones" : "Activate all zones", popup_all_on);
  model.add_item(popmenu0, fr ? "D\xE9sactiver toutes les zones" : "Disable all zones", popup_all_off);
  model.add_separator(popmenu0, menu_separator);
  model.add_item(popmenu0, fr ? "Activer les zones s\xE9lectionn\xE9" "es" : "Activate selected zones ", popup_marked_on);
  model.add_item(popmenu0, fr ? "D\xE9sactiver les zones s\xE9lectionn\xE9" "es" : "Disable selected zones ",
                 popup_marked_off);
  model.add_separator(popmenu0, menu_separator);
  // Zones are listed from the last marked to the first. An index outside the store is skipped.
  // Each entry's id is popup_zone_base + n, and its check mark shows whether AS_Act[n] is set.
  for (int k = zones_marked() - 1; k >= 0; --k) {
    const int n = CZ[k];
    if (n < 0 || n >= as_store_zones) continue;
    model.add_item(popmenu0, popup_zone_name(AS_Nam[static_cast<std::size_t>(n)]), popup_zone_base + n,
                   AS_Act[n] != 0);
  }
  wkit::attach_popup(ThisWin, popmenu0);
}

void drop_airspace_popup() {
  // Does nothing when no menu exists. The window is detached before the menu is destroyed, so it
  // no longer refers to that menu.
  if (popmenu0 == 0) return;
  wkit::attach_popup(ThisWin, 0);
  wkit::menus().destroy_menu(popmenu0);
  popmenu0 = 0;
}

void airspace_popup_select(int, int entry) {
  bool changed = true;
  switch (entry) {
  case popup_all_on: set_all(1); break;
  case popup_all_off: set_all(0); break;
  case popup_marked_on: set_marked(1); break;
  case popup_marked_off: set_marked(0); break;
  default:
    // Any other id toggles a zone only if it is at least popup_zone_base and maps to a loaded
    // zone. For example, with 8 zones loaded, entry 10005 flips zone 5 from active to inactive.
    // Unknown ids leave changed false, so PrmChng is not set.
    changed = entry >= popup_zone_base && is_zone(entry - popup_zone_base);
    if (changed) set_zone_active(entry - popup_zone_base, AS_Act[entry - popup_zone_base] != 0 ? 0 : 1);
    break;
  }
  if (changed) PrmChng = 1;
  drop_airspace_popup();
  post_redisplay();
  // Empties the marked list, so a later pop-up lists only zones marked again.
  cur_zon = 0;
}
