/*
 * Handles the analysis mode's menus, keys, clicks and pointer moves over the shared map state. The
 * menu bar is built from the id tables below, with labels taken from own_texts before the live
 * map's texts, and analysis_menu_select routes each id. Each key, click and move handler returns
 * true when it has taken the event and false to leave it to the live map. Manual clearance points
 * live in ppman, with nman in use and curman the one being edited. Several handlers check the
 * manual, reach, measure and selected-path states first, since these share keys and buttons.
 */
#include "analysis/gui/analysis_commands.h"

#include "display/display_toggles.h"
#include "analysis/gui/airspace_class_box.h"
#include "analysis/gui/analysis_state.h"
#include "analysis/gui/read_and_compute.h"
#include "analysis/gui/save_commands.h"
#include "analysis/clearance_path_records.h"
#include "analysis/display_copies.h"
#include "analysis/latlon_grid.h"
#include "analysis/map_setup.h"
#include "analysis/path_profiles.h"
#include "display/map_background.h"
#include "navigation/data_extents.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/menus.h"
#include "navigation/gui/stop_exit.h"
#include "navigation/map_view.h"
#include "navigation/tick_hooks.h"
#include "platform/dlg/dlg.h"
#include "platform/wkit/window.h"
#include "reach/reach_driver.h"
#include "reach/route_profile.h"
#include "settings/display_setters.h"
#include "settings/settings_records.h"
#include "settings/wind.h"
#include "simulator/speed_to_fly.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_inputs.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/map_pointer.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "support/log.h"
#include "support/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace wkit = platform::wkit;

