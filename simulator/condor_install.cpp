/*
 * Finds the simulator's installs of versions 2 and 3 and their user and pilot folders, and keeps
 * everything in the global inst00. detect_installs drives the work. For each version,
 * get_condor_inst_dir reads InstallDir from the registry and the major version from the install's
 * log. detect adds the executable check, and fill_user_folders derives the pilot and user folders
 * through get_condor_2_path. set_active copies one version's folders into the cndr fields, and
 * get_active_condor_version chooses between two installs by file times. Folder texts are cut to
 * fixed lengths on the way.
 */
#include "simulator/condor_install.h"

#include "platform/fs/host_path.h"
#include "support/bounded_line.h"
#include "support/file_dialogs.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/registry.h"
#include "support/text.h"
#include "support/versioned_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

inst00_t inst00;

namespace {

constexpr int version_log_lines = 6;       // the version line must come within these
constexpr std::size_t log_line_len = 132;
constexpr std::size_t work_path_len = 512;
constexpr std::size_t pilot_name_len = 40;
constexpr int env_value_size = 511; // an environment value that does not fit counts as undefined
// Registry key whose Personal value holds the user's Documents folder, possibly in the form
// %NAME%\rest.
constexpr const char* shell_folders_key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\";

// A string value of the current user's hive: non-zero when the key does not
// open; a missing value leaves `value` as it was and gives 0.
int read_user_reg(std::string_view key, std::string_view name, std::string& value) {
  int len = 0;
  return RdUsrReg(key, name, value, len);
}

// Cuts to at most len bytes; shorter texts pass unchanged.
std::string cut(std::string s, std::size_t len) {
  if (s.size() > len) s.resize(len);
  return s;
}

std::string trimmed(std::string_view s) { return std::string(trim_right(s)); }

// An error from exists is absorbed in ec and counts as absent.
bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(platform::host_path(path), ec);
}

// The major version the log names: "Condor version:" starting one of its
// first lines, followed by a whole number.
int logged_major_version(const std::string& log_name) {
  std::ifstream in(platform::host_path(log_name), std::ios::binary);
  // A log that does not open gives version 0, so the install is not counted.
  if (!in) return 0;
  std::string line;
  // The loop also ends as soon as read_bounded_line fails, each line being read to at most 132
  // characters.
  for (int n = 0; n < version_log_lines && read_bounded_line(in, line, log_line_len); ++n) {
    if (!line.starts_with("Condor version:")) continue;
    int number = 0;
    // The number after the 15-character prefix is read free-form; a failed read gives 0, and 3040
    // gives major 3 by integer division.
    if (read_free(std::string_view(line).substr(15), number) != 0) return 0;
    return number / 1000;
  }
  return 0;
}

const char* install_key(int version) {
  // Any version other than 1 or 2 gets the version-3 key.
  return version == 1 ? "SOFTWARE\\Condor\\" : version == 2 ? "SOFTWARE\\Condor2\\" : "SOFTWARE\\Condor3\\";
}

// Expands a Documents folder of the form %NAME%\rest. False (after the error
// box) when NAME is not defined; other forms stay as they are.
bool expand_documents(std::string& docs) {
  const std::size_t pct = docs.find('%');
  const std::size_t bsl = docs.find('\\');
  // Only a % before the first backslash marks the form; e.g. %USERPROFILE%\Documents takes the
  // name between the % and the backslash.
  if (pct == std::string::npos || bsl == std::string::npos || pct > bsl) return true;
  std::string name = docs.substr(pct + 1, bsl - pct - 1);
  // Dropping the closing % turns %USERPROFILE% into USERPROFILE; a lone % or %% leaves the folder
  // unexpanded.
  if (!name.empty() && name.back() == '%') name.pop_back();
  if (name.empty()) return true;
  std::string value;
  const int n = MyGetEnv(name, value, env_value_size);
  // 0 means undefined and a length at the limit means cut off; both stop with an error box.
  if (n == 0 || n >= env_value_size) {
    int st = s_error;
    error_message_tit(st, "get_condor_user_path", "Error getting environment variable/" + name, cmndta001.qline);
    return false;
  }
  // The value replaces everything before the first backslash, which is kept:
  // %USERPROFILE%\Documents becomes the value followed by \Documents.
  docs = value + docs.substr(bsl);
  return true;
}

// Any version other than 2 takes version 3's folders, while cndrvers keeps the number given.
void set_active(int version) {
  inst00_t& i = inst00;
  i.cndrvers = version;
  i.cndrpilpath = version == 2 ? i.pilpath2 : i.pilpath3;
  i.cndrrootpath = version == 2 ? i.rootpath2 : i.rootpath3;
  i.cndrinstpath = version == 2 ? i.instpath2 : i.instpath3;
}

