/*
 * Sets up a flight once a plan exists. read_fpl_and_init first waits for any reach run to end,
 * then reads the plan, the glider polar and the flap data. It names the landscape's files, loads
 * the terrain and the map, and builds the task with optimised aim points. It then empties the fix
 * history, sends the landing areas, and passes the options and the first weather zone to the
 * display. A missing or unreadable essential file ends the program through stop, while missing
 * flap or controls files only post an error. The steps run in a fixed order because later ones
 * read records that earlier ones fill.
 */
#include "navigation/flight_setup.h"

#include "airspace/airspace_records.h"
#include "analysis/recorded_flight_records.h"
#include "navigation/task_progress_records.h"
#include "platform/fs/host_path.h"
#include "settings/define_sidebar.h"
#include "settings/param_list.h"
#include "settings/settings_records.h"
#include "settings/upd_prm.h"
#include "settings/wind.h"
#include "simulator/condor_install.h"
#include "simulator/condor_state.h"
#include "simulator/far_off.h"
#include "simulator/flap_data.h"
#include "simulator/flight_plan_reader.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "simulator/polar.h"
#include "simulator/record_resets.h"
#include "simulator/rounding.h"
#include "simulator/task_geometry.h"
#include "simulator/weather_zones.h"
#include "state/display_hooks.h"
#include "state/task_tables.h"
#include "support/display_hooks.h"
#include "support/fatal.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"
#include "support/webfile.h"
#include "terrain/altitude.h"
#include "terrain/geogra.h"
#include "terrain/ground_height.h"
#include "terrain/landing_zones.h"
#include "terrain/reach_guard.h"
#include "terrain/terrain_headers.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

// When empty, the polar file is read as found, with no web update.
std::string data_host;

