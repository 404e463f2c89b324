/*
 * Loads a recorded flight into the fix history ppsec, either from an IGC file or from a flight
 * track. The IGC branch reads every fix into a temporary vector and copies it into ppsec. It then
 * takes a plan for tracker files, resolves the terrain while positions are still latitude and
 * longitude, fills the turnpoints and only then converts the fixes to landscape metres. The track
 * branch reads the header, landscape and records, then keeps one fix per whole second. Both leave
 * loca02.ntot set and the wind taken from the plan's first weather zone. check_flight_duration is
 * meant to run after either branch.
 */
#include "analysis/flight_fixes.h"

#include "analysis/flight_terrain.h"
#include "analysis/flight_track_channel.h"
#include "analysis/flight_track_fixes.h"
#include "analysis/flight_track_header.h"
#include "analysis/igc_reader.h"
#include "analysis/igc_records.h"
#include "analysis/opening_messages.h"
#include "analysis/opening_records.h"
#include "analysis/recorded_flight_records.h"
#include "platform/fs/host_path.h"
#include "settings/settings_records.h"
#include "settings/wind.h"
#include "simulator/flight_plan_reader.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "support/file_dialogs.h"
#include "support/log.h"
#include "support/program_folder.h"
#include "support/text.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

std::string ftrpath;
std::string fplfile;

namespace {

// Width that ask_flight_file fits the chosen name into.
constexpr std::size_t path_len = 260;
// Threshold used by check_flight_duration: shorter flights are refused.
constexpr int min_flight_seconds = 120;

using quenthaler_mod::ppsec;

// Writes the detail to the log, while the user gets only the generic bilingual error.
void memory_problem(const char* what) {
  log_message_f(what);
  opening_message(s_error, "Memory allocation problem", "Probl\xE8me d'allocation m\xE9moire");
}

void no_fix(const std::string& infile) {
  opening_message(s_error, keep_slashes(infile) + "/No fix could be read", keep_slashes(infile) + "/Aucun point lisible");
}

// Uses index 0 of the weather-zone tables, so only the first zone's wind is applied.
void set_plan_wind() { set_wind(rd_fpl_wz1.windspeed[0] * 3.6f, rd_fpl_wz1.winddir[0]); }

// A tracker's IGC file has no plan: one is asked for, or the last one taken
// in a batch run.
void read_tracker_plan() {
  // Trace of the previously chosen plan name and its trimmed length, printed before any dialog.
  std::printf("CondorTracker %zu %s\n", trim_right(fplfile).size(), escape_controls(fplfile).c_str());
  // A batch run reuses a non-blank plan name without asking; every other case opens the dialog and
  // overwrites fplfile.
  if (!(quenth02.qbatch && !trim_right(fplfile).empty())) {
    fplfile = ask_flight_file("Ouvrir un plan de vol", "Open flight plan", "*.fpl", "FPL file (Condor)");
  }
  const std::string plan(trim_right(fplfile));
  std::ifstream in(platform::host_path(plan), std::ios::binary);
  int lines = 0, status = 0;
  read_fpl_refusing(in, plan, true, quendbg00.qverb, cmndta001.qfr, lines, status);
  // Set after the plan is read so that igc_turnpoints copies turnpoints from this plan instead of
  // converting the IGC file's own.
  quenth00.qigc_condor = true;
  std::printf("landscape %s glider %s\n", escape_controls(rd_fpl_2.landscape).c_str(),
              escape_controls(ggg001.glider).c_str());
}

void igc_turnpoints() {
  // Clamping keeps a negative or oversized waypoint count from indexing past either table.
  const int nb = std::clamp(rd_fpl_0.nb_wp, 0, tp_count);
  // A tracker's file takes its turnpoints from its plan, also when the
  // plan's landscape is ignored or not installed.
  if (quenth00.qigc_condor || rdigc001.qcndrtrk) {
    for (int i = 0; i < nb; ++i) {
      rdigc001.wp_pp[1][i] = rd_fpl_1.tpx[i];
      rdigc001.wp_pp[2][i] = rd_fpl_1.tpy[i];
      rdigc001.wp_pp[3][i] = rd_fpl_1.tpz[i];
    }
    return;
  }
  // Here wp_pp rows 1 and 2 still hold latitude and longitude from the IGC file and are
  // overwritten in place. An entry at exactly 0,0 is not converted and stays at x = y = 0.
  for (int i = 0; i < nb; ++i) {
    float x = 0.0f, y = 0.0f;
    const float lat = rdigc001.wp_pp[1][i], lon = rdigc001.wp_pp[2][i];
    if (lat != 0.0f || lon != 0.0f) latlontoxy(lat, lon, x, y);
    rdigc001.wp_pp[1][i] = x;
    rdigc001.wp_pp[2][i] = y;
    rdigc001.wp_pp[3][i] = 0.0f;
    rd_fpl_1.tpx[i] = x;
    rd_fpl_1.tpy[i] = y;
    rd_fpl_1.tprad[i] = 3000;
    rd_fpl_1.tpsec[i] = 0;
    // Fixed default sectors: with nb = 4, indexes 1 and 3 get 180, indexes 0 and 2 get 90; every
    // point gets radius 3000.
    rd_fpl_1.tpang[i] = i == 1 || i == nb - 1 ? 180 : 90;
  }
}

// Positions to landscape metres, the box over the fixes on the way.
void convert_igc_fixes(int ntot) {
  // Must run before the loop, because the loop replaces rows 1 and 2 of each fix with metres.
  flight_box_latlon(ppsec, ntot);
  int failed = 0;
  for (int n = 1; n <= ntot; ++n) {
    const float lat = ppsec(1, n), lon = ppsec(2, n);
    float x = 0.0f, y = 0.0f;
    // Each conversion not returning 1 is counted, but its x and y are still stored.
    if (latlontoxy(lat, lon, x, y) != 1) ++failed;
    ppsec(1, n) = x;
    ppsec(2, n) = y;
    // Traces the first three fixes, the middle one and the last three: with ntot = 10 these are
    // fixes 1, 2, 3, 5, 8, 9 and 10.
    if (n <= 3 || n == ntot / 2 || n > ntot - 3) std::printf("CONVERT %f %f %f %f\n", lat, lon, x, y);
  }
  if (failed > 0) log_message_f("IGC fixes not converted: " + std::to_string(failed));
  std::printf("\n");
  // Prints the conversion of a fixed six-point latitude/longitude grid after the fixes.
  for (float lat : {44.0f, 45.0f, 46.0f})
    for (float lon : {5.0f, 6.0f}) {
      float x = 0.0f, y = 0.0f;
      latlontoxy(lat, lon, x, y);
      std::printf("%f %f %f %f\n", lat, lon, x, y);
    }
}

} // namespace

