/*
 * Drives a batch run. qh_batch sets the batch switch and lets choose_report pick and open the CSV
 * report. It then fixes the column groups, writes the header and hands each flight to run_flight,
 * taking the flights from the command-line arguments or from the names the open dialog returns.
 * Last it writes the footer, clears the groups and closes the report. run_flight opens the flight
 * through open_file, whose check appends the flight's row; when the report's line count did not
 * grow, a refused row carrying the last recorded problem is written instead. Every line written is
 * also echoed to standard output with its status, 0 written and 1 not.
 */
#include "analysis/batch_analysis.h"

#include "analysis/batch_csv_row.h"
#include "analysis/batch_report_channel.h"
#include "analysis/open_file.h"
#include "platform/clock/clock.h"
#include "settings/settings_records.h"
#include "support/file_dialogs.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr std::size_t flight_name_length = 260;
constexpr std::size_t chosen_list_length = 32767;

// Header and footer lines are written whole: a header cut short would lose
// the names of columns that the rows carry.
void write_line(std::string_view text) {
  // Trailing blanks are dropped before writing; the console echo escapes control characters so
  // that a name cannot break the output line.
  const std::string line(trim_right(text));
  const bool written = write_batch_report_line(line);
  std::printf("CSV %d %s\n", written ? 0 : 1, escape_controls(line).c_str());
}

void footer() {
  const std::string sep = cmndta001.qfr ? ";" : ",";
  write_line("");
  write_line("Terrain file :" + sep + std::string(trim_right(trn00c.trnfile)));
  // nbcup is clamped to 0..max_cup_files so that a bad count cannot run past cupfile; the list is
  // read from index 1.
  const int cups = std::clamp(loca00.nbcup, 0, max_cup_files);
  for (int k = 1; k <= cups; ++k)
    write_line("CUP file :" + sep + std::string(trim_right(quenth01.cupfile[static_cast<std::size_t>(k)])));
}

// Asks for the report until one is open; false when none was chosen.
bool choose_report() {
  const bool fr = cmndta001.qfr;
  std::string proposed = batch_report_name();
  for (;;) {
    std::string file;
    int len = 0;
    file = proposed;
    // A zero return from the save dialog counts as a cancel, which ends the batch before any
    // header is written.
    if (SaveFileName(file, fr ? "Quenthaler : enregistrer le rapport" : "Quenthaler : save report", proposed, "*.csv",
                     "", len) == 0)
      return false;
    remove_trail_0(file);
    // A name that is blank after trimming also counts as no choice.
    if (trim_right(file).empty()) return false;
    std::string error;
    const bool opened = open_batch_report(file, error);
    std::printf("CSV %d %s\n", opened ? 0 : 1, escape_controls(file).c_str());
    if (opened) return true;
    int status = s_error;
    error_message_tit(status, "Quenthaler",
                      fr ? "Le fichier " + keep_slashes(file) + " ne peut pas \xEAtre ouvert"
                         : "File " + keep_slashes(file) + ": error opening",
                      cmndta001.qline);
    // The refused name becomes the next proposal, so the user can correct it instead of retyping
    // it.
    proposed = file;
  }
}

void run_flight(int number, const std::string& name) {
  const std::string stars(45, '*');
  std::printf("%s\n%d %s\n%s\n", stars.c_str(), number, escape_controls(name).c_str(), stars.c_str());
  // gotfile and infile are the shared state open_file reads the flight from.
  quenth00.gotfile = 1.0f;
  loca_c.infile = name;
  std::array<float, 2 * 7> trj{};
  std::array<float, 2 * 6> deg{};
  std::array<int, 10> uza{};
  int ntrj = 0, ndeg = 0, nseldif = 0, ndem = 0;
  float xw1 = 0, xw2 = 0, yw1 = 0, yw2 = 0;
  // The last problem is cleared so that a reason left by the previous flight cannot end up in this
  // flight's refused row.
  forget_last_problem();
  const int rows_before = batch_report_lines();
  open_file(ntrj, trj, ndeg, deg, uza, nseldif, ndem, xw1, xw2, yw1, yw2);
  // A flight the opening or the check refused still gets its row, saying why:
  // else the report reads as if it had never been given.
  if (batch_report_lines() == rows_before) write_line(refused_row_text(extract_name(name), last_problem()));
}

