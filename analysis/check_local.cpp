/*
 * Runs the local landing-zone check over the loaded flight track and reports its result.
 * check_local copies the settings into a check_run and allocates the work and path arrays. It then
 * finds the release and circuit fixes, marks the fixes before release, and rejects flights that
 * are too short. After that it hands the moments to run_fix_loop, marks the fixes left after the
 * check, and writes the airspace times, the GeoJSON file, the display copies and the result. The
 * shared quenthaler_mod and settings records carry the data between these steps. The file-scope
 * outcome keeps the last run's figures for last_check_outcome.
 */
#include "analysis/check_local.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "analysis/batch_csv_row.h"
#include "analysis/check_debug_outputs.h"
#include "analysis/check_run.h"
#include "analysis/check_summary.h"
#include "analysis/display_copies.h"
#include "analysis/flight_phases.h"
#include "analysis/geojson_report.h"
#include "analysis/landing_zone_labels.h"
#include "analysis/path_markers.h"
#include "analysis/path_profile_name.h"
#include "analysis/result_message.h"
#include "navigation/airspace_load.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/task_geometry.h"
#include "state/display_hooks.h"
#include "support/elapsed.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/altitude.h"
#include "terrain/geogra.h"
#include "terrain/ground_height.h"
#include "terrain/landing_zone_builder.h"
#include "terrain/landing_zones.h"
#include "terrain/progress.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

using quenthaler_mod::ppsec;
using quenthaler_mod::ppsec_dg;

// dc00 is the larger side of the task box divided by this; for a 60000 m box it is 10000 m.
constexpr float resort_share = 6.0f;       // re-sort after a move of a sixth of the task box
// ncomp is 5 % of xcomp, rounded and at least 1: 900 moments give a report every 45.
constexpr float progress_share = 0.05f;    // a progress report every 5 % of the moments
// ndegmax is nb_lnd plus span x 1.2 / dt_wri; a 3600 s flight with dt_wri 30 gives nb_lnd + 144.
constexpr float path_room_factor = 1.2f;   // path records per path interval of the flight
// The fixed room used when paths are not recorded.
constexpr int paths_without_recording = 100;

// Reset at the start of every check_local and filled only when a check runs to its end.
check_outcome outcome;

void warn(const char* fr, const char* en, int status) {
  int st = status;
  // The French text is used when cmndta001.qfr is set, the English one otherwise.
  error_message_qzk(st, loca_c.msg_tit, cmndta001.qfr ? fr : en, false);
}

// The flight name: the file name without its flight-file extension.
std::string flight_name(const std::string& infile) {
  // Cuts at the rightmost of the four extensions found anywhere in the name, not only at its end:
  // "a.ftr.igc" gives "a.ftr", "x.igc_2" gives "x", and a name with none stays whole.
  const std::string tfnam = extract_name(infile);
  std::size_t cut = std::string::npos;
  for (const char* ext : {".ftr", ".FTR", ".igc", ".IGC"}) {
    const std::size_t p = tfnam.rfind(ext);
    if (p != std::string::npos && (cut == std::string::npos || p > cut)) cut = p;
  }
  return cut == std::string::npos ? tfnam : tfnam.substr(0, cut);
}

void release_path_records() {
  using namespace quenthaler_mod;
  ppsec_dg.release();
  deg_typ.clear();
  deg_prm.clear();
  deg_len.clear();
  deg_pos.clear();
  deg_nam.clear();
}

