/*
 * Finds the program folder from the running executable's path and splits path texts on either
 * separator. GetExePath and get_inst_path both start from platform::own_executable.
 * inst_path_from_exe cuts the folder through extract_path_name, and settle_program_folder stores
 * it in cmndta000.app_path before settle_log_folder runs.
 */
#include "support/program_folder.h"

#include "platform/proc/processes.h"

#include "support/fatal.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::size_t last_separator(std::string_view s) { return s.find_last_of("\\/"); }

} // namespace

int GetExePath(char* path, int len) {
  if (!path || len <= 0) return 0;
  const std::string exe = platform::own_executable();
  if (exe.empty()) {
    path[0] = '\0';
    return 0;
  }
  // One byte is kept for the NUL. Example: a 10-character path with len 8 copies 7 characters and
  // returns 8, the sign of a cut.
  const std::size_t room = static_cast<std::size_t>(len) - 1;
  const std::size_t n = std::min(exe.size(), room);
  std::memcpy(path, exe.data(), n);
  path[n] = '\0';
  return exe.size() > room ? len : static_cast<int>(n);
}

std::string inst_path_from_exe(std::string_view exe_path) {
  if (exe_path.empty()) return {};
  std::string folder, name;
  extract_path_name(exe_path, folder, name);
  // Only a Windows-form path (second character ':') has its first character passed through majusc
  // and put back.
  if (folder.size() > 1 && folder[1] == ':') {
    std::string drive = folder.substr(0, 1);
    majusc(drive);
    folder[0] = drive[0];
  }
  return folder;
}

// The whole path, however long: a cut one would name an ancestor folder.
std::string get_inst_path() { return inst_path_from_exe(platform::own_executable()); }

void settle_program_folder() {
  const std::string folder = get_inst_path();
  if (folder.empty()) {
    std::fprintf(stderr, "Cannot read the path of this program's executable (/proc/self/exe)\n");
    log_message_f("{F}Cannot read the path of this program's executable");
    fatal_exit();
  }
  // Stored only after the emptiness check, and before settle_log_folder, which runs with the
  // folder already in place.
  cmndta000.app_path = folder;
  settle_log_folder();
}

std::string extract_name(std::string_view path) {
  const std::string_view t = trim_right(path);
  const std::size_t sep = last_separator(t);
  return std::string(sep == std::string_view::npos ? t : t.substr(sep + 1));
}

void extract_path_name(std::string_view path, std::string& folder, std::string& name) {
  const std::string_view t = trim_right(path.substr(0, 1024));
  folder.clear();
  name.clear();
  if (t.empty()) return;
  if (t == "..") {
    folder = "../";
    return;
  }
  const std::size_t sep = last_separator(t);
  if (sep == std::string_view::npos) {
    folder = "./";
    name = std::string(t);
    return;
  }
  // The folder keeps its separator: "a/b.txt" gives "a/" and "b.txt", and "a/b/" gives "a/b/" and
  // an empty name.
  folder = std::string(t.substr(0, sep + 1));
  name = std::string(t.substr(sep + 1));
}

std::string updir(std::string_view path) {
  const std::string_view t = trim_right(path);
  if (t.size() < 2) return {};
  // The last character is not looked at: a trailing separator does not count.
  const std::size_t sep = last_separator(t.substr(0, t.size() - 1));
  if (sep == std::string_view::npos) return {};
  // A separator at position 0 marks a root-level path: "/x" comes back whole.
  if (sep == 0) return std::string(t);
  return std::string(t.substr(0, sep));
}