namespace {

constexpr int sep = menu_separator;
// Entry ids in menu order; sep marks a separator.
constexpr int file_ids[] = {101, 105, 103, 104, 102};
constexpr int setup_ids[] = {215, sep, 501, 502, 503, sep, 504, 505, 506};
constexpr int display_ids[] = {305, sep, 306, sep, 314, 308, 318, sep, 302, 301, 303, sep, 311, sep,
                               312, sep, 309, 310, sep, 307};
constexpr int help_ids[] = {402, 401};
constexpr analysis_menu bar[] = {{100, file_ids}, {500, setup_ids}, {300, display_ids}, {400, help_ids}};

struct own_text {
  int id;
  const char* fr;
  const char* en;
};
// Entries of the analysis mode only, or worded otherwise than in the live map.
constexpr own_text own_texts[] = {
    {100, "Fichier", "File"},
    {500, "Config.", "Setup"},
    {300, "Affichage", "Display"},
    {400, "Aide", "Help"},
    {101, "Ouvrir un fichier IGC ou Condor [CTRL-O]...", "Open IGC or Condor file [CTRL-O]..."},
    {105, "Recalculer [F5]", "Re-compute [F5]"},
    {103, "Enregistrer le fichier IGC modifi\xE9...", "Save modified IGC file..."},
    {305, "Afficher les d\xE9gagements vers ZA [D]", "Tracks towards Landable Areas [D]"},
    {318, "Grille lat-lon [L]", "Lat-lon Grid [L]"},
    {310, "Seulement zones p\xE9n\xE9tr\xE9s [P]", "Only zones penetrated [P]"},
    {307, "Centrage automatique", "Auto. center"},
    {501, "Terrain (IGC)", "Terrain (IGC)"},
    {502, "Carte (IGC)", "Map (IGC)"},
};

// Flipped only by menu entry 307, whose check mark follows it.
int AutoCenter = 0;
bool ctrl_held = false; // from the Ctrl key's own press and release

// Own wording comes first, then the live map's entry texts; an unknown id gets an empty label.
const char* entry_text(int id) {
  for (const own_text& t : own_texts)
    if (t.id == id) return LangFR != 0 ? t.fr : t.en;
  for (const menu_texts& m : menu_bar_texts())
    for (const menu_text& e : m.entries)
      if (e.id == id) return LangFR != 0 ? e.fr : e.en;
  return "";
}

bool checked(int id) {
  switch (id) {
  case 305: return ShoDeg != 0;
  case 318: return DrawGrid != 0;
  case 310: return AS_ShoAct != 0;
  case 307: return AutoCenter != 0;
  default: return checked_at_start(id);
  }
}

void redraw() { post_redisplay(); }

void warning_box(const char* fr, const char* en) {
  const auto reply = platform::dlg::message_box(AppName, LangFR != 0 ? fr : en, platform::dlg::Buttons::ok,
                                                platform::dlg::Icon::warning);
  // A reply marked by_default carries a note, which is logged.
  if (reply.by_default) log_message_f(std::string("Analysis: ") + reply.note);
}

void save_command() {
  if (Computed == 0) {
    warning_box(no_results_fr, no_results_en);
    return;
  }
  // With Vexil set, saving writes the airspace result and exits the program instead of writing an
  // IGC file.
  if (Vexil != 0) {
    write_airspace();
    Do_Exit(0);
    return;
  }
  write_mod_igc();
}

void renew_view() {
  set_ortho();
  redraw();
}

void recompute_manual_profile() {
  // np_deg follows the manual point count, then the bounds and the view are renewed so the profile
  // is redrawn.
  man_gnd_prof(RchDeg != 0, nman, ppman, p2deg, p2gnd, np_gnd, current_profile_settings());
  np_deg = nman;
  deg_minmax();
  renew_view();
}

// The glider's altitude with the total-energy gain when that is on.
float point_altitude() { return ZPla + (TEZ != 0 ? dZ_TE(VFmax, VPla_mps) : 0.0f); }

// The reach from XRch, YRch, ZRch at once on the main thread: no worker runs
// in the analysis mode, and the fix history is the opened flight's.
void analysis_reach() { Compute_Rch(take_reach_snapshot(quenthaler_mod::ppsec, loca02.ntot)); }

bool has_current_point() { return NPla >= 0 && XPla > 0.0f; }

void manual_point_key() {
  if (ManDeg != 0) {
    // In manual mode the key appends a copy of the last point and makes it current, ready to drag.
    // With nman 0, index 0 is copied onto itself.
    if (nman >= manual_point_capacity || nman < 0) return; // the table is full: the point is refused
    curman = nman;
    ppman[static_cast<std::size_t>(nman)] = ppman[static_cast<std::size_t>(std::max(nman - 1, 0))];
    ++nman;
    return;
  }
  if (!has_current_point()) return;
  // Otherwise manual mode starts with two points at the glider. Point 1 is current, so the pointer
  // drags it away from point 0. A selected path is dropped and RchDeg is cleared.
  ManDeg = 1;
  RchDeg = 0;
  ndeg_sel = na_deg = no_profile_selected;
  nman = 2;
  curman = 1;
  for (int k = 0; k < 2; ++k) ppman[static_cast<std::size_t>(k)] = {XPla, YPla, point_altitude()};
}

void reach_key(char32_t c, bool ctrl) {
  // A second press hides the reach; when RchDeg is set, manual mode and its points are cleared
  // too.
  if (ShoRch != 0) {
    ShoRch = 0;
    if (RchDeg != 0) RchDeg = ManDeg = nman = 0;
    redraw();
    return;
  }
  // Ctrl reuses the saved origin when there is one; otherwise the glider's current point becomes
  // both the origin and the saved one. With neither, nothing happens.
  if (ctrl && XRch_SVE > 0.0f) {
    XRch = XRch_SVE, YRch = YRch_SVE, ZRch = ZRch_SVE, TRch = TRch_SVE, N_TRch = N_TRch_SVE;
  } else if (XPla > 0.0f) {
    XRch = XRch_SVE = XPla;
    YRch = YRch_SVE = YPla;
    ZRch = ZRch_SVE = point_altitude();
    TRch = TRch_SVE = TPla;
    N_TRch = N_TRch_SVE = NPla;
  } else {
    return;
  }
  ShoRch = 1;
  // The key sets RchDbg: r gives 2, t 0, u -1 and y 1. The u key also runs the computation 50
  // times.
  RchDbg = c == U'r' ? 2 : c == U't' ? 0 : c == U'u' ? -1 : 1;
  const int runs = c == U'u' ? 50 : 1;
  for (int k = 0; k < runs; ++k) analysis_reach();
  redraw();
}

void measure_key() {
  if (Measure != 0) {
    // While a measure is on, the key stops it only when NPla is above 0.
    if (NPla > 0) Measure = 0;
    return;
  }
  // A measure starts from the glider's barogram point, copying its position, speed, time and
  // heading; it cannot start in manual mode.
  if (xbaro == 0 || ManDeg != 0 || NPla < 0) return;
  Measure = 1;
  XMs = XPla, YMs = YPla, ZMs = ZPla, VMs = VPla, TMs = TPla, HdgMs = HdgPla;
  NMs = NPla;
}

void step_key(int code, bool shift) {
  const int last = std::min(ntrj, trj_capacity) - 1;
  // Stepping needs a barogram cursor and at least three track points; NPla stays within 1..last -
  // 1. Example: NPla 5 with Shift and Left gives max(-5, 1) = 1.
  if (xbaro <= 0 || last < 2) return;
  const int step = shift ? 10 : 1;
  if (code == wkit::special_left) {
    if (NPla <= 0) return;
    NPla = std::max(NPla - step, 1);
  } else {
    if (NPla >= last) return;
    NPla = std::min(NPla + step, last - 1);
  }
  tick_hooks.update_baro_data(NPla);
  redraw();
}

void delete_manual_point() {
  // Point 0 cannot be deleted, and a deletion needs a yes (button 1).
  if (curman <= 0 || curman >= nman) return;
  const auto reply = platform::dlg::message_box(
      AppName, LangFR != 0 ? "Voulez-vous supprimer ce point ?" : "Do you want to delete that point ?",
      platform::dlg::Buttons::yesno, platform::dlg::Icon::question);
  if (reply.button != 1) return;
  for (int k = curman; k + 1 < nman; ++k) ppman[static_cast<std::size_t>(k)] = ppman[static_cast<std::size_t>(k + 1)];
  --nman;
  curman = -1;
  recompute_manual_profile();
}

void insert_manual_point() {
  if (curman <= 0 || curman >= nman || nman >= manual_point_capacity) return;
  // After the shift up, curman + 1 holds the old current point. The new point sits halfway between
  // it and the point before, at its altitude: (0, 0) and (10, 20, 800 m) give (5, 10, 800 m).
  for (int k = nman; k > curman; --k) ppman[static_cast<std::size_t>(k)] = ppman[static_cast<std::size_t>(k - 1)];
  auto& before = ppman[static_cast<std::size_t>(curman - 1)];
  auto& after = ppman[static_cast<std::size_t>(curman + 1)];
  ppman[static_cast<std::size_t>(curman)] = {(before[0] + after[0]) / 2, (before[1] + after[1]) / 2, after[2]};
  ++nman;
  recompute_manual_profile();
}

float map_x(int x) { return xwMmin + static_cast<float>(x - MapLeft) * resol; }
// Pixel rows count down from the window's top while map y counts up, hence the flip.
float map_y(int y) { return ywMmin + static_cast<float>(windowInfo.height - y) * resol; }

// The barogram column at the time of track point i (of n): the cursor a
// pointer over the barogram would put there. Never 0, which means no point.
int baro_column(int i, int n) {
  const float t0 = pptrj[0][trj_time], t9 = pptrj[static_cast<std::size_t>(n - 1)][trj_time];
  const float t = pptrj[static_cast<std::size_t>(i)][trj_time];
  // Example: times 0..1000 s, t = 250 s and columns 100..500 give 100 + lround(0.25 * 400) = 200.
  // A flight of zero duration maps to xbaromin, and the max with 1 keeps the result from reading
  // as no point.
  const float share = t9 > t0 ? std::clamp((t - t0) / (t9 - t0), 0.0f, 1.0f) : 0.0f;
  return std::max(1, xbaromin + static_cast<int>(std::lround(share * static_cast<float>(xbaromax - xbaromin))));
}

// The recorded-track point nearest to the cursor becomes the current one
// within DBoxSize pixels, or half the way to the next point where the track
// is sparse; farther than track_drop_boxes boxes, there is none.
void follow_nearest_track_point(float xx, float yy) {
  const int n = std::clamp(ntrj, 0, trj_capacity);
  if (n == 0) return;
  int nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < n; ++i) {
    const auto& p = pptrj[static_cast<std::size_t>(i)];
    const float d = std::hypot(p[trj_x] - xx, p[trj_y] - yy);
    if (d < best) best = d, nearest = i;
  }
  // The tolerance grows to half the gap to the next point, so a sparse track still follows the
  // pointer between fixes. Between the tolerance and the drop distance, the current point stays as
  // it was.
  float tolerance = DBoxSize * resol;
  if (nearest + 1 < n) {
    const auto& p = pptrj[static_cast<std::size_t>(nearest)];
    const auto& q = pptrj[static_cast<std::size_t>(nearest + 1)];
    tolerance = std::max(tolerance, 0.5f * std::hypot(q[trj_x] - p[trj_x], q[trj_y] - p[trj_y]));
  }
  if (best <= tolerance) {
    // Already current with the cursor shown, so there is nothing to redraw.
    if (nearest == NPla && xbaro > 0) return;
    NPla = nearest;
    // A point picked on the map stands on the barogram too: the glider is
    // drawn, and the measure and step keys act on it.
    xbaro = baro_column(nearest, n);
    tick_hooks.update_baro_data(NPla);
    redraw();
  } else if (best > track_drop_boxes * DBoxSize * resol && NPla != no_point_shown) {
    NPla = no_point_shown;
    xbaro = 0;
    redraw();
  }
}

