#include "analysis/flight_terrain.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "analysis/elevation_download.h"
#include "analysis/landscape_files.h"
#include "analysis/map_setup.h"
#include "analysis/opening_hooks.h"
#include "analysis/opening_messages.h"
#include "analysis/opening_records.h"
#include "analysis/ground_baselines.h"
#include "support/file_stem.h"
#include "platform/fs/host_path.h"
#include "settings/settings_records.h"
#include "simulator/condor_install.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "state/airspace_store.h"
#include "support/log.h"
#include "support/text.h"
#include "terrain/landscape_list.h"
#include "terrain/progress.h"
#include "terrain/reach_guard.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr std::size_t path_len = 260;

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::host_path(path), ec);
}

std::string landscape_name() { return std::string(trim_right(rd_fpl_2.landscape)); }

// lnd_path\L\L
std::string landscape_base() {
  const std::string L = landscape_name();
  return std::string(trim_right(quenth01.lnd_path)) + "\\" + L + "\\" + L;
}

bool grid_name(std::string_view name) {
  for (const char* ext : {".dem", ".DEM", ".asc", ".ASC"})
    if (name.find(ext) != std::string_view::npos) return true;
  return false;
}
bool asc_name(std::string_view name) {
  return name.find(".asc") != std::string_view::npos || name.find(".ASC") != std::string_view::npos;
}

// The airspace file the settings name and the pilot's check and display
// switches, kept while a flight's landscape puts its own file in its place
// and switches both on; `landscape_file` is what the opening put there.
struct airspace_in_force {
  bool from_landscape = false;
  std::string configured, landscape_file;
  bool switched_on = false;          // a landscape's airspace switched the check and display on
  bool check = false, show = false; // the pilot's switches meanwhile
};
airspace_in_force airspace_now;

void drop_loaded_zones() {
  wait_until_no_reach_run("Airspace change"); // a reach run reads the zones in place
  release_airspace_mod();
  AS_Nbzon = 0;
  AS_Loaded = 0;
}

// Zones read from another file must not be checked or drawn for this flight:
// they go, and the check loads the new file.
void use_airspace_file(const std::string& name) {
  if (name == as000c.aspfile) return;
  drop_loaded_zones();
  as000c.aspfile = name;
}

// A settings read since a landscape's file was put in force may have named
// another file or none; with none the check loads nothing, so the
// landscape's zones, still loaded, would be checked for the next flight.
void drop_zones_of_replaced_landscape_file() {
  if (airspace_now.from_landscape && as000c.aspfile != airspace_now.landscape_file) drop_loaded_zones();
}

// The switches as the pilot has them: those in force, unless a landscape
// switched them on; then the ones kept, less any the pilot (or a settings
// read) has switched off since.
void take_changed_switches() {
  if (!airspace_now.switched_on) {
    airspace_now.check = as0003.qcheckas;
    airspace_now.show = as0003.qshowas;
    return;
  }
  airspace_now.check = airspace_now.check && as0003.qcheckas;
  airspace_now.show = airspace_now.show && as0003.qshowas;
}

void landscape_switches() {
  take_changed_switches();
  airspace_now.switched_on = true;
  as0003.qcheckas = true;
  as0003.qshowas = true;
}

// The pilot's switches again, after a landscape's airspace switched them on.
void configured_switches() {
  take_changed_switches();
  if (!airspace_now.switched_on) return;
  airspace_now.switched_on = false;
  as0003.qcheckas = airspace_now.check;
  as0003.qshowas = airspace_now.show;
}

// The landscape's airspace (version 3) or none (version 2), in place of the
// configured file, which the settings may have changed since the last opening.
void landscape_file_in_force(const std::string& name) {
  drop_zones_of_replaced_landscape_file();
  if (!airspace_now.from_landscape || as000c.aspfile != airspace_now.landscape_file)
    airspace_now.configured = as000c.aspfile;
  airspace_now.from_landscape = true;
  airspace_now.landscape_file = name;
  use_airspace_file(name);
}

