/*
 * Switches the window between the analysis mode and the live map. Entering sets NavAid 0, turns
 * the computing side's navigation switch off, fills the window's hook table with the analysis
 * handlers, and points the profile title, the map's drawing steps and the cup hook at this mode's
 * routines. Leaving undoes those switches and hook settings. Between the two, the installed hooks
 * read and write the analysis state.
 */
#include "analysis/gui/analysis_entry.h"

#include "analysis/gui/airspace_class_box.h"
#include "analysis/gui/airspace_warning_places.h"
#include "analysis/gui/analysis_commands.h"
#include "analysis/gui/map_layers.h"
#include "analysis/gui/measure_wind.h"
#include "analysis/gui/point_labels.h"
#include "analysis/gui/read_and_compute.h"
#include "analysis/gui/splash.h"
#include "analysis/opening_hooks.h"
#include "display/draw_deg.h"
#include "display/draw_map.h"
#include "display/analysis_mode_hooks.h"
#include "navigation/gui/display_start.h"
#include "settings/data_file_actions.h"
#include "settings/settings_records.h"
#include "state/startup_state.h"

namespace {

// Installed as the first entry of the hook table: it first opens a named flight if one is pending,
// then updates the measured wind.
void before_frame() {
  open_named_flight();
  update_measure_wind();
}

} // namespace

void enter_analysis_window() {
  NavAid = 0;
  quenth00.qnav = false;
  // The hook table is filled by position, so this list must keep the order of its fields; swapping
  // two entries of the same signature would compile and still call the wrong handler.
  analysis_mode_hooks = {before_frame,          draw_splash,          define_analysis_menus,
                         analysis_menu_select,  analysis_mouse_click, analysis_mouse_move,
                         analysis_keyboard,     analysis_system_key,  analysis_recompute_command,
                         analysis_airspace_popup_held};
  profile_target_hook = picked_path_zone;
  map_steps.draw_escape = draw_escape;
  map_steps.draw_grid = draw_grid;
  map_steps.draw_basic_reachable = draw_basic_reachable;
  map_steps.draw_latlon_labels = draw_latlon_labels;
  map_steps.draw_airspace_sel = draw_airspace_sel;
  map_steps.draw_point_labels = draw_point_labels;
  map_steps.draw_airspace_warnings = draw_placed_airspace_warnings;
  set_add_cup_hook(add_cup);
  fill_class_names();
  // The splash image is loaded only when a window exists (ThisWin not 0), so the mode can be
  // entered without one.
  if (ThisWin != 0) load_splash();
}

void leave_analysis_window() {
  NavAid = 1;
  quenth00.qnav = true;
  // Resets the hook table and the map steps so the live map's handlers and layers run again; the
  // nulled hooks make the profile title and cup loading skip the analysis routines.
  reset_analysis_mode_hooks();
  reset_map_steps();
  profile_target_hook = nullptr;
  set_add_cup_hook(nullptr);
}