std::string ask_flight_file(std::string_view what_fr, std::string_view what_en, std::string_view filter,
                            std::string_view desc) {
  std::string chosen;
  int len = 0;
  GetFileName(chosen, std::string(trim_right(cmndta000.app_name)) + " : " +
                          std::string(cmndta001.qfr ? what_fr : what_en), ftrpath, filter, desc, 0, len);
  // The cleaned name is then fitted to path_len; a cancelled dialog yields a blank name.
  remove_trail_0(chosen);
  return fit_field(chosen, path_len);
}

int read_igc_flight(const std::string& infile) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(platform::host_path(infile), ec);
  // Fix count estimated from file size: a 35,000-byte file gives round(35000 × 1.1 / 35) = 1100. A
  // size that cannot be read gives 0.
  const double estimate = ec ? 0.0 : std::round(static_cast<double>(size) * 1.1 / 35.0);
  // Capped so the estimate fits an int.
  loca00.nb_trj = static_cast<int>(std::min(estimate, 2.0e9));
  loca02.nvar = 4;

  std::vector<float> fixes;
  int nrec = 0, nhdr = 0;
  try {
    // The reservation is capped and only speeds reading: if it fails, read_igc still grows the
    // vector as it reads.
    fixes.reserve(static_cast<std::size_t>(std::min(estimate, 5.0e7)) * igc_fix_rows);
  } catch (const std::bad_alloc&) {
  }
  read_igc(infile, false, quenth00.qforce_gps_a, fixes, loca_c.igc_hdr, nrec, nhdr);
  loca00.nhdr = nhdr;
  if (nrec < 1) {
    no_fix(infile);
    return 0;
  }
  // ppsec is sized to the fixes actually read, not to the estimate.
  if (!ppsec.allocate(nrec)) {
    memory_problem("Allocate ppsec failed");
    return 0;
  }
  // ppsec columns are 1-based, so fix n sits in column n.
  for (int n = 1; n <= nrec; ++n)
    for (int row = 0; row < igc_fix_rows; ++row) ppsec(row, n) = igc_fix_at(fixes, row, n);
  // Releases the temporary copy once ppsec holds the fixes.
  fixes = {};
  loca02.ntot = nrec;

  quenth00.qigc_condor = rdigc001.qcndr;
  std::printf("read_igc %d %d\n", log2int(rdigc001.qcndr), log2int(rdigc001.qcndrtrk));
  if (rdigc001.qcndrtrk) read_tracker_plan();

  // Runs before convert_igc_fixes, while rows 1 and 2 still hold latitude and longitude.
  if (igc_terrain(ppsec, loca02.ntot) == 0) return 0;
  igc_turnpoints();
  rd_ftr_2.nwp = rd_fpl_0.nb_wp;
  convert_igc_fixes(loca02.ntot);
  set_plan_wind();
  return 1;
}