// Version 3 landscapes bring their airspace, checked and shown.
void landscape_airspace() {
  landscape_file_in_force(fit_field(landscape_base() + ".air", path_len));
  landscape_switches();
}

// Version 2 landscapes have none: the earlier flight's file must not stay,
// nor the switches its landscape set.
void no_landscape_airspace() {
  landscape_file_in_force(std::string());
  configured_switches();
}

// A flight outside the simulator's landscapes: the configured file and
// switches again.
void configured_airspace() {
  configured_switches();
  if (!airspace_now.from_landscape) return;
  drop_zones_of_replaced_landscape_file();
  airspace_now.from_landscape = false;
  if (as000c.aspfile == airspace_now.landscape_file) use_airspace_file(airspace_now.configured);
}

} // namespace

void reset_opening_airspace() {
  drop_loaded_zones();
  airspace_now = airspace_in_force{};
}

namespace {

// Whether the flight's simulator version has an install folder, where its
// landscapes are (another version leaves lnd_path as it was).
bool version_installed() {
  if (condor_version == 2) return !trim_right(inst00.instpath2).empty();
  if (condor_version == 3) return !trim_right(inst00.instpath3).empty();
  return true;
}

void installation_not_found(int status) {
  const std::string v = std::to_string(condor_version);
  const std::string f = keep_slashes(trim_right(loca_c.infile));
  opening_message(status, f + "/Condor " + v + " installation not found",
                  f + "/Installation de Condor " + v + " introuvable");
}

void not_installed(int status) {
  if (!version_installed()) return installation_not_found(status);
  const std::string L = landscape_name();
  opening_message(status, "Landscape " + L + "/is not correctly installed",
                  "La sc\xE8ne " + L + "/n'est pas correctement install\xE9" "e");
}

void start_coordinates() {
  float w = 0.0f, h = 0.0f;
  const int st = utm_init(platform::host_path(trim_right(trn00c.trnfile)), w, h);
  std::printf("utm_init %d\n", st);
  if (st != 1)
    opening_message(s_error, "*** Impossible to initialize coordinates conversion ***",
                    "*** Impossible d'initialiser la conversion des coordonn\xE9" "es ***");
}

void box_start() {
  mapmap02.max_lat = mapmap02.max_lon = -1000.0f;
  mapmap02.min_lat = mapmap02.min_lon = 1000.0f;
}
void box_add(float lat, float lon) {
  mapmap02.max_lat = std::max(mapmap02.max_lat, lat);
  mapmap02.min_lat = std::min(mapmap02.min_lat, lat);
  mapmap02.max_lon = std::max(mapmap02.max_lon, lon);
  mapmap02.min_lon = std::min(mapmap02.min_lon, lon);
}

// The terrain list, built the first time an opening needs it.
void need_terrain_list() {
  if (quenth00.nb_trn > 0) return;
  std::printf("get_trn_list\n");
  get_trn_list();
}

// Index (1..nb_trn) of a listed terrain, case-blind; 0 when not listed.
int listed(const std::string& name) {
  const int n = std::min<int>(quenth00.nb_trn, static_cast<int>(quenthaler_mod::trn_list.size()) - 1);
  for (int k = 1; k <= n; ++k)
    if (case_blind_compare(trim_right(quenthaler_mod::trn_list[static_cast<std::size_t>(k)]), name)) return k;
  return 0;
}

bool entry_covers(int k) {
  if (k < 1 || static_cast<std::size_t>(k) >= quenthaler_mod::trn_coord.size()) return false;
  const auto& c = quenthaler_mod::trn_coord[static_cast<std::size_t>(k)];
  return terrain_covers(c[0], c[1], c[2], c[3]);
}

bool current_terrain_covers() {
  const std::string name(trim_right(trn00c.trnfile));
  if (name.empty()) return false;
  float latmin = 0.0f, latmax = 0.0f, lonmin = 0.0f, lonmax = 0.0f;
  if (get_latlon_lim(name, latmin, latmax, lonmin, lonmax) == lim_ok &&
      terrain_covers(lonmin, latmin, lonmax, latmax))
    return true;
  need_terrain_list();
  const int k = listed(name);
  if (k > 0) return entry_covers(k);
  std::printf("%s not found in list\n", escape_controls(name).c_str());
  return false;
}

bool choose_from_list() {
  need_terrain_list();
  const int n = std::min<int>(quenth00.nb_trn, static_cast<int>(quenthaler_mod::trn_list.size()) - 1);
  for (int k = 1; k <= n; ++k) {
    if (!entry_covers(k)) continue;
    const std::string name(trim_right(quenthaler_mod::trn_list[static_cast<std::size_t>(k)]));
    trn00c.trnfile = fit_field(name, path_len);
    quenth00.qdem = grid_name(name);
    if (quenth00.qdem) {
      quenth00.qasc = asc_name(name);
      quenth01.mapfile.clear();
      quenth00.nrelsha = 1;
    } else {
      quenth01.mapfile = fit_field(std::string(file_stem(name)) + ".bmp", path_len);
    }
    opening_message(s_info, "Terrain : new file selected:/" + keep_slashes(name),
                    "Terrain : nouveau fichier s\xE9lectionn\xE9 : /" + keep_slashes(name));
    return true;
  }
  return false;
}

// The offer to download elevation data: 1 go on with the download, 0 end.
int offer_download() {
  if (quenth02.qbatch) {
    log_message_f("{W}No terrain file found for this flight: " + keep_slashes(trim_right(loca_c.infile)));
    note_problem(s_warning, cmndta001.qfr ? "Aucun fichier de terrain trouv\xE9 pour ce vol"
                                          : "No terrain file found for this flight");
    return 0;
  }
  int st = s_yesnocancel;
  error_message_tit(st, "Quenthaler",
                    cmndta001.qfr ? "Aucun fichier de terrain trouv\xE9 pour ce vol\nVoulez-vous t\xE9l\xE9"
                                    "charger la topographie pour ce circuit ?"
                                  : "No terrain file found for this flight\nDo you want to download topographic "
                                    "data for this task ?",
                    false);
  if (st != 1) return 0; // Cancel, and No, which downloads nothing
  prg_bar(-5);
  const std::string app(trim_right(cmndta000.app_path));
  const bool back = !app.empty() && app.back() == '\\';
  quenth01.new_trnfile = fit_field(app + (back ? "Maps\\" : "Maps/") + "NEW_TERRAIN_FILE.trn", path_len);
  if (download_elevation() == 0) return 0;
  adopt_download();
  return 1;
}

} // namespace