// Flights chosen in the open dialog until it is cancelled.
void flights_from_dialog(int& nfil) {
  const bool fr = cmndta001.qfr;
  std::string list;
  int len = 0;
  if (GetFileName(list, fr ? "Quenthaler : Ouvrir un ou plusieurs enregistrement(s) de vol"
                           : "Quenthaler : Open flight track(s)",
                  "", "*.ftr,*.igc", "", 1, len) == 0)
    return;
  if (list.size() > chosen_list_length) list.resize(chosen_list_length);
  std::printf("batch list %zu characters\n", list.size());
  std::size_t start = 0;
  while (start < list.size()) {
    // The chosen names come back as one text separated by '|': "a.igc|b.ftr" gives flights 1 and
    // 2.
    std::size_t bar = list.find('|', start);
    if (bar == std::string::npos) bar = list.size();
    std::string name = list.substr(start, bar - start);
    start = bar + 1;
    remove_trail_0(name);
    if (name.size() > flight_name_length) name.resize(flight_name_length);
    // The first blank name ends the list, so entries after it are not run.
    if (trim_right(name).empty()) break;
    // nfil is 0 in this branch, so on return it holds the number of flights run.
    ++nfil;
    run_flight(nfil, name);
  }
}

} // namespace

std::string batch_report_name() {
  const platform::WallTime t = platform::wall_now();
  // I4.4 and I2.2 pad with zeros, giving the prefix followed by year, month, day, hour, minute and
  // second, so that report names sort by start time.
  return fmt_text("('QuenthalerReport_',I4.4,5('_',I2.2),A)", {t.year, t.month, t.day, t.hour, t.minute, t.second,
                                                              ".csv"});
}

void qh_batch(int& nfil, int na_fil, std::span<const std::string> args) {
  const bool was_batch = quenth02.qbatch;
  // The previous value is kept and restored on every return path, so the batch leaves the switch
  // as it found it.
  quenth02.qbatch = true;
  if (!choose_report()) {
    quenth02.qbatch = was_batch;
    return;
  }
  // The columns are fixed here for the whole report: a flight that switches
  // a check on or off must not shift the columns of its row.
  const csv_groups groups = csv_groups_in_force();
  set_batch_csv_groups(groups);
  write_line(csv_header_text(groups));
  if (nfil > 0) {
    for (int i = 1; i <= nfil; ++i) {
      // Flight i is argument na_fil + i - 1, computed in long long so that the sum cannot overflow
      // int; a missing argument is logged and skipped, and i still numbers the next flight.
      const long long at = static_cast<long long>(na_fil) + i - 1;
      if (at < 0 || at >= static_cast<long long>(args.size())) {
        log_message_f("Batch: no command-line argument " + std::to_string(at) + " for flight " + std::to_string(i));
        continue;
      }
      run_flight(i, args[static_cast<std::size_t>(at)]);
    }
  } else {
    flights_from_dialog(nfil);
  }
  footer();
  // The groups are cleared before closing, so rows built outside a batch go back to the settings
  // in force.
  clear_batch_csv_groups();
  std::string error;
  const bool closed = close_batch_report(error);
  std::printf("CSV CLOSE %d %s\n", closed ? 0 : 1, escape_controls(error).c_str());
  if (!closed) {
    int status = s_error;
    // A failed close is reported even in a batch, because the rows then never reach the report's
    // name.
    error_message_tit(status, "Quenthaler", "Batch report: " + keep_slashes(error), cmndta001.qline);
  }
  quenth02.qbatch = was_batch;
}