namespace {

constexpr std::size_t message_cut = 200;  // user messages of the set-up
constexpr std::size_t path_len = 260;
constexpr int tow_release_height = 300;   // m above the takeoff with an aerotow (start type 1)
constexpr int aerotow_start = 1;
constexpr float wind_shading_step = 180.0f; // m the zones move between two shading updates
constexpr float min_wind_shading_period = 5.0f; // s
constexpr float kmh_per_ms_wind = 3.6f;

// With the error_code overload a filesystem error does not throw; it reads as not existing.
bool exists(const std::string& windows_or_host_path) {
  std::error_code ec;
  return std::filesystem::exists(platform::host_path(windows_or_host_path), ec);
}

// Ends the program after showing why; the map must not run on a half set-up.
[[noreturn]] void stop(const std::string& msg) {
  log_message_f("{F}" + msg);
  fatal_exit(); // not reached: the fatal message ends the program
}

// A fatal box titled msg_tit (the flight-plan messages), then the end.
[[noreturn]] void fatal_plan_message(const std::string& text) {
  // Messages are cut to 200 characters before they are shown and logged.
  const std::string msg = fit_field(text, message_cut);
  int status = s_fatal;
  error_message_tit(status, loca_c.msg_tit, msg, cmndta001.qline);
  stop(msg);
}

// A fatal message through the counting reporter, then the end.
[[noreturn]] void fatal_message(const std::string& text) {
  const std::string msg = fit_field(text, message_cut);
  int status = s_fatal;
  error_message_qzk(status, cmndta000.app_name, msg, cmndta001.qline);
  stop(msg);
}

void error_note(const std::string& text) {
  int status = s_error;
  error_message_qzk(status, cmndta000.app_name, fit_field(text, message_cut), cmndta001.qline);
}

std::string flag_text(bool q) { return q ? " T" : " F"; }

void log_infile() {
  log_message_f("QWAIT, INFILE : " + flag_text(quenth00.qwait) + " " + keep_slashes(loca_c.infile));
}

// Steps 1 to 5: the flight plan into its records.
void read_flight_plan() {
  log_infile();
  // Without a wait and with no infile set, the active simulator version chooses the pilot folder
  // whose plan is read.
  if (!quenth00.qwait && trim_right(loca_c.infile).empty()) {
    get_active_condor_version();
    loca_c.infile = fit_field(std::string(trim_right(inst00.cndrpilpath)) + "\\Flightplan.fpl", path_len);
    log_infile();
  }
  const std::string infile(trim_right(loca_c.infile));
  // A missing or unopenable plan ends the program, since every later step reads the plan's
  // records.
  if (!exists(infile)) fatal_plan_message("File: " + keep_slashes(infile) + "/Not found ");
  // Binary mode hands read_fpl the bytes as stored, line ends included.
  std::ifstream in(platform::host_path(infile), std::ios::binary);
  if (!in) fatal_plan_message("File:/" + keep_slashes(infile) + "/Error ");
  int lines = 0, status = 0;
  read_fpl(in, infile, true, quendbg00.qverb, cmndta001.qfr, lines, status);
  std::printf("read_fpl: %d lines, status %d\n", lines, status);
}

// Steps 6 and 7: the polar file brought up to date, then the glider's polar.
void read_glider_polar() {
  const std::string folder = cmndta000.app_path;
  if (!data_host.empty()) {
    // The polar file is refreshed from data_host first; qfr chooses the French or English title.
    update_webfile(data_host + std::string(polar_file_url_path), folder,
                   cmndta001.qfr ? "Donn\xE9" "es des planeurs" : "Glider data", polar_file_name, quenth00.qupdconf,
                   quendbg00.qdis_wrn);
  }
  upd_err_count(cmndta001.nberr, cmndta001.nbwarn);

  const std::string polfile = folder + std::string(polar_file_name);
  if (!exists(polfile)) fatal_message("File " + keep_slashes(polfile) + ": Error ");
  const std::string glider(trim_right(ggg001.glider));
  // read_pol tells a missing glider apart from other read failures, and either one ends the
  // program.
  const int result = read_pol(polfile, glider);
  if (result == pol_not_found) fatal_message(keep_slashes(glider + " not found in file: " + polfile));
  if (result != pol_read) fatal_message(keep_slashes(polfile) + "Error reading");
}

// Step 8: flap data, when the side bar shows the flaps.
void read_flap_data() {
  my_task.qflap = false;
  // qflap stays false unless the sidebar names FLAP and the glider has flap entries.
  if (quenth01.sidebar_list.find("FLAP") == std::string::npos) return;
  std::string file = cmndta000.app_path + std::string(flap_file_name);
  if (!exists(file)) file = updir(cmndta000.app_path) + "/Murzol/Settings/" + std::string(flap_file_name);
  if (!exists(file)) {
    error_note("File " + keep_slashes(file) + ": not found ");
    return;
  }
  read_data(file, trim_right(ggg001.glider));
  my_task.qflap = flaps_0.nflmax > 0;
}

// Step 12: the landscape's files. False when the plan's landscape name is
// not one folder name (it must not lead anywhere else).
bool landscape_files() {
  const std::string L(trim_right(rd_fpl_2.landscape));
  // Version 2 gets no .air file, and its airspace checks come on only when nb_pz is positive;
  // version 3 reads the .air file beside the terrain and always checks.
  const bool v2 = rd_fpl_0.fpl_vers == 2;
  quenth01.lnd_path = std::string(trim_right(v2 ? inst00.instpath2 : inst00.instpath3)) + "\\Landscapes";
  // base is lnd_path\L\L, so each file sits in a folder of its own name, for example
  // Landscapes\Alps\Alps.trn.
  const std::string base = quenth01.lnd_path + "\\" + L + "\\" + L;
  if (v2) {
    as000c.aspfile.clear();
    if (rd_fpl_0.nb_pz > 0) as0003.qcheckas_trj = as0003.qcheckas = as0003.qshowas = true;
  } else {
    as000c.aspfile = fit_field(base + ".air", path_len);
    as0003.qcheckas_trj = as0003.qcheckas = as0003.qshowas = true;
  }
  trn00c.trnfile = fit_field(base + ".trn", path_len);
  quenth01.aptfile = fit_field(base + ".apt", path_len);
  quenth01.mapfile.clear();
  const int nb_suff = std::clamp(mapmap01.nb_suff, 0, max_map_suffixes);
  // The first suffix (indices from 1) whose bitmap exists wins; with none found, the plain .bmp
  // name is kept even if that file is absent.
  for (int k = 1; k <= nb_suff && quenth01.mapfile.empty(); ++k) {
    const std::string candidate = base + std::string(trim_right(mapmap00.mapsuffix[k])) + ".bmp";
    if (exists(candidate)) quenth01.mapfile = fit_field(candidate, path_len);
  }
  if (quenth01.mapfile.empty()) quenth01.mapfile = fit_field(base + ".bmp", path_len);
  quenth01.trnf_00 = trn00c.trnfile;
  quenth01.mapf_00 = quenth01.mapfile;
  quenth00.qdem = false;

  // All the names are set before this test; a false result makes the caller end the program at the
  // terrain load.
  const bool one_folder = !L.empty() && L != "." && L != ".." && L.find_first_of("\\/:") == std::string::npos;
  if (!one_folder) log_message_f("Flight plan: landscape name is not a folder name: " + keep_slashes(L));
  return one_folder;
}

// Step 17: the task with the optimised aim points.
void task_geometry() {
  rd_ftr_2.nwp = rd_fpl_0.nb_wp;
  def_wp_n();
  // nwp is clamped to the table size, while rd_ftr_2.nwp keeps the plan's own count.
  const int nwp = std::clamp(rd_fpl_0.nb_wp, 0, tp_count);
  const rd_fpl_1_t& p = rd_fpl_1;
  const float width = trn001.x_scn_mx;
  // Entry 0, the takeoff, so that the first leg starts there.
  tp_pp_o[0][0] = mirror_x(p.tpx[0], width);
  tp_pp_o[1][0] = p.tpy[0];
  tp_pp_o[2][0] = z_ground_p(p.tpx[0], p.tpy[0], altitude::zp);
  float from_x = p.tpx[0], from_y = p.tpy[0];
  // Each aim point is optimised from the previous aim point, not from the previous centre, so
  // from_x and from_y move on after every turnpoint.
  for (int n = 1; n < nwp; ++n) {
    float dx = 0.0f, dy = 0.0f;
    opt_branch(from_x, from_y, n, nwp, p.tpx, p.tpy, p.tpang, p.tprad, dx, dy);
    my_task.tpx_o[n] = p.tpx[n] + dx;
    my_task.tpy_o[n] = p.tpy[n] + dy;
    const float z = z_ground_p(my_task.tpx_o[n], my_task.tpy_o[n], altitude::zp);
    tp_pp_o[0][n] = mirror_x(my_task.tpx_o[n], width);
    tp_pp_o[1][n] = my_task.tpy_o[n];
    tp_pp_o[2][n] = z;
    // The lowest aim altitude is the higher of the ground at the aim point and the turnpoint's
    // tpwid.
    tp_min_alt[1][n] = std::max(z, p.tpwid[n]);
    tp_dist_o[n] = std::hypot(tp_pp_o[0][n] - tp_pp_o[0][n - 1], tp_pp_o[1][n] - tp_pp_o[1][n - 1]);
    from_x = my_task.tpx_o[n];
    from_y = my_task.tpy_o[n];
  }
}

// Step 18: the box in which other pilots are looked for.
void other_pilots_box() {
  if (!quenth00.qcnb) return;
  const trn001_t& t = trn001;
  // Latitude limits are taken at the box's middle x and longitude limits at its middle y; a failed
  // conversion leaves that limit as it was.
  const float xm = 0.5f * (t.xmin_r + t.xmax_r), ym = 0.5f * (t.ymin_r + t.ymax_r);
  float lat = 0.0f, lon = 0.0f;
  if (xytolatlon(xm, t.ymin_r, lat, lon)) cunimb.latmin_cnb = lat;
  if (xytolatlon(xm, t.ymax_r, lat, lon)) cunimb.latmax_cnb = lat;
  if (xytolatlon(t.xmin_r, ym, lat, lon)) cunimb.lonmax_cnb = lon; // x grows westward
  if (xytolatlon(t.xmax_r, ym, lat, lon)) cunimb.lonmin_cnb = lon;
}

// Step 19: an empty fix history.
void fix_history_reset() {
  loca02.nvar = fix_history_fields;
  loca00.nb_trj = fix_history_size;
  // A failed allocation ends the program, because every later fix is stored in ppsec.
  if (!quenthaler_mod::ppsec.allocate(fix_history_size)) {
    std::printf("Allocate ppsec failed\n");
    stop("Allocate ppsec failed");
  }
}

// Step 20: the landing areas for the simulator's PDA, or the takeoff as the
// first fix without it.
void landing_areas() {
  if (rd_fpl_6.allowpda) {
    // With the PDA the history starts empty, and each landing zone (apt counted from 1) is sent
    // with its label in the user's altitude unit.
    loca02.ntot = 0;
    const int nb = std::clamp(lz0000.nb_lnd, 0, max_landing_zones);
    for (int n = 1; n <= nb; ++n) {
      const airport& a = lz0000.apt[n];
      add_apt(nb, n - 1, landing_area_label(a.nam, a.z), mirror_x(a.x), a.y, a.z, a.dif,
                            a.sel ? 1 : 0);
    }
  } else {
    quenth00.ndisreach = 0;
    // Without the PDA, column 1 holds the takeoff at time 0.
    loca02.ntot = 3;
    fix_history& pp = quenthaler_mod::ppsec;
    pp(0, 1) = 0.0f;
    pp(1, 1) = rd_fpl_1.tpx[0];
    pp(2, 1) = rd_fpl_1.tpy[0];
    pp(3, 1) = rd_fpl_1.tpz[0];
  }
}

// Step 22: the simulator's key mapping.
void key_mapping() {
  const std::string file = std::string(trim_right(inst00.cndrpilpath)) + "\\controls.ini";
  if (!exists(file)) {
    log_plain_f(keep_slashes(file) + " NOT FOUND");
    error_note(keep_slashes(file) + " NOT FOUND");
    return;
  }
  // A nonzero result is logged and noted as an error, and the set-up goes on.
  if (read_controls_ini(file, inst00.qc3, false, "Condor command(s) not mapped to a keyboard key:", " ") != 0) {
    log_plain_f(keep_slashes(file) + " ERROR");
    error_note(keep_slashes(file) + " ERROR");
  }
}

} // namespace