void set_lnd_path() {
  if (condor_version == 2)
    quenth01.lnd_path = fit_field(std::string(trim_right(inst00.instpath2)) + "\\Landscapes", path_len);
  else if (condor_version == 3)
    quenth01.lnd_path = fit_field(std::string(trim_right(inst00.instpath3)) + "\\Landscapes", path_len);
}

bool flight_track_landscape() {
  if (!version_installed()) {
    installation_not_found(s_error);
    return false;
  }
  set_lnd_path();
  if (condor_version == 3)
    landscape_airspace();
  else
    no_landscape_airspace();
  if (!check_lnd()) not_installed(s_error);
  return true;
}

bool flight_track_terrain() {
  trn00c.trnfile = fit_field(landscape_base() + ".trn", path_len);
  quenth00.qdem = false;
  const std::string trn(trim_right(trn00c.trnfile));
  if (!exists(trn)) {
    opening_message(s_warning, keep_slashes(trn) + "/File cannot be found", keep_slashes(trn) + "/Fichier introuvable");
    return false;
  }
  start_coordinates();
  return true;
}

void flight_box_latlon(const fix_history& fixes, int ntot) {
  box_start();
  for (int n = 1; n <= std::min(ntot, fixes.fixes()); ++n) box_add(fixes(1, n), fixes(2, n));
}

void flight_box_xy(const fix_history& fixes, int ntot) {
  box_start();
  for (int n = 1; n <= std::min(ntot, fixes.fixes()); ++n) {
    float lat = 0.0f, lon = 0.0f;
    if (xytolatlon(fixes(1, n), fixes(2, n), lat, lon) == 1) box_add(lat, lon);
  }
}

