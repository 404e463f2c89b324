/*
 * Builds the menu bar from constant tables of entry ids and French and English texts, and
 * dispatches chosen entries. define_menus creates the top menu and one submenu per table, stores
 * each handle through bar_handles, sets the first check marks from the display flags, then
 * attaches the bar to ThisWin. In analysis mode (NavAid 0) the analysis hooks build the menus and
 * get the first chance at each selection. menuselect sends an entry to the airspace pop-up, the
 * hooks or bar_entry. Routines that open dialogs or reach the window go through menu_routines, so
 * they can be swapped and restored with reset_menu_routines.
 */
#include "navigation/gui/menus.h"

#include "display/display_toggles.h"
#include "display/draw_markers.h"
#include "display/map_background.h"
#include "display/screenshot.h"
#include "display/task_commands.h"
#include "navigation/airspace_load.h"
#include "navigation/gui/airspace_popup.h"
#include "display/analysis_mode_hooks.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/parameters_command.h"
#include "navigation/gui/stop_exit.h"
#include "navigation/gui/toolbar_commands.h"
#include "navigation/gui/window_view.h"
#include "navigation/map_view.h"
#include "navigation/program_start.h"
#include "navigation/tick_hooks.h"
#include "platform/clock/clock.h"
#include "platform/dlg/dlg.h"
#include "platform/wkit/window.h"
#include "reach/mountain_pass.h"
#include "settings/conf_files.h"
#include "settings/data_file_actions.h"
#include "settings/display_setters.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_layer_inputs.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "support/elapsed.h"
#include "support/log.h"
#include "support/text.h"

#include <array>
#include <cstdio>
#include <string>

namespace wkit = platform::wkit;

// Each handle is 0 until define_menus creates its menu, and reset_menus sets it back to 0.
int submenu0 = 0, submenu1 = 0, submenu2 = 0, submenu3 = 0, submenu4 = 0;
int popmenu0 = 0;