// The path (its number in the code, column 5, of its first point) whose segment lies nearest to (xx, yy).
int nearest_path(float xx, float yy, float& best) {
  best = std::numeric_limits<float>::max();
  int pick = -1, path = -1;
  const int n = std::clamp(ndeg, 0, deg_row_capacity);
  for (int i = 0; i + 1 < n; ++i) {
    const auto& a = ppdeg[static_cast<std::size_t>(i)];
    const auto& b = ppdeg[static_cast<std::size_t>(i + 1)];
    // A row below deg_path_start opens a path, and its number comes from column 5 of the row after
    // it. Segments that touch such a row, or that come before a valid path number, are skipped;
    // the result is -1 when no segment qualifies.
    if (a[0] < deg_path_start) {
      path = (static_cast<int>(b[5]) - path_code_base) / path_code_per_path;
      continue;
    }
    if (b[0] < deg_path_start || path < 1) continue;
    const float d = dist_line(xx, yy, a[1], a[2], b[1], b[2]);
    if (d < best) best = d, pick = path;
  }
  return pick;
}

} // namespace

std::string picked_path_zone() {
  using quenthaler_mod::deg_nam;
  // Empty in manual mode, or when the selection is not a valid record number.
  if (ManDeg != 0 || ndeg_sel < 1 || ndeg_sel > deg_nam.size()) return {};
  return std::string(trim_right(deg_nam(ndeg_sel)));
}

