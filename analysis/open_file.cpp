/*
 * Opens a recorded flight in a loop that runs again only after an elevation download. open_file
 * resets the opening state and adopts a terrain made by an earlier download. It shows the file
 * dialog when no file is pending. Each pass drops the previous flight, checks the extension, reads
 * the fixes as IGC or flight track, finds the landscape's .apt file when the flight has a plan,
 * and calls geogra with the fix altitudes to load the terrain. When geogra asks for a download,
 * the data is fetched and adopted and the same file is opened again. Otherwise baselines, the
 * hand-off to the display and check_local follow, and the work rectangle is written back.
 */
#include "analysis/open_file.h"

#include "analysis/check_local.h"
#include "analysis/flight_fixes.h"
#include "analysis/flight_terrain.h"
#include "analysis/opening_hooks.h"
#include "analysis/opening_messages.h"
#include "analysis/clearance_path_records.h"
#include "analysis/opening_records.h"
#include "analysis/ground_baselines.h"
#include "support/file_stem.h"
#include "analysis/recorded_flight_records.h"
#include "platform/fs/host_path.h"
#include "settings/param_list.h"
#include "settings/settings_records.h"
#include "settings/upd_prm.h"
#include "simulator/far_off.h"
#include "simulator/flight_plan_records.h"
#include "state/display_hooks.h"
#include "state/reach_statistics.h"
#include "support/elapsed.h"
#include "support/files.h"
#include "support/log.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/altitude.h"
#include "terrain/geogra.h"
#include "terrain/landing_zones.h"
#include "terrain/progress.h"
#include "terrain/terrain_records.h"
#include "terrain/terrain_window.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// The width that fit_field pads or cuts infile and dbgfile to.
constexpr std::size_t path_len = 260;
// A download restarts the opening; each one was asked for, but a grid that
// still does not cover the flight must not keep a batch run going round.
constexpr int max_download_restarts = 3;

using quenthaler_mod::ppsec;

// Only a regular file counts. A directory, or an error while checking the host path, gives false;
// the error_code overload does not throw.
bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::host_path(path), ec);
}

// Batch runs have no progress bar.
void progress(int phase) {
  if (!quenth02.qbatch) prg_bar(phase);
}

// Matches these four spellings anywhere in the name. "x.dem.trn" counts as a grid, "x.Dem" does
// not.
bool grid_name(std::string_view name) {
  for (const char* ext : {".dem", ".DEM", ".asc", ".ASC"})
    if (name.find(ext) != std::string_view::npos) return true;
  return false;
}

// The previous flight goes before anything of the next one is read.
void drop_previous_flight() {
  // The height window goes first, then both fix arrays. The counts are zeroed so that the released
  // storage is never read as points.
  release_height_window();
  if (quendbg00.qdbg_l_0) std::printf("deallocate(ppsec)\ndeallocate(ppsec_dg)\n");
  ppsec.release();
  quenthaler_mod::ppsec_dg.release();
  loca02.ntot = 0;
  loca02.ntot_dg = 0;
}

// Sets cext (and ".ftr" on a name without extension); false when the file
// is no flight track or IGC file by its name.
bool flight_extension(std::string& infile) {
  // A name without a dot gets ".ftr", so "flight" becomes "flight.ftr" with cext "ftr". Any other
  // name keeps its extension in cext, which is then compared with the four allowed spellings.
  const std::string name(trim_right(infile));
  if (file_stem(name).size() == name.size()) { // no "." in the file name
    infile = fit_field(name + ".ftr", path_len);
    loca_c.cext = "ftr";
    return true;
  }
  loca_c.cext = fit_field(file_extension(name), 12);
  for (const char* ok : {"ftr", "FTR", "igc", "IGC"})
    if (loca_c.cext == ok) return true;
  return false;
}

void forget_igc_header() {
  // Each header line is filled with igc_hdr_len blanks rather than emptied, and the line count is
  // zeroed.
  loca00.nhdr = 0;
  for (std::string& line : loca_c.igc_hdr) line.assign(igc_hdr_len, ' ');
}

void close_start_statistics() {
  // The statistics file is closed and deleted only when it is open.
  if (!reach_statistics_open()) return;
  close_reach_statistics();
  delete_file(reach_statistics_file_name);
}

// The altitudes of the fixes, for a terrain generated over the whole landscape.
std::vector<float> fix_altitudes() {
  // Row 3 of the 1-based ppsec is the altitude of fix n. A zero or negative ntot gives an empty
  // vector; the max keeps reserve from getting a negative size.
  std::vector<float> z;
  z.reserve(static_cast<std::size_t>(std::max(loca02.ntot, 0)));
  for (int n = 1; n <= loca02.ntot; ++n) z.push_back(ppsec(3, n));
  return z;
}

