/*
 * Carries out the settings commands: each one picks a file, either through a dialog or from the
 * program folder. It then writes or reads the settings records through wr_local_ini or
 * rd_local_ini, or it opens the manual. Messages go through error_message_qzk in the language
 * chosen by cmndta001.qfr, and each step is logged to standard output. After a read, the
 * landing-zone selection and then the display-side parameters are rebuilt from the records.
 */
#include "settings/conf_files.h"

#include "platform/proc/spawn.h"
#include "settings/param_list.h"
#include "settings/settings_file.h"
#include "settings/settings_records.h"
#include "settings/upd_prm.h"
#include "state/display_globals.h"
#include "support/file_dialogs.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"
#include "terrain/landing_zones.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr std::string_view ini_suffix = ".ini";

std::string program_name() { return std::string(trim_right(cmndta000.app_name)); }

// "Brelvin.ini" for both programs: the program name without its "_Setup".
std::string default_settings_file() {
  std::string name = program_name();
  // The name is cut at the first "_Setup", so "Name_Setup" and "Name" share one settings file.
  const auto setup = name.find("_Setup");
  if (setup != std::string::npos) name.resize(setup);
  return std::string(trim_right(cmndta000.app_path)) + name + std::string(ini_suffix);
}

// A file in the program folder, absolute even when the folder is unknown.
std::string program_file(std::string_view rel) {
  std::string path = std::string(trim_right(cmndta000.app_path)) + std::string(rel);
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(path, ec);
  // If absolute() fails, the path built from app_path is returned as it is.
  return ec ? path : abs.string();
}

void show(int status, std::string_view text) {
  // A local copy, since error_message_qzk takes the status by reference.
  int st = status;
  error_message_qzk(st, loca_c.msg_tit, text, false);
}

// Every landing zone follows the use flag of its difficulty class.
void apply_landing_classes() {
  // The count is clamped to the array bounds; zones are numbered from 1.
  const int n = std::clamp(lz0000.nb_lnd, 0, max_landing_zones);
  for (int i = 1; i <= n; ++i) {
    airport& a = lz0000.apt[i];
    // A difficulty outside quse's range leaves the zone's selection unchanged.
    if (a.dif >= 0 && a.dif < static_cast<int>(lz0000.quse.size())) a.sel = lz0000.quse[a.dif];
  }
}

// The settings as the display side sees them, units included.
void hand_over_settings() {
  opt_array c_opt;
  // The parameter list is rebuilt from the records and pushed to the display side, and then the
  // unit choices are applied.
  param_list(c_opt);
  upd_prm(c_opt);
  set_units_c(units.nunit, NUnitAlt, NUnitDis, NUnitV, NUnitV_Z);
  DefineUnits();
}

} // namespace

void write_conf(int mode) {
  std::printf("write_conf %d\n", mode);
  std::string title = program_name();
  std::string file;
  if (mode == conf_ask_for_file) {
    title += cmndta001.qfr ? " : Fichier de configuration" : ": Configuration file";
    int len = 0;
    // A zero from the dialog means it was cancelled, and nothing is written.
    if (SaveFileName(file, title, cmndta000.app_path, "*.ini", "config files (*.ini)", len) == 0)
      return;
    file = std::string(trim_right(file));
    std::string folder, name;
    extract_path_name(file, folder, name);
    std::printf("write_conf %s %s\n", escape_controls(folder).c_str(), escape_controls(name).c_str());
    // The suffix is added only when missing, so "a.ini" stays and "a" becomes "a.ini".
    if (!file.ends_with(ini_suffix)) file += ini_suffix;
  } else {
    file = default_settings_file();
  }
  const int result = wr_local_ini(file);
  // Only settings_write_done brings a confirmation; other results are only logged.
  if (result == settings_write_done && !quendbg00.qdis_wrn) {
    int st = s_info;
    error_message_qzk(st, title, keep_slashes(file) + (cmndta001.qfr ? " enregistr\xE9" : " saved"), false);
  }
  std::printf("write_conf %s %d\n", escape_controls(file).c_str(), result);
}

void read_conf() {
  const std::string title =
      program_name() + (cmndta001.qfr ? " : Charger la configuration)" : ": Load configuration");
  std::string file;
  int len = 0;
  if (GetFileName(file, title, cmndta000.app_path, "*.ini", "Config. files (*.ini)", 0, len) == 0)
    return;
  file = std::string(trim_right(file));
  loca00.nbcup = 0; // the file's "CupFile" lines replace the list
  const int result = rd_local_ini(file);
  std::printf("read_conf %s %d\n", escape_controls(file).c_str(), result);
  // Any other result gives no message.
  if (result == settings_read_failed)
    show(s_error, keep_slashes(file) + ": Error reading, " + settings_read_failure());
  else if (result == settings_read_duplicates)
    show(s_error, keep_slashes(file) + ": Duplicate key definitions");
  apply_landing_classes();
  // What was read is in the records: the display follows them, as after the
  // settings program.
  hand_over_settings();
}

void display_manual() {
  const std::string manual = program_file(cmndta001.qfr ? "Manual/Brelvin_Manual_FR.pdf"
                                                        : "Manual/Brelvin_Manual_EN.pdf");
  std::printf("display_manual %s\n", escape_controls(manual).c_str());
  std::error_code ec;
  // A missing manual is reported before any viewer is started; ec keeps the check from throwing.
  if (!std::filesystem::is_regular_file(manual, ec)) {
    show(s_error, keep_slashes(manual) + (cmndta001.qfr ? " : fichier introuvable" : " : File not found"));
    return;
  }
  std::string error;
  // The error text from open_document is shown after the path.
  if (!platform::open_document(manual, &error))
    show(s_error, keep_slashes(manual) + " : " + keep_slashes(error));
}