namespace {

bool right_click(int x, int y) {
  // Right clicks undo in order: a selected path first, then manual mode. Only after that does a
  // click pick the nearest path within path_pick_px pixels and load its ground profile.
  if (ndeg_sel >= 0) {
    ndeg_sel = na_deg = no_profile_selected;
    renew_view();
    return true;
  }
  if (ManDeg != 0) {
    ManDeg = RchDeg = 0;
    curman = -1;
    renew_view();
    return true;
  }
  if (ShoDeg == 0) return false;
  float d = 0.0f;
  const int path = nearest_path(map_x(x), map_y(y), d);
  if (path < 0 || d >= path_pick_px * resol) return false;
  ndeg_sel = path;
  get_gnd_prof(path, p2deg, p2gnd, na_deg, np_deg, np_gnd, ty_deg);
  deg_minmax();
  renew_view();
  return true;
}

bool left_click(int x, int y) {
  // The box works in pixels from the map's left and from the bottom, so the window coordinates are
  // converted. Only airspace that is shown and loaded has a box to hit.
  const int entry = ShoAS != 0 && AS_Loaded != 0 ? class_entry_at(x - MapLeft, windowInfo.height - y) : -1;
  if (entry >= 0) {
    AS_Sel[entry] = AS_Sel[entry] != 0 ? 0 : 1;
    set_class_sel(entry, AS_Sel[entry]);
    // With AS_Chk on, the change also sets PrmChng, as the terrain and map entries do.
    if (AS_Chk != 0) PrmChng = 1;
    redraw();
    return true;
  }
  if (ManDeg != 0 && RchDeg == 0) {
    // In manual mode a click first lets go of the current point; otherwise it takes the first
    // point within 10 px each way. The click is taken either way.
    if (curman >= 0) {
      curman = -1;
      return true;
    }
    const float tolerance = 10 * resol;
    for (int k = 0; k < std::min(nman, manual_point_capacity); ++k) {
      const auto& p = ppman[static_cast<std::size_t>(k)];
      if (std::fabs(p[0] - map_x(x)) <= tolerance && std::fabs(p[1] - map_y(y)) <= tolerance) {
        curman = k;
        break;
      }
    }
    return true;
  }
  return false; // the reach profile and the rest: as in the live map
}

} // namespace