void hand_map_to_display() {
  // Sets qdem, which open_file later returns as ndem. An elevation grid has no map. An IGC flight
  // without a Condor plan uses the chosen mapfile, and any other flight uses the BMP with the
  // terrain's stem. An empty map name stays empty instead of going through host_path.
  const std::string trn(trim_right(trn00c.trnfile));
  quenth00.qdem = grid_name(trn);
  std::string map;
  if (!quenth00.qdem) {
    if (quenth00.qigc && !quenth00.qigc_condor) map = std::string(trim_right(quenth01.mapfile));
    else map = std::string(file_stem(trn)) + ".bmp";
  }
  std::printf("Call UpdMap : %s\n", escape_controls(map).c_str());
  const trn001_t& t = trn001;
  UpdMap(map.empty() ? std::string() : platform::host_path(map), platform::host_path(trn), t.ni_scn, t.nj_scn,
         t.x_scn_mx, t.y_scn_mx);
}

} // namespace

int open_file(int& ntrj_c, std::span<float> trj_c, int& ndeg_c, std::span<float> deg_c, std::span<int> uza,
              int& nseldif, int& ndem, float& xw1, float& xw2, float& yw1, float& yw2) {
  // Only read_track_flight fills nrec; for an IGC flight it stays 0.
  int nrec = 0;
  quenth00.icnv = 1;
  quenth00.qlocal = true;
  quenth00.qrecal_done = false;
  // The capacities of the display's track and path rows are set again at every opening.
  loca02.npt_mx = opening_npt_mx;
  loca02.ndeg_mx = opening_ndeg_mx;

  // A terrain generated after a download becomes the current terrain and map: the new names
  // replace both the working and the _00 names. The generate flags are cleared so that this
  // happens once, and qgot_srtm is cleared in every case.
  if (quenth00.qgot_srtm && quenth02.qgentrn) {
    quenth02.qgenmap = false;
    quenth02.qgentrn = false;
    trn00c.trnfile = quenth01.new_trnfile;
    quenth01.trnf_00 = quenth01.new_trnfile;
    quenth01.mapfile = quenth01.new_mapfile;
    quenth01.mapf_00 = quenth01.new_mapfile;
  }
  quenth00.qgot_srtm = false;

  // gotfile 0 means no file is waiting, so the dialog is shown. Otherwise the name already in
  // infile is opened. ftrpath receives the chosen file's folder.
  if (quenth00.gotfile == 0.0f) {
    loca_c.infile.clear();
    loca_c.infile =
        ask_flight_file("Ouvrir un enregistrement de vol", "Open flight track", "*.ftr,*.igc", "IGC & FTR (Condor)");
    if (!trim_right(loca_c.infile).empty()) {
      std::string name;
      extract_path_name(trim_right(loca_c.infile), ftrpath, name);
    }
  }
  // A cancelled dialog ends the call before anything of the previous flight is dropped.
  if (trim_right(loca_c.infile).empty()) return 0;

  // Every return leaves the loop; only a completed download continues it, and the same infile is
  // opened again without a dialog.
  for (int restarts = 0;; ++restarts) {
    progress(-3);
    const float t0 = elapsed_time();
    // Clearing gotfile makes the next call show the dialog, unless gotfile is set again before
    // then.
    quenth00.gotfile = 0.0f;
    drop_previous_flight();

    // A wrong extension is reported, but the opening goes on. qigc is then false, so the file is
    // read as a flight track.
    if (!flight_extension(loca_c.infile)) {
      const std::string f = keep_slashes(trim_right(loca_c.infile));
      opening_message(s_error, f + " : not a Condor or IGC flight track",
                      f + " : pas un enregistrement de vol (Condor ou IGC)");
    }
    const std::string infile(trim_right(loca_c.infile));
    loca02.l_infile = static_cast<int>(infile.size());
    log_message_f("/----------------------------------------------------//" + keep_slashes(infile) + "/");
    quenth00.qigc = loca_c.cext == "igc" || loca_c.cext == "IGC";

    if (!exists(infile)) {
      opening_message(s_warning, keep_slashes(infile) + "/Flight recording cannot be found",
                      keep_slashes(infile) + "/Enregistrement de vol introuvable");
      return 0;
    }
    // A flight track has no header lines of its own: a later save must not
    // reuse those of an IGC file opened before it.
    if (!quenth00.qigc) forget_igc_header();
    const int read = quenth00.qigc ? read_igc_flight(infile) : read_track_flight(infile, nrec);
    if (read == 0 || check_flight_duration() == 0) return 0;

    const bool igc_without_plan = quenth00.qigc && !quenth00.qigc_condor;
    // An IGC flight without a Condor plan needs a waypoint file. When none is defined, the
    // window's hook is asked for one, and the opening continues either way.
    if (quenth00.qlocal && igc_without_plan && loca00.nbcup == 0) {
      opening_message(s_error, "No .cup file defined", "Pas de Fichier .cup defini");
      request_cup_file();
    }
    quenth01.dbgfile = fit_field(std::string(file_stem(infile)) + "_LOCAL.txt", path_len);

    // A flight without a plan has no .apt file. Otherwise it is lnd_path\L\L.apt for landscape L,
    // and if that file is missing the opening ends.
    if (igc_without_plan) {
      quenth01.aptfile.clear();
    } else {
      const std::string L(trim_right(rd_fpl_2.landscape));
      quenth01.aptfile = fit_field(std::string(trim_right(quenth01.lnd_path)) + "\\" + L + "\\" + L + ".apt", path_len);
      const std::string apt(trim_right(quenth01.aptfile));
      if (!exists(apt)) {
        std::printf("%s\naptfile cannot be found\n", escape_controls(apt).c_str());
        opening_message(s_warning, keep_slashes(apt) + "/File cannot be found", keep_slashes(apt) + "/Fichier introuvable");
        return 0;
      }
    }

    std::printf("call geogra\nINIT %s\n", to_hms(elapsed_time() - t0).c_str());
    progress(-2);
    const std::vector<float> altitudes = fix_altitudes();
    // geogra's result picks the branch: window_download asks for elevation data, terrain_loaded
    // goes on, and any other value ends the opening.
    const int is = geogra(altitudes);
    if (is == window_download) {
      // restarts counts the downloads already done. After three of them, a fourth request ends the
      // opening, so a grid that never covers the flight cannot keep a batch run looping.
      if (restarts >= max_download_restarts) {
        log_message_f("{W}Elevation download asked again for " + keep_slashes(infile) + ": opening ended");
        return 0;
      }
      progress(-5);
      if (download_elevation() == 0) return 0;
      adopt_download();
      continue; // the same file again, without a dialog
    }
    if (is != terrain_loaded) return 0;
    // A flight with a plan must lie within the loaded landscape's extent, x_scn_mx by y_scn_mx.
    // qfr selects the language of any report.
    if (!igc_without_plan && !plan_within_landscape(trn001.x_scn_mx, trn001.y_scn_mx, cmndta001.qfr, true)) return 0;

    std::printf("call baselines\n");
    baselines(ppsec, altitude::zp);
    std::printf("after baselines\n");
    hand_map_to_display();

    progress(-1);
    const float t_map = elapsed_time();
    std::printf("LOAD MAP %s\n", to_hms(elapsed_time() - t_map).c_str());
    progress(0);
    const float t_check = elapsed_time();
    std::printf("call check_local %d %d\n", ntrj_c, ndeg_c);
    // check_local fills the display track and path rows. A result of 0 or below ends the opening
    // before the statistics and the outputs are touched.
    const int checked = check_local(0, ntrj_c, trj_c, ndeg_c, deg_c, xw1, xw2, yw1, yw2);
    std::printf("return check_local %d\n", checked);
    const float t_done = elapsed_time();
    if (checked <= 0) return 0;

    close_start_statistics();
    // At most five entries of uza are written, each zone-use flag converted by log2int, even when
    // uza is shorter or longer.
    for (std::size_t i = 0; i < std::min<std::size_t>(uza.size(), 5); ++i) uza[i] = log2int(lz0000.quse[i]);
    if (!quenth00.qigc || quenth00.qigc_condor)
      std::printf("%6d fixes and %2d turn points read\n\n", nrec, rd_fpl_0.nb_wp);
    std::printf("FINISH %s\n", to_hms(elapsed_time() - t_done).c_str());
    std::printf("Computing time : %s - total : %s\n", std::string(trim_left(to_hms(t_done - t_check))).c_str(),
                std::string(trim_left(to_hms(elapsed_time() - t0))).c_str());

    nseldif = log2int(quenth00.qseldif);
    ndem = log2int(quenth00.qdem);
    // Parameters are listed and updated only in interactive runs.
    if (!quenth02.qbatch) {
      opt_array options{};
      param_list_2(options);
      upd_prm_2(options);
    }
    const trn001_t& t = trn001;
    // The X limits are mirrored against x_scn_mx. For example, x_scn_mx 100000, xmin_r 20000 and
    // xmax_r 80000 give xw1 80000 and xw2 20000, so xw1 >= xw2.
    xw1 = t.x_scn_mx - t.xmin_r;
    xw2 = t.x_scn_mx - t.xmax_r;
    yw1 = t.ymin_r;
    yw2 = t.ymax_r;
    std::printf("WRK RCT %f %f %f %f\n", xw1, xw2, yw1, yw2);
    return 1;
  }
}
