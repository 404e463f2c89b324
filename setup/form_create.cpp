/*
 * Builds the settings form window from the form records. load_form registers the titles,
 * separators, inputs, list contents, radio groups and buttons, in that order. frm_create_form then
 * opens the window, and frm_do_form runs it. A drop-down list takes its lines from a file named in
 * its label after "|file:", from the simulator's installed landscapes when the label is
 * "Landscape", or else from the lines held in the records. The records are 1-based while the
 * window calls take 0-based indices, hence the -1 on the indices passed.
 */
#include "setup/form_create.h"

#include "setup/form_items.h"
#include "setup/form_records.h"
#include "setup/form_window.h"
#include "setup/form_window_link.h"
#include "setup/form_window_store.h"
#include "platform/fs/host_path.h"
#include "simulator/condor_install.h"
#include "simulator/landscapes.h"
#include "support/bounded_line.h"
#include "support/language.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

namespace {

// The text after this marker in an input's label names the file whose lines fill that list.
constexpr std::string_view file_marker = "|file:";
constexpr std::size_t list_line_len = 64;

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(s.size(), n))); }

std::string label_part(const std::string& label) {
  const std::size_t at = label.find(file_marker);
  return at == std::string::npos ? label : label.substr(0, at);
}

void file_list(int i, int l) {
  std::string& label = frmc01.inpt_txt[i];
  // Called only when the marker is present, so find cannot return npos here.
  const std::string name(trim_right(label.substr(label.find(file_marker) + file_marker.size())));
  std::ifstream in(platform::host_path(name), std::ios::binary);
  int k = 0;
  std::string line;
  // Reads at most max_lis lines, each cut to list_line_len. The record keeps each line with
  // trailing blanks trimmed, and the window gets it trimmed on both sides. A file that cannot be
  // opened leaves ddl_nbli as it was.
  while (in && k < max_lis && read_bounded_line(in, line, list_line_len)) {
    ++k;
    frmc01.ddl_txt[l][k] = cut(trim_right(line), maxlex);
    frmi01.ddl_nbli[l] = k;
    add_ddl(l - 1, k, k - 1, cut(trim_right(trim_left(line)), maxlex));
  }
  // Removes the marker and file name from the label, after add_inpt has already been given only
  // the label part.
  label = label_part(label);
}

void landscape_list(int l) {
  if (setup_form::check_condor_install(std::string(32, ' ')) == 0) {
    // No installation: this list stays empty, the rest of the form is registered.
    const std::string msg = frm999.qfr ? "*** Aucune installation de Condor (2 ou 3) trouv\xE9" "e ***"
                                       : "*** No Condor installation found (2 or 3) ***";
    int st = s_error;
    error_message_tit(st, loca_c.msg_tit, msg, cmndta001.qline);
    log_message_f(msg);
    return;
  }
  get_active_condor_version();
  // win_lnd caps how many landscapes are listed.
  const std::vector<std::string> names = installed_landscapes(inst00.cndrinstpath, win_lnd);
  const int n = static_cast<int>(names.size());
  frmi01.ddl_nbli[l] = n;
  for (int k = 0; k < n; ++k) add_lnd(l - 1, k + 1, k, names[static_cast<std::size_t>(k)]);
}

void register_lists() {
  for (int i = 1; i <= frm000.nb_inpt; ++i) {
    const int l = frmi01.inpt_ddl[i];
    // Skips inputs that are not drop-downs or whose list number lies outside 1..max_ddl.
    if (frmi01.inpt_typ[i] != typ_ddl || l < 1 || l > max_ddl) continue;
    if (frmc01.inpt_txt[i].find(file_marker) != std::string::npos) {
      file_list(i, l);
    } else if (frmc01.inpt_txt[i] == "Landscape") {
      landscape_list(l);
    } else {
      // Lists held in the records are also capped at max_lis lines.
      const int n = std::min(frmi01.ddl_nbli[l], max_lis);
      for (int k = 1; k <= n; ++k) add_ddl(l - 1, n, k - 1, cut(trim_right(frmc01.ddl_txt[l][k]), maxlex));
    }
  }
}

} // namespace