std::span<const analysis_menu> analysis_menu_bar() { return bar; }

void define_analysis_menus() {
  wkit::MenuModel& model = wkit::menus();
  topmenu0 = model.create_menu();
  // Handles in bar order: File, Setup, Display, Help.
  int* const handles[] = {&submenu0, &submenu4, &submenu2, &submenu3};
  submenu1 = 0; // no Nav. menu
  for (std::size_t m = 0; m < std::size(bar); ++m) {
    const int handle = model.create_menu();
    *handles[m] = handle;
    for (int id : bar[m].entries) {
      if (id == sep) model.add_separator(handle, sep);
      else model.add_item(handle, entry_text(id), id, checked(id));
    }
    model.add_submenu(topmenu0, entry_text(bar[m].id), handle);
  }
  // Without a window the menus are built but not attached.
  if (ThisWin != 0) wkit::set_menu_bar(ThisWin, topmenu0);
}

bool analysis_menu_select(int, int entry) {
  switch (entry) {
  case 101: ReadAndCompute(); return true;
  case 105: analysis_recompute_command(); return true;
  case 103: save_command(); return true;
  case 305: toggle_ShoDeg(); return true;
  case 318: toggle_DrawGrid(); return true;
  case 310: toggle_ShoAct(); return true;
  case 307:
    AutoCenter = AutoCenter != 0 ? 0 : 1;
    set_menu_check(307, AutoCenter);
    return true;
  case 501:
    new_trn();
    if (Computed != 0) PrmChng = 1;
    // A new terrain also clears AS_Loaded, so left_click ignores the class box.
    AS_Loaded = 0;
    redraw();
    return true;
  case 502:
    new_map();
    if (Computed != 0) PrmChng = 1;
    redraw();
    return true;
  default: return false;
  }
}