// Whether a version is installed: its log names it and Condor.exe exists.
bool detect(int version, std::string& instpath, bool silent) {
  // get_condor_inst_dir fills instpath once the registry answers, so instpath can hold a folder
  // even when detection fails.
  if (get_condor_inst_dir(version, instpath, silent) != version) return false;
  return file_exists(trimmed(instpath) + "\\Condor.exe");
}

void fill_user_folders(int version, std::string_view msgpltfldr, std::string& pilpath, std::string& rootpath) {
  const std::string& inst = version == 2 ? inst00.instpath2 : inst00.instpath3;
  log_message_f("Condor " + std::to_string(version) + " install path: " + keep_slashes(trim_right(inst)));
  // get_condor_user_path reads "3" on the way in as version 3, and any other text, here empty, as
  // version 2.
  const std::string marker = version == 3 ? "3" : "";
  pilpath = marker;
  // Each field is seeded with the marker because get_condor_user_path replaces its argument with
  // the folder it finds; on failure the marker stays in the field.
  get_condor_2_path(msgpltfldr, false, true, pilpath);
  rootpath = marker;
  get_condor_2_path(msgpltfldr, false, false, rootpath);
}

int detect_installs(std::string_view msgpltfldr, bool silent, bool keep_active_when_none) {
  inst00_t& i = inst00;
  i.qc2 = detect(2, i.instpath2, silent);
  i.qc3 = detect(3, i.instpath3, silent);
  if (i.qc2) fill_user_folders(2, msgpltfldr, i.pilpath2, i.rootpath2);
  if (i.qc3) fill_user_folders(3, msgpltfldr, i.pilpath3, i.rootpath3);
  if (i.qc3 || i.qc2) {
    // Version 3 wins when both are found.
    set_active(i.qc3 ? 3 : 2);
    return i.cndrvers;
  }
  // With keep_active_when_none, the active version and its folders survive a run that detects
  // nothing.
  if (!keep_active_when_none) {
    i.cndrvers = 0;
    i.cndrpilpath.clear();
    i.cndrrootpath.clear();
    i.cndrinstpath.clear();
  }
  return 0;
}

} // namespace

int get_condor_inst_dir(int nc, std::string& path, bool silent) {
  // -2 and -3 reuse a known install folder without reading the registry or the log, and report the
  // version unchecked.
  if (nc == -2 && !trim_right(inst00.instpath2).empty()) {
    path = inst00.instpath2;
    return 2;
  }
  if (nc == -3 && !trim_right(inst00.instpath3).empty()) {
    path = inst00.instpath3;
    return 3;
  }
  const int version = std::abs(nc);
  if (version < 1 || version > 3) {
    std::printf("%d\n", nc);
    log_message_f("{F}get_condor_inst_dir : incorrect Condor version");
  }
  std::string value;
  // A non-zero status means the key did not open: the path is cleared and, unless silent, an
  // information box tells the user.
  const int st = read_user_reg(install_key(version), "InstallDir", value);
  if (st != 0) {
    std::printf("get_condor_inst_dir %d\n", st);
    path.clear();
    if (!silent) {
      int info = s_info;
      error_message(info, "*** Condor" + std::to_string(version) + " installation not detected on this computer ***",
                    cmndta001.qline);
    }
    return 0;
  }
  path = cut(value, inst_path_len);
  // A key without its value names no folder: nothing is installed there.
  if (trim_right(path).empty()) return 0;
  const std::string log_name = cut(trimmed(path) + "\\Logs\\Logfile.txt", inst_path_len);
  // The result is the version the log names, not the one asked for; detect compares the two.
  const int major = logged_major_version(log_name);
  if (cmndta001.qdebug0)
    std::printf("%s\n%s\n%d\n", escape_controls(path).c_str(), escape_controls(log_name).c_str(), major);
  return major;
}

int check_condor_install(std::string_view msgpltfldr) {
  // Boxes for missing versions appear only in debug mode, and the active set is cleared when
  // nothing is found.
  return detect_installs(msgpltfldr, !cmndta001.qdebug0, false);
}

int setup_form::check_condor_install(std::string_view msgpltfldr) {
  // Always shows the boxes and keeps the active version when nothing is found.
  return detect_installs(msgpltfldr, false, true);
}