namespace {

constexpr int sep = menu_separator;

// bar_entry's switch runs each id; an id that has no case there does nothing.
constexpr menu_text file_entries[] = {
    {106, "Red\xE9marrer Touches [CTRL-K]", "Restart Keys [CTRL-K]"},
    {104, "Capture d'\xE9" "cran [F8]...", "Screenshot [F8]..."},
    {102, "Quitter [CTRL-Q]", "Quit [CTRL-Q]"},
};
// Entries with id sep and empty texts become separators in define_menus.
constexpr menu_text setup_entries[] = {
    {215, "Param\xE8tres [F2]", "Parameters [F2]"},
    {sep, "", ""},
    {503, "Ajouter fichier CUP", "Add CUP file"},
    {sep, "", ""},
    {507, "Fichier d'espace a\xE9rien", "Airspace File"},
    {sep, "", ""},
    {509, "Enregistrer liste s\xE9l. ZA", "Save sel. LA list"},
    {508, "Charger liste s\xE9l. ZA", "Load sel. LA list"},
    {sep, "", ""},
    {504, "Enregistrer la config.", "Save setup"},
    {505, "Enregistrer la config. sous ...", "Save setup as ..."},
    {506, "Charger config. ...", "Load setup ..."},
};
// Entries 301 to 303 act as one radio group through choose_layout. The map kinds use named ids
// that checked_at_start ties to ReliefShading 0 to 3.
constexpr menu_text display_entries[] = {
    {315, "Zoom +", "Zoom +"},
    {316, "Zoom -", "Zoom -"},
    {sep, "", ""},
    {306, "Changer la carte Condor", "Change Condor map"},
    {sep, "", ""},
    {menu_map_condor, "Carte Condor", "Condor Map"},
    {menu_map_relief, "Carte Relief", "Relief Shading"},
    {menu_map_wind, "Carte Vent", "Wind Shading"},
    {menu_map_sun, "Carte Soleil", "Sun Shading"},
    {sep, "", ""},
    {302, "Carte", "Map"},
    {301, "Baro", "Barogram"},
    {303, "Les deux", "Both"},
    {sep, "", ""},
    {311, "Circuit [C]", "Task [C]"},
    {sep, "", ""},
    {312, "Finesse n\xE9" "cessaire [F]", "Glide ratio required [G]"},
    {317, "Profil altim\xE9trique", "Elevation Profile"},
    {sep, "", ""},
    {menu_show_airspace, "Espace a\xE9rien [A]", "Airspace [A]"},
};
constexpr menu_text nav_entries[] = {
    {604, "Aff. TP pr\xE9" "c   ", "Show Prev TP"},
    {602, "Aff. TP suivant", "Show Next TP"},
    {601, "=> TP suivant", "Goto Next TP"},
    {603, "R\xE9init Circuit", "Reset task"},
};
constexpr menu_text help_entries[] = {
    {403, "Touches", "Keys"},
    {404, "Infos FPL", "FPL Info"},
    {sep, "", ""},
    {402, "Manuel", "Manual"},
    {401, "A propos...", "About..."},
};
// The order here is the bar's order from left to right, and bar_handles must list its handles in
// the same order.
constexpr menu_texts bar[] = {
    {100, "Fichier", "File", file_entries},
    {500, "Config.", "Setup", setup_entries},
    {300, "Affichage", "Display", display_entries},
    {600, "Nav.", "Nav.", nav_entries},
    {400, "Aide", "Help", help_entries},
};

// The bar's menus, as bar[] lists them, get these handles.
int* const bar_handles[] = {&submenu0, &submenu4, &submenu2, &submenu1, &submenu3};

// Subtracting 300 from an entry gives its DisplayMap value: 301 is barogram, 302 is map and 303 is
// both.
constexpr int layout_entries[] = {301, 302, 303}; // DisplayMap 1, 2, 3

const char* text(const menu_text& t) { return LangFR != 0 ? t.fr : t.en; }

// This is false while topmenu0 is 0, so choose_layout still acts before the bar exists.
bool ticked(int id) { return topmenu0 != 0 && wkit::menus().is_checked(topmenu0, id); }

void redraw() { post_redisplay(); }

// A map kind chosen from the menu: nothing when it is shown already.
void choose_map_kind(int kind) {
  // Choosing the kind already shown skips the change_map call.
  if (ReliefShading == kind) return;
  ReliefShading = kind;
  menu_routines.change_map();
}

// Choosing the ticked layout again does nothing. Otherwise exactly one of the three entries is
// ticked, DisplayMap is stored, and the layout, the projection and the display are refreshed in
// that order.
void choose_layout(int entry) {
  if (ticked(entry)) return;
  for (int id : layout_entries) set_menu_check(id, id == entry ? 1 : 0);
  DisplayMap = entry - 300;
  set_dismap(DisplayMap);
  menu_routines.wnd_dim();
  set_ortho();
  redraw();
}

// After the configuration is read, get_use derives five use flags from apt_sel and copies them to
// UseZA. PrmChng records that the parameters changed.
void load_settings_file() {
  read_conf();
  std::array<int, 5> use{};
  get_use(std::span<int>(apt_sel, apt_display_capacity), use);
  for (int c = 0; c < 5; ++c) UseZA[c] = use[static_cast<std::size_t>(c)];
  PrmChng = 1;
  redraw();
}

// Clearing AS_Loaded marks the airspace for reloading. It loads at once only after Computed is
// set.
void change_airspace_file() {
  change_asp();
  AS_Loaded = 0;
  if (Computed != 0) menu_routines.load_airspace();
}

// UseZA goes through a std::array both ways because read_za_list takes a span and an array.
void load_landing_list() {
  std::array<int, 5> use{};
  for (int c = 0; c < 5; ++c) use[static_cast<std::size_t>(c)] = UseZA[c];
  read_za_list(1, std::span<int>(apt_sel, apt_display_capacity), use);
  for (int c = 0; c < 5; ++c) UseZA[c] = use[static_cast<std::size_t>(c)];
  PrmChng = 1;
  redraw();
}

// An unknown entry id falls to default and is ignored.
void bar_entry(int window, int entry) {
  switch (entry) {
  case 102: menu_routines.check_stop(); break;
  case 104: menu_routines.make_screenshot(); break;
  // Restarts the keyboard hook and records the time of the restart in KbdTime.
  case 106:
    tick_hooks.StartKbdHook();
    KbdTime = platform::epoch_seconds();
    break;
  case 215: do_params(window); break;
  case 301:
  case 302:
  case 303: choose_layout(entry); break;
  case 306: menu_routines.get_Condor_map(); break;
  case menu_map_relief: choose_map_kind(1); break;
  // The wind map is offered only while there is wind; otherwise the entry is ignored.
  case menu_map_wind:
    if (WindSpeed > 0.0f) choose_map_kind(2);
    break;
  case menu_map_condor: choose_map_kind(0); break;
  case menu_map_sun: choose_map_kind(3); break;
  case menu_show_airspace: toggle_ShoAS(); break;
  case 311: toggle_ShoCIR(); break;
  case 312: toggle_ShoGGR(0); break;
  case 315: do_zoom(1); break;
  case 316: do_zoom(0); break;
  case 317: toggle_ShoPRF(); break;
  case 401: menu_routines.about_box(); break;
  case 402: menu_routines.display_manual(); break;
  // Setting HLPViewTime makes map_frame show the help for the next 18 s.
  case 403:
    HLPViewTime = elapsed_ms();
    redraw();
    break;
  case 404: FPL_display(); break;
  case 503:
    add_cup();
    PrmChng = 1;
    redraw();
    break;
  case 504: write_conf(0); break;
  case 505: write_conf(conf_ask_for_file); break;
  case 506: load_settings_file(); break;
  case 507: change_airspace_file(); break;
  case 508: load_landing_list(); break;
  case 509: write_list(); break;
  case 601: go_to_next_TP(); break;
  case 602: show_next_TP_C(); break;
  case 603: reset_task(); break;
  case 604: show_prev_TP_C(); break;
  default: break;
  }
}

// These adapters give the tick hook and wnd_dim the void() shape of the table. load_airspace_now
// reads tick_hooks at each call, so a replaced hook is used.
void wnd_dim_measured() { wnd_dim(); }
void load_airspace_now() { tick_hooks.load_airspace(); }

// The order must match menu_routines_t: stop, screenshot, map change, map choice, layout, manual,
// About box, airspace load.
constexpr menu_routines_t program_routines = {
    check_stop, make_screenshot, change_map, get_Condor_map, wnd_dim_measured, display_manual,
    show_about_box, load_airspace_now,
};

} // namespace