int read_track_flight(const std::string& infile, int& nrec) {
  nrec = 0;
  int npts = 0;
  // npts from the header sizes the record buffer; zero or negative ends the opening.
  read_ftr_hdr(infile, npts);
  if (npts <= 0) return 0;
  if (!flight_track_landscape()) {
    ftr_unit(u_ftr)->close();
    return 0;
  }
  set_plan_wind();
  rdigc001.qgps_alt = true;

  std::vector<float> pp5;
  try {
    pp5.assign(static_cast<std::size_t>(npts) * pp5_rows, 0.0f);
  } catch (const std::bad_alloc&) {
    read_ftr_trl();
    memory_problem("Allocate pp5 failed");
    return 0;
  }
  // Plans up to version 3039 use the older record layout.
  if (rd_fpl_0.fpl_vers <= 3039) read_ftr_fixes(pp5, nrec, npts, false);
  else read_ftr_fixes_304(pp5, nrec, npts, false);
  read_ftr_trl();
  const std::span<const float> fx(pp5);
  // Start of recording in hours, from the first record's time in seconds.
  if (nrec > 0) rd_ftr_2.start_rec = pp5_at(fx, 1, 1) / 3600.0f;

  if (!flight_track_terrain()) return 0;
  if (nrec < 1) {
    no_fix(infile);
    return 0;
  }
  // The history is sized by the latest time: a record in the middle may lie
  // after the last one.
  const auto second = [&](int n) { return static_cast<long long>(std::trunc(pp5_at(fx, 1, n))); };
  // Example: records at 100.2, 100.7, 101.1 and 103.9 s give ndeb 100, nfin 103, span 4 and nb_trj
  // 14.
  const long long ndeb = second(1);
  long long nfin = ndeb;
  for (int n = 1; n <= nrec; ++n) nfin = std::max(nfin, second(n));
  const long long span = nfin - ndeb + 1;
  loca02.nvar = 4;
  loca00.nb_trj = static_cast<int>(span + 10);
  if (!ppsec.allocate(loca00.nb_trj)) {
    memory_problem("Allocate ppsec failed");
    return 0;
  }
  long long last = 0;
  int nn = 0;
  for (int n = 1; n <= nrec; ++n) {
    const long long t = second(n);
    // Continuing the example: truncated times 100, 100, 101, 103 keep 100, 101 and 103, so nn = 3.
    // Skipped seconds are not filled, and records going back in time are dropped.
    if (n != 1 && t <= last) continue; // the first record of each second wins
    ++nn;
    last = t;
    ppsec(0, nn) = static_cast<float>(t);
    // Track rows 2..5 become ppsec rows 1..4.
    for (int row = 1; row <= 4; ++row) ppsec(row, nn) = pp5_at(fx, row + 1, n);
  }
  loca02.ntot = static_cast<int>(std::min<long long>(span, nn));

  const int nb = std::clamp(rd_fpl_0.nb_wp, 0, tp_count);
  for (int i = 0; i < nb; ++i) {
    rdigc001.wp_pp[1][i] = rd_fpl_1.tpx[i];
    rdigc001.wp_pp[2][i] = rd_fpl_1.tpy[i];
    rdigc001.wp_pp[3][i] = rd_fpl_1.tpz[i];
  }
  rd_ftr_2.nwp = rd_fpl_0.nb_wp;
  // The box is computed in metres here, since track positions are already landscape coordinates.
  flight_box_xy(ppsec, loca02.ntot);
  return 1;
}

int check_flight_duration() {
  const int ntot = loca02.ntot;
  // The duration runs from the first to the last fix: a 90 s recording is refused with the text of
  // 90 s, and ntot becomes 0.
  const float d = ntot >= 1 ? ppsec(0, ntot) - ppsec(0, 1) : 0.0f;
  std::printf("DT = %f\n", d);
  if (d >= static_cast<float>(min_flight_seconds)) return 1;
  const std::string t(trim_left(trim_right(to_hms(std::fabs(d)))));
  opening_message(s_warning, "Flight duration (" + t + ") too short", "Dur\xE9" "e de vol (" + t + ") trop courte");
  loca02.ntot = 0;
  return 0;
}