// Only bad_alloc and length_error are turned into a logged "Allocate <name> failed" and false; any
// other exception passes through.
template <class Fill>
bool allocated(const char* name, Fill&& fill) {
  try {
    fill();
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  log_message_f(std::string("Allocate ") + name + " failed");
  return false;
}

bool allocate_path_records(int n) {
  using namespace quenthaler_mod;
  // The && chain stops at the first failure. Arrays filled before it stay allocated until
  // memory_problem releases them.
  return allocated("deg_nam", [&] { deg_nam.assign(n, std::string(deg_name_length, ' ')); }) &&
         allocated("deg_pos", [&] { deg_pos.assign(n, deg_points{}); }) &&
         allocated("deg_len", [&] { deg_len.assign(n, 0); }) &&
         allocated("deg_prm", [&] { deg_prm.assign(n, deg_params{}); }) &&
         allocated("deg_typ", [&] { deg_typ.assign(n, 0); });
}

void memory_problem(check_run& r) {
  // Releases the work arrays and path records together, so that a failed allocation holds no
  // partial memory.
  warn("Probl\xE8me d'allocation m\xE9moire", "Memory allocation problem", s_error);
  r.w.release();
  release_path_records();
}

// Path interval and check interval of at least 1: a zero would record a
// path at every moment and divide the path capacity by zero.
void hold_intervals(int& ngra, float& dt_chk) {
  // For example, a path interval of 0 and a check interval of 0.5 s become 1 and 1.0 s, and one
  // warning is logged.
  if (ngra >= 1 && dt_chk >= 1.0f) return;
  log_message_f("{W}Check interval " + std::to_string(dt_chk) + " s and path interval " + std::to_string(ngra) +
                " held to at least 1");
  ngra = std::max(ngra, 1);
  dt_chk = std::max(dt_chk, 1.0f);
}

void read_settings(check_run& r) {
  // ntot never exceeds the fixes held in ppsec; a non-positive fcalc becomes 1.
  r.ntot = std::min(loca02.ntot, ppsec.fixes());
  r.fcalc = loca00.fcalc > 0.0f ? loca00.fcalc : 1.0f;
  r.sfty_f = loca00.sfty_f;
  r.sfty_g = loca00.sfty_g;
  r.sfty_h = loca00.sfty_h;
  r.vfmax = loca00.vfmax;
  r.dt_as = loca00.dt_as;
  r.qtez = quenth00.qtez;
  r.qcalcdeg = quenth00.qcalcdeg;
  r.qcheckas = as0003.qcheckas;
  r.qbatch = quenth02.qbatch;
  r.qdir_fin = quenth00.qdir_fin;
  r.qnav = quenth00.qnav;
  r.qdbg_0 = quendbg00.qdbg_l_0;
  r.qdbg_1 = quendbg00.qdbg_l_1;
  r.qwrsum = quenth00.qwrsum;
  r.gs = current_glide_settings();
}

bool prepare_arrays(check_run& r) {
  loca02.nvar = 4;
  int ngra = loca00.ngra;
  float dt_chk = loca00.dt_chk;
  std::printf("ngra, dt_chk %d %f\n", ngra, dt_chk);
  hold_intervals(ngra, dt_chk);
  r.dt_chk = dt_chk;
  // The time between recorded paths; ngra 10 and dt_chk 3 s give 30 s.
  r.dt_wri = static_cast<float>(ngra) * dt_chk;
  const int nb_lnd = std::clamp(lz0000.nb_lnd, 0, max_landing_zones);
  const double span = ppsec(0, r.ntot) - ppsec(0, 1);
  // The clamp keeps the path count within int range, and a negative span gives none beyond nb_lnd.
  r.ndegmax = quenth00.qcalcdeg
                  ? nb_lnd + static_cast<int>(std::clamp(span * path_room_factor / r.dt_wri, 0.0, 1.0e8))
                  : nb_lnd + paths_without_recording;
  // Sorting is switched on only when the option is set and this product reaches 1e9: 1000 paths x
  // 500 zones x 3000 m of zmax + zmoy gives 1.5e9, so it sorts.
  const double fsort = static_cast<double>(r.ndegmax) * nb_lnd * (trn001.zmax + trn001.zmoy);
  quenth00.qsort = quenth00.qopt_sort && fsort >= 1.0e9;
  r.qsort = quenth00.qsort;
  std::printf("airspace %d %d\n", as0003.qshowas ? 1 : 0, as0003.qcheckas ? 1 : 0);
  // Airspace is loaded only when a file is named and airspace is shown or checked.
  if (!as000c.aspfile.empty() && (as0003.qshowas || as0003.qcheckas)) {
    std::printf("load_airspace\n");
    load_airspace();
  }
  // Path records are needed both for computing paths and for the GeoJSON file.
  if ((quenth00.qcalcdeg || quenth00.qgeojson) && !allocate_path_records(r.ndegmax)) return false;
  // A non-empty return from allocate_check_work counts as failure.
  if (!allocate_check_work(r.w, {nb_lnd, r.ndegmax, r.ntot, loca00.nb_trj}).empty()) return false;
  // Check values from a previous run are cleared, but engine_running_value marks are kept.
  for (int j = 1; j <= r.ntot; ++j)
    if (ppsec(4, j) != engine_running_value) ppsec(4, j) = 0.0f;
  // When paths are computed, ppsec_dg gets 2.5 x ntot rows (1000 fixes give 2500), at least 2;
  // otherwise it gets 2. A false from allocate is thrown as bad_alloc so that it is logged like
  // the others.
  if (!allocated("ppsec_dg", [&] {
        if (!ppsec_dg.allocate(quenth00.qcalcdeg ? std::max(5 * r.ntot / 2, 2) : 2)) throw std::bad_alloc();
      }))
    return false;
  if (as0003.qcheckas) std::fill(airspace_mod.as_dt.begin(), airspace_mod.as_dt.end(), 0.0f);
  return true;
}

void find_phases(check_run& r) {
  // The clamps keep 1 <= n_rel <= n_circ <= ntot; n_fin is kept as start_end gives it.
  start_end(ppsec, altitude::zp, r.n_rel, r.n_circ, r.n_fin);
  r.n_rel = std::clamp(r.n_rel, 1, r.ntot);
  r.n_circ = std::clamp(r.n_circ, r.n_rel, r.ntot);
  if (r.qdbg_0) {
    std::printf("N_REL, N_CIRC %d %d\n", r.n_rel, r.n_circ);
    std::printf("F_Calc, VFMAX, VMIN %f %f %f\n", loca00.fcalc, loca00.vfmax, gggpol.vmin);
  }
}

void put_fix_position(check_run& r, int j) {
  float lat = unconverted_latitude, lon = 0.0f;
  // When xytolatlon returns 0, lat is set back to unconverted_latitude whatever the call wrote.
  if (xytolatlon(ppsec(1, j), ppsec(2, j), lat, lon) == 0) lat = unconverted_latitude;
  // The track arrays are indexed from 0 while fixes are numbered from 1.
  r.w.trk_pos[static_cast<std::size_t>(j - 1)] = {lat, lon, ppsec(3, j)};
  r.w.trk_col[static_cast<std::size_t>(j - 1)] = fix_not_checked;
}

void append_fix(check_run& r, int j) {
  // Appends time, x, y, altitude and check value of fix j to ppsec_dg and advances the row count
  // n_dg.
  append_dg_row(ppsec_dg, r.n_dg, {ppsec(0, j), ppsec(1, j), ppsec(2, j), ppsec(3, j), ppsec(4, j)});
}

bool long_enough(check_run& r) {
  const float t_rel = ppsec(0, r.n_rel);
  const float duration = std::fabs(ppsec(0, r.n_circ) - t_rel);
  // The stretch from release to circuit must last at least two path intervals: with dt_wri 30 s,
  // 59 s fails and 60 s passes.
  if (duration >= 2.0f * r.dt_wri) return true;
  const std::string text(trim_right(trim_left(to_hms(duration))));
  const std::string fr = "Dur\xE9" "e de vol (" + text + ") trop courte";
  const std::string en = "Flight duration (" + text + ") too short";
  warn(fr.c_str(), en.c_str(), s_warning);
  log_message_f(cmndta001.qfr ? fr : en);
  // With ntot at 0, a later check_local reports that no file is open until a track is loaded
  // again.
  loca02.ntot = 0;
  return false;
}

void start_state(check_run& r) {
  const float t_rel = ppsec(0, r.n_rel);
  // The moment counters and the last checked fix all start at the release fix.
  r.n_chk_0 = r.n_mid_0 = r.last_checked = r.n_rel;
  r.t_cur = t_rel;
  r.t_chk = t_rel - 0.01f * r.dt_chk; // the release fix is the first checked moment
  r.t_as = t_rel - 0.01f * r.dt_as;
  r.xc00 = r.yc00 = -1.0e6f;
  r.dc00 = std::max(trn001.xmax - trn001.xmin, trn001.ymax - trn001.ymin) / resort_share;
  r.t_mid_0 = r.t_wri = t_rel;
  if (r.ndeg_c != nullptr) *r.ndeg_c = 0;
  // The final ground height is the one under the last waypoint, its index capped by tp_count, and
  // it is taken only for at least 3 waypoints with qdir_fin set.
  if (rd_fpl_0.nb_wp >= 3 && r.qdir_fin) {
    const std::size_t last = static_cast<std::size_t>(std::min(rd_fpl_0.nb_wp - 1, tp_count - 1));
    r.z_fin = z_ground_p(rd_fpl_1.tpx[last], rd_fpl_1.tpy[last], altitude::zp);
  }
  // The number of check moments from release to circuit: 1800 s at dt_chk 2 s gives 900.
  r.xcomp = (ppsec(0, r.n_circ) - t_rel) / r.dt_chk;
  r.ncomp = std::max(1, static_cast<int>(std::lround(progress_share * r.xcomp)));
}

// The last moment marks up to the end of its span (the circuit at the
// latest); only the fixes past it lie after the check.
int last_marked(const check_run& r) { return std::max(r.last_checked, r.n_mid_0); }

void finish_track(check_run& r) {
  std::printf("end track loop\nqcheckAS_trj %d\n", as0003.qcheckas_trj ? 1 : 0);
  // Fixes past the last marked moment get after_check_value and a track position.
  for (int j = last_marked(r) + 1; j <= r.ntot; ++j) {
    ppsec(4, j) = after_check_value;
    put_fix_position(r, j);
  }
  std::printf("%f en dessous de %f mini= %f\n", r.fig.dt_flat, r.sfty_f, r.fig.dhg_min);
  // Path rows are appended from the fix after the last checked one, which can come before the last
  // marked fix.
  if (r.qcalcdeg)
    for (int j = r.last_checked + 1; j <= r.ntot; ++j) append_fix(r, j);
}

void airspace_times(check_run& r) {
  if (!as0003.qcheckas) return;
  // The count is bounded by both nb_zon and the size of as_dt; a zone without a name prints as an
  // empty text, and zones with no time inside are skipped.
  const int zones = std::min<int>(as0001.nb_zon, static_cast<int>(airspace_mod.as_dt.size()));
  for (int k = 0; k < zones; ++k) {
    const float t = airspace_mod.as_dt[static_cast<std::size_t>(k)];
    if (t <= 0.0f) continue;
    const std::string name =
        static_cast<std::size_t>(k) < airspace_mod.as_nm.size() ? airspace_mod.as_nm[static_cast<std::size_t>(k)] : "";
    std::printf("%s %s\n", to_hms(t).c_str(), escape_controls(name).c_str());
  }
  std::printf("%s total\n", to_hms(r.fig.as_dt_tot).c_str());
}

std::string geojson_name() {
  const std::string& dbg = quenth01.dbgfile;
  // Drops the last "_LOCAL" and everything after it: "run_LOCAL.dbg" gives "run.geojson", and
  // "run.dbg" without it gives "run.dbg.geojson".
  const std::size_t p = dbg.rfind("_LOCAL");
  return (p == std::string::npos ? dbg : dbg.substr(0, p)) + ".geojson";
}

void display_copies(check_run& r, int nrcmp, int& ntrj_c, std::span<float> trj_c) {
  std::printf("LDMAX, LDEGMAX %d %d\nN_DEG, NDEGMAX %d %d\n", r.ldmax, ldegmax, r.n_deg, r.ndegmax);
  if (r.qdbg_0) write_debug_track_csv(r.tna, r.ntot);
  std::printf("ntot %d %f %f %f %f\n", r.ntot, ppsec(0, 1), ppsec(0, r.ntot), ppsec(1, 1), ppsec(1, r.ntot));
  // In batch mode nothing is copied for display.
  if (r.qbatch) return;
  copy_c(ppsec, r.ntot, r.w.assec, loca02.npt_mx, ntrj_c, trj_c);
  std::printf("NTRJ_C, NDEG_C %d %d\n", ntrj_c, r.ndeg_c ? *r.ndeg_c : 0);
  for (int i = 0; i < ntrj_c; ++i) {
    // trj_c holds rows of trj_row_size values; value 1 of each row is x, which is mirrored in
    // place.
    float& x = trj_c[static_cast<std::size_t>(i) * trj_row_size + 1];
    x = mirror_x(x);
  }
  std::printf("X_SCN_MX %f\nNRCMP %d\n", trn001.x_scn_mx, nrcmp);
  if (nrcmp == 0) def_wp_n();
  if (ntrj_c > 0)
    std::printf("ntot %d %f %f %f %f\n", r.ntot, trj_c[0], trj_c[static_cast<std::size_t>(ntrj_c - 1) * trj_row_size],
                trj_c[1], trj_c[static_cast<std::size_t>(ntrj_c - 1) * trj_row_size + 1]);
}

void report_result(check_run& r) {
  check_report_values& f = r.fig;
  f.dt_fly = ppsec(0, r.n_circ) - ppsec(0, r.n_rel);
  // The mean is 0 when there was no time without a landing zone, which avoids a division by zero.
  f.dh_noloc_moy = f.dt_noloc > 0.0f ? r.dh_noloc / f.dt_noloc : 0.0f;
  loca00.dt_noloc = f.dt_noloc;
  loca00.dt_fly = f.dt_fly;
  std::printf("dt_noloc, dt_fly %f %f %d %f %f\n", f.dt_noloc, f.dt_fly, r.ntot, f.dh_noloc_moy, f.dh_noloc_max);
  const std::string infile(trim_right(loca_c.infile));
  std::printf("INFILE   %s %zu\nINFILE_C %s %zu\n", escape_controls(infile).c_str(), infile.size(),
              escape_controls(infile).c_str(), infile.size() + 1);
  const std::string inname = extract_name(infile);
  // Batch runs add a CSV row; the result message is given in both modes.
  if (r.qbatch) write_csv_row(f, inname);
  report_result_message(f, inname);
}

void keep_outcome(const check_run& r) {
  outcome.n_rel = r.n_rel;
  outcome.n_circ = r.n_circ;
  outcome.n_fin = r.n_fin;
  outcome.last_checked = r.last_checked;
  // Taken before end_run releases r.w, whose colours and airspace data are copied here.
  outcome.last_marked = last_marked(r);
  outcome.n_deg = r.n_deg;
  outcome.ndegmax = r.ndegmax;
  outcome.ldmax = r.ldmax;
  outcome.figures = r.fig;
  outcome.trk_col = r.w.trk_col;
  outcome.assec = r.w.assec;
}

} // namespace