std::vector<std::string> installed_landscapes(std::string_view inst_folder, int max) {
  std::string folder(trim_right(inst_folder));
  // Strips a trailing backslash so the path gets one separator: "C:\Sim\" becomes
  // "C:\Sim\Landscapes".
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  folder += "\\Landscapes";
  int n = 0;
  // Entries are read from index 1, so the vectors hold max + 1 slots.
  std::vector<std::string> defs(static_cast<std::size_t>(max) + 1), defl(defs.size());
  list_landscape_folders(folder, n, defs, defl);
  std::vector<std::string> names;
  for (int k = 1; k <= n; ++k) {
    const std::string& trn = defs[static_cast<std::size_t>(k)]; // folder\name\name.trn
    const std::size_t slash = trn.find_last_of('\\');
    // Keeps the text between the last backslash and the last four characters: "...\Alps\Alps.trn"
    // gives "Alps".
    names.push_back(trn.substr(slash + 1, trn.size() - slash - 1 - 4));
  }
  return names;
}

void load_form() {
  // The window store is set before any add_ call.
  set_form_window_store(&form_window_of_store());
  for (int t = 1; t <= frm000.nb_titl; ++t)
    add_subt(frm000.nb_titl, t - 1, cut(frmc01.titl_txt[t], win_label_len), frmi01.titl_pos[t]);
  std::vector<std::array<int, 4>> separators;
  for (int s = 1; s <= frm000.nb_sepa && s <= max_sepa; ++s) separators.push_back(frmi01.sepa_pos[s]);
  add_sepa(frm000.nb_sepa, separators);
  for (int i = 1; i <= frm000.nb_inpt; ++i) {
    const int typ = frmi01.inpt_typ[i];
    // A drop-down's value is its list position made 0-based; any other input passes its stored
    // integer.
    const int ival = typ == typ_ddl ? held_list_position(i, frmi03.inpt_ival[i]) - 1 : frmi03.inpt_ival[i];
    // The whole value text: a long path cut here would be written back cut.
    add_inpt(frm000.nb_inpt, i - 1, cut(label_part(frmc01.inpt_txt[i]), win_label_len),
             cut(frmi02.inpt_cval[i], win_value_len), frmi01.inpt_pos[i], ival, frmi03.inpt_rval[i],
             frmi01.inpt_siz[i], typ, frmi01.inpt_arr[i], frmi01.inpt_act[i], frmi01.inpt_dep[i],
             frmi01.inpt_ddl[i] - 1, cut(frmi02.inpt_ext[i], win_filter_len));
  }
  register_lists();
  std::array<int, win_rdio> counts{};
  std::array<std::array<int, win_rdio>, win_rdio> members{};
  for (int s = 1; s <= max_rdio; ++s) {
    counts[s - 1] = frmt01.tick_rdio_count[s];
    for (int m = 1; m <= max_rdio; ++m) members[s - 1][m - 1] = frmt01.tick_rdio[s][m];
  }
  add_rdio(frm000.nb_rdio, counts, members);
  for (int b = 1; b <= frm000.nb_butt; ++b)
    add_butt(frm000.nb_butt, b - 1, frmc01.butt_txt[b], frmi01.butt_pos[b], frmi01.butt_siz[b], frmi01.butt_typ[b]);
}

int frm_create_form() {
  // The language is read anew each time the form is created.
  frm999.qfr = IsLanguageFrench() != 0;
  // A form with no inputs opens no window and returns 0; frm_do_form then does nothing.
  if (frm000.nb_inpt == 0) return 0;
  if (frm999.qdebug) std::printf("Font: %s %d\n", escape_controls(frmc00.f_name).c_str(), frm000.f_size);
  set_opt(frm999.iact, frm000.f_size, frm999.qdebug ? 1 : 0);
  load_form();
  // The font name is cut to 127 characters.
  frm999.window_id = frm_start_graphics(cut(trim_right(frmc00.f_name), 127), trim_right(frmc00.wintit));
  if (frm999.qdebug) std::printf("frm_create_form : window_id %d\n", frm999.window_id);
  return frm999.window_id;
}

int frm_do_form() {
  // Returns 0 without running when no window was opened.
  if (frm999.window_id == 0) return 0;
  return frm_do_graphics();
}