void analysis_recompute_command() {
  analysis_recompute();
  if (ShoRch != 0) analysis_reach();
}

void toggle_ShoDeg() {
  ShoDeg = ShoDeg != 0 ? 0 : 1;
  set_show_paths(ShoDeg);
  // The flag is read back from the computing side, so the menu mark shows what that side took.
  ShoDeg = quenth00.qshodeg ? 1 : 0; // the computing side's word
  check_menu_entry(305, ShoDeg);
  init_tlbr();
  redraw();
}

bool analysis_keyboard(int, const wkit::KeyEvent& key) {
  const bool ctrl = (key.mods & wkit::mod_ctrl) != 0;
  // Letters are folded to lower case, so Shift and Caps Lock make no difference.
  const char32_t c = key.character >= U'A' && key.character <= U'Z' ? key.character - U'A' + U'a' : key.character;
  if (key.state == wkit::key_press) {
    // Netto is on only while n is held: it is set on press and cleared on release. Other presses
    // are left unhandled.
    if (c == U'n' && !ctrl && NPla > 2 && Measure == 0) Netto = 1;
    return c == U'n';
  }
  if (ctrl && c == U'o') {
    ReadAndCompute();
    return true;
  }
  switch (c) {
  case U'n': Netto = 0; return true;
  case U'p': toggle_ShoAct(); return true;
  case U'd': toggle_ShoDeg(); return true;
  case U'l': toggle_DrawGrid(); return true;
  case U'z': measure_key(); redraw(); return true;
  case U'w':
    if (Measure == 0) return true;
    // W applies the measured wind to the settings; without a measure the key is swallowed.
    set_wind(wndspd, wnddir);
    WindSpeed = wndspd;
    WindDir = wnddir;
    PrmChng = 1;
    redraw();
    return true;
  case U'm': manual_point_key(); redraw(); return true;
  case U'r':
  case U't':
  case U'u':
  case U'y': reach_key(c, ctrl); return true;
  default: return false; // c, a, f or g, e, b, Ctrl+0 and the rest: as in the live map
  }
}

bool analysis_system_key(int, const wkit::KeyEvent& key) {
  if (key.special == wkit::special_ctrl) {
    // Ctrl is tracked from its own events, and the event is passed on.
    ctrl_held = key.state == wkit::key_press;
    return false;
  }
  if (key.state != wkit::key_release) return false;
  const bool shift = (key.mods & wkit::mod_shift) != 0;
  switch (key.special) {
  case 5: analysis_recompute_command(); return true;
  case wkit::special_delete: delete_manual_point(); return true;
  case wkit::special_insert: insert_manual_point(); return true;
  case wkit::special_left:
  case wkit::special_right: step_key(key.special, shift); return true;
  default: return false;
  }
}

bool analysis_mouse_click(int, int state, int button, int x, int y) {
  if (state != wkit::mouse_release) return false;
  if (button == wkit::button_right) return right_click(x, y);
  if (button == wkit::button_left) return left_click(x, y);
  return false;
}

bool analysis_mouse_move(int, int x, int y) {
  // A dragged manual point other than point 0 follows the pointer, and the profile is recomputed
  // on each move.
  if (ManDeg != 0 && RchDeg == 0 && curman > 0 && curman < nman) {
    ppman[static_cast<std::size_t>(curman)][0] = map_x(x);
    ppman[static_cast<std::size_t>(curman)][1] = map_y(y);
    recompute_manual_profile();
    return true;
  }
  const bool over_map = y >= baroheight && x >= MapLeft;
  // The track follows the pointer only without Ctrl, with no reach shown and over the map area.
  // Returning false keeps the read-outs.
  if (!ctrl_held && DisplayMap == 3 && ShoRch == 0 && over_map) follow_nearest_track_point(map_x(x), map_y(y));
  return false; // the read-outs under the pointer: as in the live map
}

bool analysis_airspace_popup_held() { return !ctrl_held; }