bool terrain_covers(float lonmin, float latmin, float lonmax, float latmax) {
  const mapmap02_t& m = mapmap02;
  const double mid = (static_cast<double>(m.min_lat) + m.max_lat) / 2.0;
  const float lon_margin = static_cast<float>(cover_margin_lat / std::cos(mid * M_PI / 180.0));
  return lonmin <= m.min_lon - lon_margin && latmin <= m.min_lat - cover_margin_lat &&
         lonmax >= m.max_lon + lon_margin && latmax >= m.max_lat + cover_margin_lat;
}

int igc_terrain(const fix_history& fixes, int ntot) {
  if (quenth00.qigc_condor) set_lnd_path();
  const std::string L = landscape_name();
  if (!quenth00.qign_cndr && !trim_right(ggg001.glider).empty() && !L.empty()) {
    if (check_lnd()) {
      quenth00.qigc_condor = true;
    } else {
      not_installed(s_warning);
      quenth00.qigc_condor = false;
    }
  } else {
    quenth00.qigc_condor = false;
    trn00c.trnfile = quenth01.trnf_00;
    quenth01.mapfile = quenth01.mapf_00;
  }
  if (!quenth00.qigc_condor) configured_airspace();
  quenth00.qdem = grid_name(trn00c.trnfile);

  bool chosen = false;
  if (quenth00.qigc_condor) {
    if (condor_version == 3) {
      quenth01.lnd_path = fit_field(std::string(trim_right(inst00.instpath3)) + "\\Landscapes", path_len);
      landscape_airspace();
    } else {
      no_landscape_airspace();
    }
    trn00c.trnfile = fit_field(landscape_base() + ".trn", path_len);
    quenth01.mapfile = fit_field(landscape_base() + ".bmp", path_len);
    chosen = true;
  }
  for (;;) {
    if (!chosen) {
      flight_box_latlon(fixes, ntot);
      chosen = current_terrain_covers() || choose_from_list();
      if (!chosen) return offer_download();
    }
    const std::string trn(trim_right(trn00c.trnfile));
    if (trn.empty()) {
      opening_message(s_warning, "Terrain : no file selected", "Terrain : pas de fichier s\xE9lectionn\xE9");
      return 0;
    }
    if (!exists(trn)) {
      opening_message(s_error, keep_slashes(trn) + "/Terrain file cannot be found",
                      keep_slashes(trn) + "/Fichier de terrain introuvable");
      if (!quenth00.qigc_condor) return 0;
      quenth00.qigc_condor = false;
      configured_airspace();
      trn00c.trnfile.clear();
      chosen = false;
      continue;
    }
    start_coordinates();
    return 1;
  }
}

int download_elevation() {
  const int exit_code = get_map_coord();
  if (exit_code <= 0 || exit_code == 32 || !map_area_usable()) {
    if (exit_code != 32)
      opening_message(s_warning, "No map area was saved/No elevation data downloaded",
                      "Aucune zone de carte enregistr\xE9" "e/Pas de t\xE9l\xE9" "chargement de la topographie");
    return 0;
  }
  const mapmap02_t& m = mapmap02;
  return dwnld_srtm(mapmap01.kkk32, m.min_lat_map, m.max_lat_map, m.min_lon_map, m.max_lon_map, quenth01.trnf_00);
}

void adopt_download() {
  trn00c.trnfile = quenth01.trnf_00;
  start_coordinates();
  quenth00.qgot_srtm = true;
  if (quenth02.qgentrn) {
    quenth02.qgenmap = true;
    set_genmap();
    const std::string t(trim_right(quenth01.new_trnfile));
    const auto at = t.rfind(".trn");
    quenth01.new_mapfile = fit_field((at == std::string::npos ? std::string(file_stem(t)) : t.substr(0, at)) + ".bmp",
                                     path_len);
  }
  quenth00.qdem = false;
}
