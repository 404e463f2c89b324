/*
 * Handles the data-file commands: adding a .cup file to the stored list, choosing the airspace
 * file, and writing or reading a list of selected landing zones. Each command opens a file dialog
 * and returns quietly when it is cancelled. It then updates the records in quenth01, loca00,
 * as000c or lz0000. The dialogs start in the folder of the current file where one is stored, and
 * otherwise in the program folder, except that the first .cup starts with no folder.
 */
#include "settings/data_file_actions.h"

#include "airspace/airspace_records.h"
#include "platform/fs/file_replacement.h"
#include "platform/fs/host_path.h"
#include "settings/settings_records.h"
#include "support/file_dialogs.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/landing_list.h"
#include "terrain/landing_zones.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::string_view list_suffix = ".txt";

bool french() { return cmndta001.qfr; }

// The program name followed by the action, in the interface language.
std::string title(std::string_view fr, std::string_view en) {
  return std::string(trim_right(cmndta000.app_name)) + std::string(french() ? fr : en);
}

std::string folder_of(std::string_view path) {
  std::string folder, name;
  extract_path_name(trim_right(path), folder, name);
  return folder;
}

void warn(std::string_view tit, std::string_view text) {
  int st = s_warning;
  error_message_qzk(st, tit, text, false);
}

int stored_cup_count() { return std::clamp(loca00.nbcup, 0, max_cup_files); }

} // namespace

// For example, "zones" becomes "zones.txt", and "zones.txt" stays as it is.
std::string with_list_suffix(std::string_view name) {
  std::string out(name);
  if (!out.ends_with(list_suffix)) out += list_suffix;
  return out;
}

// Either name containing the other counts as a match, so a full path matches a shorter stored name
// inside it. An empty stored entry never matches.
bool cup_already_stored(std::string_view chosen, std::string_view stored) {
  const std::string_view s = trim_right(stored);
  if (s.empty()) return false;
  return chosen.find(s) != std::string_view::npos || s.find(chosen) != std::string_view::npos;
}

void add_cup() {
  const std::string tit = title(" : Ajouter un fichier .cup", ": Add a cup file");
  // Entries run from cupfile[1] to cupfile[n], so the new file goes to n + 1.
  const int n = stored_cup_count();
  if (n >= max_cup_files) {
    warn(tit, std::string(french() ? "Nombre maximum de fichiers .cup atteint ("
                                   : "Maximum number of .cup files reached (") +
                  std::to_string(max_cup_files) + ")");
    return;
  }
  // The dialog opens in the folder of the last stored file.
  const std::string start = n > 0 ? folder_of(quenth01.cupfile[n]) : std::string();
  std::string file;
  int len = 0;
  if (GetFileName(file, tit, start, "*.cup", "", 0, len) == 0) return;
  file = std::string(trim_right(file));
  // A duplicate ends the command with a warning and leaves the list unchanged.
  for (int k = 1; k <= n; ++k) {
    if (cup_already_stored(file, quenth01.cupfile[k])) {
      warn(tit, keep_slashes(file) + (french() ? " Fichier d\xE9j\xE0 enregistr\xE9" : "File already stored"));
      return;
    }
  }
  loca00.nbcup = n + 1;
  quenth01.cupfile[n + 1] = file;
  std::printf("add_cup %d %s\n", n + 1, escape_controls(file).c_str());
}

void change_asp() {
  const std::string tit = title(" : Espace a\xE9rien (.txt)", ": Airspace (.txt)");
  std::string file;
  int len = 0;
  if (GetFileName(file, tit, folder_of(as000c.aspfile), "*.txt,*.air", "", 0, len) == 0) return;
  as000c.aspfile = std::string(trim_right(file));
  std::printf("change_asp %s\n", escape_controls(as000c.aspfile).c_str());
}

void write_list() {
  const std::string tit = title(" : liste de ZA", ": LA list");
  std::string file;
  int len = 0;
  if (SaveFileName(file, tit, cmndta000.app_path, "*.txt", "", len) == 0) return;
  file = with_list_suffix(trim_right(file));

  std::string content;
  // Only selected zones are written, one trimmed name per line; with no selection the file is
  // written empty.
  const int n = std::clamp(lz0000.nb_lnd, 0, max_landing_zones);
  for (int i = 1; i <= n; ++i) {
    if (!lz0000.apt[i].sel) continue;
    content += trim_right(lz0000.apt[i].nam);
    content += '\n';
  }
  std::string error;
  // On failure, the warning carries the error text and the settings keep the previous list file.
  if (!platform::replace_file_content(platform::host_path(file), content, &error)) {
    warn(tit, keep_slashes(file) + (french() ? " : \xE9" "criture impossible (" : ": cannot be written (") +
                  keep_slashes(error) + ")");
    return;
  }
  // Only a written list is kept in the settings.
  quenth01.listfile = file;
  std::printf("write_list %s\n", escape_controls(file).c_str());
}

void read_za_list(int nfil, std::span<int> apt_s1, std::span<int, 5> uza) {
  bool apply = true;
  // nfil 1 asks for a file and stores the chosen one as the list file. Any other value rereads the
  // stored list file without a dialog and returns after the read.
  if (nfil == 1) {
    const std::string tit = title(" : Charger liste ZA", ": Load LA list");
    std::string file;
    int len = 0;
    apply = GetFileName(file, tit, cmndta000.app_path, "*.txt", "", 0, len) != 0;
    if (apply) quenth01.listfile = std::string(trim_right(file));
  }
  // A cancelled dialog or an empty list file name skips the read.
  if (apply && !trim_right(quenth01.listfile).empty()) read_za_list_file(quenth01.listfile);
  if (nfil != 1) return;
  // The five class flags and the zone selections are copied out as 0 or 1, with zone i + 1 going
  // into apt_s1[i]. The copy stops at the shorter of the span and the zone count.
  for (std::size_t c = 0; c < uza.size(); ++c) uza[c] = lz0000.quse[c] ? 1 : 0;
  const std::size_t n = std::min(apt_s1.size(), static_cast<std::size_t>(std::clamp(lz0000.nb_lnd, 0, max_landing_zones)));
  for (std::size_t i = 0; i < n; ++i) apt_s1[i] = lz0000.apt[i + 1].sel ? 1 : 0;
}