const check_outcome& last_check_outcome() { return outcome; }

// Returns 1 after a complete check and 0 when no track is loaded, an allocation fails or the
// flight is too short. The window corners are set only when nrcmp >= 1 and the terrain has
// changed.
int check_local(int nrcmp, int& ntrj_c, std::span<float> trj_c, int& ndeg_c, std::span<float> deg_c, float& xw1,
                float& xw2, float& yw1, float& yw2) {
  const float t_start = elapsed_time();
  // The landing-zone hit flags and the outcome are cleared first, so a run that stops early leaves
  // no values from an earlier run.
  quenthaler_mod::qapt_hit.fill(false);
  std::printf("ENTER check_local : qcalcdeg %d %d %d\n", quenth00.qcalcdeg ? 1 : 0, ntrj_c, ndeg_c);
  outcome = check_outcome{};
  if (loca02.ntot <= 0 || !ppsec.exists()) {
    warn("Pas de fichier ouvert", "No file open", s_warning);
    return 0;
  }
  // The summary is opened before any early return, which is why each of those returns calls
  // abandon_summary.
  if (quenth00.qwrsum) open_summary();
  if (nrcmp >= 1 && quenth00.qfc_chg) {
    std::printf("CALL GEOGRA\n");
    geogra();
    quenth00.qfc_chg = false;
    // x is mirrored for display, as the track copies are.
    xw1 = mirror_x(trn001.xmin_r);
    xw2 = mirror_x(trn001.xmax_r);
    yw1 = trn001.ymin_r;
    yw2 = trn001.ymax_r;
    std::printf("WRK RCT %f %f %f %f\n", xw1, xw2, yw1, yw2);
  }
  if (nrcmp >= 1) get_lz(true);

  check_run r;
  read_settings(r);
  r.ndeg_c = &ndeg_c;
  r.deg_c = deg_c;
  r.ndeg_mx = loca02.ndeg_mx;
  r.tna = flight_name(std::string(trim_right(loca_c.infile)));
  std::printf("%s\n", escape_controls(r.tna).c_str());
  if (r.qdbg_0) open_debug_file(quenth01.dbgfile);
  if (r.qdbg_1) std::printf("START ALLOC\n");
  // Path records from a previous run are released before the new sizes are allocated.
  release_path_records();
  // The exits after this point close the debug file only when it was opened.
  const auto end_run = [&] {
    r.w.release();
    if (r.qdbg_0) close_debug_file();
  };
  if (!prepare_arrays(r)) {
    memory_problem(r);
    abandon_summary();
    end_run();
    return 0;
  }

  find_phases(r);
  // Fixes before release are marked, added to the path rows when paths are computed, and given
  // positions before the length test, so they are set even for a rejected flight.
  for (int j = 1; j < r.n_rel; ++j) {
    ppsec(4, j) = before_release_value;
    if (r.qcalcdeg) append_fix(r, j);
    put_fix_position(r, j);
  }
  if (!long_enough(r)) {
    abandon_summary();
    end_run();
    return 0;
  }
  start_state(r);
  if (!r.qbatch) hand_zones_to_display();
  if (!r.qbatch) prg_bar(-1);
  if (r.qdbg_0) {
    // The path profiles of the moments go there.
    std::string error;
    if (!make_tracks_folder(".", error)) std::printf("%s\n", escape_controls(error).c_str());
  }

  run_fix_loop(r);

  finish_track(r);
  airspace_times(r);
  if (r.qwrsum && as0003.qcheckas) write_summary_airspace(r.fig.as_dt_tot);
  // Without path computation no path rows are reported.
  loca02.ntot_dg = r.qcalcdeg ? r.n_dg : 0;
  std::printf("ntot, ntot_dg %d %d\n", r.ntot, loca02.ntot_dg);
  if (quenth00.qgeojson) {
    // The zone entries are added to the path records before the GeoJSON file is written from them.
    append_zone_entries(r);
    using namespace quenthaler_mod;
    write_geojson(geojson_name(), r.tna, r.w.trk_pos, r.w.trk_col, r.n_deg, deg_len, deg_typ, deg_pos, deg_nam);
  }
  display_copies(r, nrcmp, ntrj_c, trj_c);
  report_result(r);
  keep_outcome(r);

  end_run();
  std::printf("NDEGMAX %d nb_lnd %d Z %f %f F_sort %d %d\n", r.ndegmax, lz0000.nb_lnd, trn001.zmoy, trn001.zmax,
              quenth00.qopt_sort ? 1 : 0, r.qsort ? 1 : 0);
  std::printf("CHECK_LOCAL %s\n", to_hms(elapsed_time() - t_start).c_str());
  return 1;
}