std::string landing_area_label(std::string_view name, float z) {
  // Written in full: 3048 m and more are five digits in feet.
  const long shown = std::lround(z * units.fcvalt);
  // With a factor of 3.2808, 1000 m shows as 3281 followed by the unit text.
  return std::string(trim_right(name)) + " (" + std::to_string(shown) + " " +
         std::string(trim_right(unitc.cunitalt)) + ")";
}

float wind_shading_period(bool moving, float max_speed) {
  // No motion, or a speed that is not positive (NaN included), gives 0, which the caller reads as
  // no auto update.
  if (!moving || !(max_speed > 0.0f)) return 0.0f;
  // 180 m over the fastest zone speed, at least 5 s: 20 m/s gives 9 s, and 60 m/s gives 3 s,
  // raised to 5.
  return std::max(wind_shading_step / max_speed, min_wind_shading_period);
}

void read_fpl_and_init() {
  wait_until_no_reach_run("Flight set-up"); // the set-up rewrites what a reach run reads
  opt_array c_opt{};

  read_flight_plan();
  read_glider_polar();
  read_flap_data();
  define_sidebar();

  // The working polar values start from the glider's base values at each set-up.
  gggpol.vmin = gggpol.vmin_00;
  loca00.vfmax = gggpol.vfmax_00;
  loca00.fmax = gggpol.fmax_00;
  inst00.cndrvers = rd_fpl_0.fpl_vers;
  // The plan's wind is in m/s and set_wind takes km/h; zone 0's wind holds until a fix picks a
  // zone.
  set_wind(kmh_per_ms_wind * rd_fpl_wz1.windspeed[0], rd_fpl_wz1.winddir[0]);

  const bool landscape_ok = landscape_files();
  const std::string trnfile(trim_right(trn00c.trnfile));
  int ni = 0, nj = 0;
  if (landscape_ok) get_trn_size(platform::host_path(trnfile), ni, nj);

  // In 64 bits and held: the plan's start height may be any int.
  const long long above = rd_fpl_6.starttype == aerotow_start ? tow_release_height : rd_fpl_6.startheight;
  // The takeoff altitude, rounded, plus 300 m for an aerotow or the plan's start height otherwise,
  // passed through held_int as a double.
  quenth00.mxeng = held_int(static_cast<double>(nint(rd_fpl_1.tpz[0]) + above));
  rd_fpl_4.cloudbase = zone_cloud_base(0);

  // landing_areas later sets the count the flight starts with.
  loca02.ntot = 1;
  // The program ends here when the terrain fails to load, and also when the landscape name was
  // rejected.
  if (!landscape_ok || geogra() != terrain_loaded)
    fatal_message("Terrain: " + keep_slashes(trnfile) + "/Error loading");
  UpdMap(platform::host_path(std::string(trim_right(quenth01.mapfile))), platform::host_path(trnfile),
                       ni, nj, trn001.x_scn_mx, trn001.y_scn_mx);

  // The task against the landscape now known; a far-off turnpoint leaves it out.
  if (!plan_within_landscape(trn001.x_scn_mx, trn001.y_scn_mx, cmndta001.qfr, false)) {
    // The waypoint tables and distances are rebuilt before task_geometry reads them.
    init_wp();
    compute_dist();
  }
  task_geometry();
  other_pilots_box();
  fix_history_reset();
  landing_areas();
  // When nb_pz is positive, airspace display and checks and the unreachable areas are forced on,
  // whatever landscape_files set.
  if (rd_fpl_0.nb_pz > 0) as0003.qshowas = as0003.qcheckas = trn002.qshow_unreach = true;
  key_mapping();

  const wx_zone_motion motion = prepare_wx_zones();
  param_list_2(c_opt);
  // With auto update off, or zones that do not move, the shading option becomes 0 and auto update
  // is switched off.
  const float period = relsh001.autoupdatewindshading ? wind_shading_period(motion.moving, motion.max_speed) : 0.0f;
  if (period > 0.0f) {
    // A period of 9.4 s is stored as 9.
    c_opt[opt_wind_shading] = static_cast<int>(std::lround(period));
  } else {
    relsh001.autoupdatewindshading = false;
    c_opt[opt_wind_shading] = 0;
  }
  // The options go to the display only after the shading value is set; zone 0's weather follows as
  // the first shown.
  upd_prm_2(c_opt);
  wx_array weather{};
  wx_list(0, weather);
  upd_wx(weather, trim_right(rd_fpl_2.wznam[0]));
}
