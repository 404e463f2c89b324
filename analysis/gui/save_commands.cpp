/*
 * Carries the File menu's two save commands from a file dialog to a writer. write_mod_igc proposes
 * a name from the opened flight. When the clearance paths are shown (qshodeg) it writes ppsec_dg
 * with ntot_dg fixes, else ppsec with ntot, as flat rows to write_igc with the kept header lines.
 * write_airspace stores the chosen name in as000c, sets qwriteas and runs the airspace reader
 * again; the zones it reads go into scratch buffers that are then dropped.
 */
#include "analysis/gui/save_commands.h"

#include "airspace/airspace_reader.h"
#include "airspace/airspace_records.h"
#include "analysis/clearance_path_records.h"
#include "analysis/igc_writer.h"
#include "analysis/save_names.h"
#include "navigation/gui/display_start.h"
#include "navigation/task_progress_records.h"
#include "platform/dlg/dlg.h"
#include "settings/settings_records.h"
#include "support/file_dialogs.h"
#include "support/file_stem.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int review_zones = 5000, review_points = 50000;
constexpr int igc_rows = 4; // time, x, y, altitude, value

// Fixes 1..n of a history, rows 0..4 each, one after the other.
std::vector<float> flat_rows(const fix_history& h, int n) {
  std::vector<float> rows;
  const int fixes = std::clamp(n, 0, h.fixes());
  rows.reserve(static_cast<std::size_t>(fixes) * (igc_rows + 1));
  for (int j = 1; j <= fixes; ++j)
    for (int r = 0; r <= igc_rows; ++r) rows.push_back(h(r, j));
  return rows;
}

std::string ask_for_name(std::string_view title, std::string_view proposed, std::string_view filter,
                         std::string_view description) {
  std::string chosen;
  int len = 0;
  SaveFileName(chosen, title, proposed, filter, description, len);
  // Both callers take an empty result, after trimming, as a cancelled dialog and write nothing.
  remove_trail_0(chosen);
  return std::string(trim_right(chosen));
}

void write_error_box(const std::string& file) {
  const std::string text = cmndta001.qfr ? "Le fichier IGC n'a pas pu \xEAtre \xE9" "crit :\n" + keep_slashes(file)
                                         : "The IGC file could not be written:\n" + keep_slashes(file);
  const auto reply = platform::dlg::message_box(AppName, text, platform::dlg::Buttons::ok, platform::dlg::Icon::error);
  log_message_f("{E}" + text + (reply.by_default ? " (" + reply.note + ")" : std::string()));
}

} // namespace

void write_mod_igc() {
  const bool with_paths = quenth00.qshodeg;
  const std::string proposed = checked_igc_name(loca_c.infile, with_paths);
  const std::string title = std::string(trim_right(cmndta000.app_name)) +
                            (cmndta001.qfr ? " : Enregistrer le fichier IGC modifi\xE9" : ": Save modified IGC file");
  std::printf("%s\n", escape_controls(proposed).c_str());
  const std::string file = ask_for_name(title, proposed, "*.igc", "IGC files (*.igc)");
  std::printf("%s\n", escape_controls(file).c_str());
  if (file.empty()) return;
  const fix_history& track = with_paths ? quenthaler_mod::ppsec_dg : quenthaler_mod::ppsec;
  // The count written is the one recorded for the chosen history, held to the fixes it actually
  // holds.
  const int n = std::min(with_paths ? loca02.ntot_dg : loca02.ntot, track.fixes());
  const std::vector<float> rows = flat_rows(track, n);
  // The header count is held to 0..igc_hdr_lines so it never exceeds the kept header lines.
  const int nhdr = std::clamp(loca00.nhdr, 0, igc_hdr_lines);
  // A false return from write_igc gives the error box naming the target.
  if (!write_igc(file, rows, igc_rows, 1, n, quenth00.icnv, nhdr, loca_c.igc_hdr)) write_error_box(file);
}

void write_airspace() {
  const std::string aspfile(trim_right(as000c.aspfile));
  as000c.new_aspfile = new_airspace_name(aspfile);
  const std::string title = cmndta001.qfr ? "Vexil : Nouveau fichier d'espace a\xE9rien" : "Vexil: New airspace file";
  const std::string chosen = ask_for_name(title, as000c.new_aspfile, "*.air,*.txt", "");
  if (chosen.empty()) return;
  as000c.new_aspfile = chosen;
  std::printf("%s\n", escape_controls(chosen).c_str());
  // A duplicates file not yet named is named after the chosen file's stem with _DUP.txt appended.
  if (trim_right(as000c.asp_d_file).empty()) as000c.asp_d_file = std::string(file_stem(chosen)) + "_DUP.txt";
  as0003.qwriteas = true;
  // sp, sb, zon and pp are scratch space for the reader; their contents are dropped on return, zon
  // and pp freed by their unique_ptr.
  int sp[20][5] = {}, sb[20][3] = {};
  const auto zon = std::make_unique<int[][3]>(review_zones);
  const auto pp = std::make_unique<float[][2]>(review_points);
  int nbzon = 0;
  const bool status = read_airspace(duplicate_review, sp, sb, nbzon, std::span<int[3]>(zon.get(), review_zones),
                                    std::span<float[2]>(pp.get(), review_points));
  std::printf("write_airspace %d %d %d\n", status ? 1 : 0, nbzon, as0001.nb_zon);
}