menu_routines_t menu_routines = program_routines;

void reset_menu_routines() { menu_routines = program_routines; }

std::span<const menu_texts> menu_bar_texts() { return bar; }

// Ids that have no display flag start unchecked.
bool checked_at_start(int id) {
  switch (id) {
  case menu_map_condor: return ReliefShading == 0;
  case menu_map_relief: return ReliefShading == 1;
  case menu_map_wind: return ReliefShading == 2;
  case menu_map_sun: return ReliefShading == 3;
  case 301: return DisplayMap == 1;
  case 302: return DisplayMap == 2;
  case 303: return DisplayMap == 3;
  case 311: return ShoCIR != 0;
  case 312: return ShoGGR != 0;
  case 317: return ShoPRF != 0;
  case menu_show_airspace: return ShoAS != 0;
  default: return false;
  }
}

// Menus are created in the bar's order and attached to topmenu0 only after all are filled. The bar
// then goes to ThisWin. The printf lines log each handle.
void define_menus() {
  if (NavAid == 0) {
    analysis_mode_hooks.define_menus();
    return;
  }
  wkit::MenuModel& model = wkit::menus();
  topmenu0 = model.create_menu();
  std::printf("topmenu0 %d\n", topmenu0);
  for (std::size_t m = 0; m < std::size(bar); ++m) {
    const int handle = model.create_menu();
    *bar_handles[m] = handle;
    for (const menu_text& e : bar[m].entries) {
      if (e.id == sep) model.add_separator(handle, sep);
      else model.add_item(handle, text(e), e.id, checked_at_start(e.id));
    }
    std::printf("submenu %s %d\n", bar[m].en, handle);
  }
  for (std::size_t m = 0; m < std::size(bar); ++m)
    model.add_submenu(topmenu0, LangFR != 0 ? bar[m].fr : bar[m].en, *bar_handles[m]);
  wkit::set_menu_bar(ThisWin, topmenu0);
}

// The menu != 0 test keeps menu 0 from matching popmenu0 while the pop-up does not exist. In
// analysis mode, bar_entry runs only when the hooks return false.
void menuselect(int window, int menu, int entry) {
  std::printf("menuselect %d %d %d\n", window, menu, entry);
  if (menu != 0 && menu == popmenu0) airspace_popup_select(window, entry);
  else if (NavAid != 0 || !analysis_mode_hooks.menu_select(window, entry)) bar_entry(window, entry);
  std::printf("Exit menuselect\n");
}

// vers_num fills the version number and numver_to_char formats it. The body has three lines: the
// name, the version and the project address.
void show_about_box() {
  int version = 0;
  vers_num(version);
  const std::string body = std::string(AppName) + "\n" + "Version " +
                           numver_to_char(version) + "\n" + project_web_address;
  const platform::dlg::Reply reply = platform::dlg::message_box(
      LangFR != 0 ? "A propos..." : "About...", body, platform::dlg::Buttons::ok, platform::dlg::Icon::info);
  // A reply given by default is logged with its note.
  if (reply.by_default) log_message_f("About box: " + reply.note);
}

// Only existing menus are destroyed, but every handle, the bar's included, is set to 0.
void reset_menus() {
  wkit::MenuModel& model = wkit::menus();
  for (int* h : {&topmenu0, &submenu0, &submenu1, &submenu2, &submenu3, &submenu4, &popmenu0}) {
    if (*h != 0) model.destroy_menu(*h);
    *h = 0;
  }
}