void get_active_condor_version() {
  inst00_t& i = inst00;
  // Detection runs first when neither version is known yet.
  if (!i.qc2 && !i.qc3) check_condor_install(" ");
  int version;
  if (i.qc3 && i.qc2) {
    // The newest of the four files wins; a tie goes to the earlier one.
    const long long times[] = {modified_date(trimmed(i.pilpath3) + "\\FlightPlan.fpl"),
                               modified_date(trimmed(i.pilpath2) + "\\FlightPlan.fpl"),
                               modified_date(trimmed(i.instpath3) + "\\Logs\\Logfile.txt"),
                               modified_date(trimmed(i.instpath2) + "\\Logs\\Logfile.txt")};
    const int owner[] = {3, 2, 3, 2};
    // Starting from 0 means a file with a time of 0 or less never wins; when all four lack a time,
    // winner stays 0 and version 2 is chosen.
    long long best = 0;
    int winner = 0;
    for (int k = 0; k < 4; ++k)
      if (times[k] > best) {
        best = times[k];
        winner = owner[k];
      }
    version = winner == 3 ? 3 : 2;
  } else if (i.qc3 || i.qc2) {
    version = i.qc3 ? 3 : 2;
  } else {
    version = i.cndrvers; // nothing detected: the version stays, its folders are copied
    set_active(version == 2 ? 2 : 3);
    // set_active stored 2 or 3; the earlier number, 0 when nothing was active, is put back.
    i.cndrvers = version;
    return;
  }
  set_active(version);
  if (cmndta001.qdebug0)
    std::printf("get_active_condor_version %d %s %s\n", i.cndrvers, escape_controls(i.cndrinstpath).c_str(),
                escape_controls(i.cndrpilpath).c_str());
}

int get_condor_user_path(std::string_view msgpltfldr, bool qconfirm, bool qpilot, bool qdocreg,
                         std::string& condoruserpath) {
  // With qdocreg off the text is a folder, so unless it is exactly "3", version 2's subfolder and
  // key names apply.
  const bool v3 = trim_right(condoruserpath) == "3";
  const std::string sub = v3 ? "Condor3" : "Condor";
  const std::string key_name = v3 ? "Condor3" : "Condor2";
  std::string docs;
  if (qdocreg) {
    // A Documents folder that cannot be read or expanded gives 0 with condoruserpath unchanged.
    if (read_user_reg(shell_folders_key, "Personal", docs) != 0) return 0;
    if (!expand_documents(docs)) return 0;
  } else {
    docs = condoruserpath;
  }
  docs = trimmed(docs);
  if (docs.empty()) return 0;
  std::string folder;
  std::string pilot;
  if (qpilot) {
    // LastPlayer names the last pilot under the version's key; e.g. Documents C:\Users\A\Documents
    // and pilot P1 give C:\Users\A\Documents\Condor3\Pilots\P1 for version 3.
    const int st = read_user_reg("SOFTWARE\\" + key_name + "\\", "LastPlayer", pilot);
    pilot = cut(trimmed(pilot), pilot_name_len);
    // An unreadable or empty last pilot leaves the Documents folder itself.
    folder = st == 0 && !pilot.empty() ? docs + "\\" + sub + "\\Pilots\\" + pilot : docs;
  } else {
    // The user folder keeps its trailing backslash; the pilot folder has none.
    folder = docs + "\\" + sub + "\\";
  }
  folder = cut(folder, work_path_len);
  if (qconfirm && qpilot) {
    const std::string title = folder.empty() ? trimmed(msgpltfldr) + " DOCUMENTS\\" + sub + "\\Pilots\\NAME"
                                             : trimmed(msgpltfldr) + " " + folder;
    int len = 0;
    std::string chosen;
    GetFolder(title, folder + "\\", len, chosen);
    // The chosen folder, cut to the length GetFolder reports, replaces the computed one; a length
    // of 0 or less leaves it empty.
    folder = chosen.substr(0, static_cast<std::size_t>(std::max(len, 0)));
  }
  // Assigned before the result is tested, so an empty choice leaves condoruserpath empty with
  // result 0.
  condoruserpath = cut(folder, inst_path_len);
  const int result = trim_right(condoruserpath).empty() ? 0 : 1;
  if (cmndta001.qdebug0)
    std::printf("player %s\nFinal Path : %s\nget_condor_user_path=%d\n", escape_controls(pilot).c_str(),
                escape_controls(condoruserpath).c_str(), result);
  return result;
}

std::string user_folder_start(const std::string& condor_user_path) {
  const std::string path(trim_right(condor_user_path));
  const auto at = path.rfind("\\Condor");
  return at == std::string::npos ? path : path.substr(0, at);
}

bool active_pilot_folder(bool qdocreg, const std::string& condor_user_path, std::string& folder) {
  // With qdocreg the text is only the version marker; otherwise it is the Documents folder taken
  // from the configured path, for get_condor_user_path to build on.
  std::string found = qdocreg ? (inst00.cndrvers == 3 ? "3" : "") : user_folder_start(condor_user_path);
  // No confirmation dialog is shown, and on failure folder keeps its value.
  if (get_condor_user_path("", false, true, qdocreg, found) == 0) return false;
  folder = found;
  return true;
}

int get_condor_2_path(std::string_view msgpltfldr, bool qconfirm, bool qpilot, std::string& condoruserpath) {
  return get_condor_user_path(msgpltfldr, qconfirm, qpilot, true, condoruserpath);
}
