/*
 * Turns the waypoint and airspace entries of the settings that are web addresses into local paths
 * and fetches those files. settle_web_files does the waypoint list first, then the airspace file.
 * Each address is stored in quenth01 (cupurl, aspurl) before its entry is overwritten with the
 * local path, so the address survives for the next save. The local name is the address's last path
 * segment. It is refused when it names a file of the program or lacks the expected extension, and
 * the entry is then left empty after a warning. Every download goes through the replaceable
 * fetcher pointer.
 */
#include "settings/web_files.h"

#include "airspace/airspace_records.h"
#include "settings/settings_read_context.h"
#include "settings/settings_records.h"
#include "settings/settings_values.h"
#include "support/files.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/webfile.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace {

// The default fetcher: hands every argument unchanged to update_webfile.
void download(std::string_view url, std::string_view folder, std::string_view cmt,
              std::string_view locfile, bool ask) {
  update_webfile(url, folder, cmt, locfile, ask);
}

// Starts as download and is changed only through set_web_file_fetcher.
fetch_web_file_fn fetcher = download;

// Only name's characters are lowered, so suffix must be given in lower case: ("MAP.CUP", ".cup")
// is true, but ("map.cup", ".CUP") is false.
bool ends_with_blind(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - suffix.size() + i])) != suffix[i])
      return false;
  return true;
}

// Whole-name equality that ignores case, with the same lower-case rule for b.
bool same_blind(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ends_with_blind(a, b);
}

// Files of the program itself, which a shared configuration must never get
// replaced by a download: the programs, their data files, fonts and the
// settings file.
bool is_program_file(std::string_view name) {
  static constexpr std::string_view own[] = {
      "brelvin", "brelvin.exe", "brelvin_setup", "brelvin_setup.exe", "brelvin.ini",
      "brelvin_default.ini", "polars_data.txt", "brelvin_setup_form.frm", "brelvin_setup_form_fr.frm",
      "silhouette.txt", "altcol.txt", "brelvin_icon.png"};
  for (std::string_view n : own)
    if (same_blind(name, n)) return true;
  // Any font file, by its extension, also counts as a file of the program.
  return ends_with_blind(name, ".ttf") || ends_with_blind(name, ".otf");
}

// Why a download to this local name is refused; empty when it is not.
std::string refusal(std::string_view name, bool waypoints) {
  const bool fr = cmndta001.qfr;
  // Tested before the extension, so a program file name is refused for that reason even when its
  // extension fits.
  if (is_program_file(name))
    return std::string(name) + (fr ? " est un fichier du programme" : " is a file of the program");
  if (waypoints && !ends_with_blind(name, ".cup"))
    return fr ? "Le nom d'un fichier de points doit finir par .cup"
              : "A waypoint file name must end in .cup";
  if (!waypoints && !ends_with_blind(name, ".txt") && !ends_with_blind(name, ".air") &&
      !ends_with_blind(name, ".openair"))
    return fr ? "Le nom d'un fichier d'espace a\xE9rien doit finir par .txt, .air ou .openair"
              : "An airspace file name must end in .txt, .air or .openair";
  return {};
}

// A local name the download may use; an empty name after saying why not.
std::string checked_local_name(const std::string& url, const std::string& cmt, bool waypoints) {
  const std::string name = web_file_local_name(url);
  // An address with no usable last segment gives an empty name without a warning; the callers
  // print their own "no local file name" line.
  if (name.empty()) return name;
  const std::string why = refusal(name, waypoints);
  if (why.empty()) return name;
  int status = s_warning;
  // The warning shows the file's description, the address and the reason; the entry then gets no
  // download.
  error_message_qzk(status, cmndta000.app_name,
                    cmt + " : " + keep_slashes(url) +
                        (cmndta001.qfr ? "/Pas de t\xE9l\xE9" "chargement : " : "/Not downloaded: ") + why,
                    cmndta001.qline);
  return {};
}

// Each waypoint file given as an address is fetched into the program folder
// under its local name; the address is kept for the next save.
void settle_cup_files() {
  const std::string cmt = cmndta001.qfr ? "Fichier .CUP" : ".CUP file";
  // Waypoint entries are 1-based, up to nbcup.
  for (int i = 1; i <= loca00.nbcup; ++i) {
    std::string& entry = quenth01.cupfile[i];
    if (starts_with_http(entry)) {
      quenth01.cupurl[i] = entry;
      const std::string name = checked_local_name(entry, cmt, true);
      entry = name.empty() ? std::string() : cmndta000.app_path + name;
      if (name.empty()) std::printf("CUP: no local file name in %s\n", escape_controls(quenth01.cupurl[i]).c_str());
      else
        fetcher(quenth01.cupurl[i], cmndta000.app_path, cmt, name, quenth00.qupdconf);
    }
    // Printed for every entry, whether it was an address or a plain path.
    std::printf("CUP: %s %s\n", escape_controls(entry).c_str(), escape_controls(quenth01.cupurl[i]).c_str());
  }
}

void settle_airspace_file() {
  std::string& file = as000c.aspfile;
  // A plain path clears any stored address, so a later save keeps the path itself.
  if (!starts_with_http(file)) {
    if (!file.empty()) locate_file(file, false);
    quenth01.aspurl.clear();
  } else {
    quenth01.aspurl = file;
    const std::string cmt = cmndta001.qfr ? "Espace a\xE9rien" : "Airspace";
    const std::string name = checked_local_name(file, cmt, false);
    // Airspace downloads go to the Airspace subfolder of the program folder, and check_dir is
    // called on it before the fetch.
    const std::string folder = cmndta000.app_path + airspace_download_folder + "/";
    file = name.empty() ? std::string() : folder + name;
    if (name.empty()) {
      std::printf("ASP: no local file name in %s\n", escape_controls(quenth01.aspurl).c_str());
    } else {
      check_dir(folder);
      fetcher(quenth01.aspurl, folder, cmt, name, quenth00.qupdconf);
    }
  }
  std::printf("ASP: %s %s\n", escape_controls(file).c_str(), escape_controls(quenth01.aspurl).c_str());
}

} // namespace

// A null argument restores download, so fetcher is never null when called.
void set_web_file_fetcher(fetch_web_file_fn f) { fetcher = f ? f : download; }

std::string web_file_local_name(std::string_view url) {
  const std::size_t end = url.find_first_of("?#");
  if (end != std::string_view::npos) url = url.substr(0, end);
  const std::size_t slash = url.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("\\:") != std::string_view::npos)
    return {};
  return std::string(name);
}

void settle_web_files() {
  settle_cup_files();
  settle_airspace_file();
}
