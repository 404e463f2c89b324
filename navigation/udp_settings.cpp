/*
 * Checks the UDP.ini of each installed simulator version, then opens the telemetry sockets. init_3
 * runs set_udp_ini once per version. set_udp_ini repeats read_udp_ini, and while Enabled or
 * ExtendedData1 is not 1 it shows a notice and lets the user edit the file, ending the program
 * after the second failing pass. init_3 then requires the two versions to agree and warns when the
 * simulator's port differs from the listening port, unless Murzol.ini forwards to that port. Last
 * it calls udp_init, and a failure there is raised through telemetry_hooks.set_error. The boxes
 * and the notice take their texts from udpmsg, which init_murzol_msg fills.
 */
#include "navigation/udp_settings.h"

#include "support/bounded_line.h"

#include "navigation/communication_records.h"
#include "navigation/telemetry_hooks.h"
#include "navigation/udp_telemetry.h"
#include "platform/fs/host_path.h"
#include "platform/keys/keyboard_lend.h"
#include "simulator/condor_install.h"
#include "support/fatal.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

udpmsg_t udpmsg;

namespace {

namespace fs = std::filesystem;

// Longer lines are cut, so anything past 120 characters on a line is never seen.
constexpr std::size_t ini_line_len = 120;    // UDP.ini lines are read to this length
constexpr std::size_t murzol_line_len = 256; // Murzol.ini lines
// Host values are fitted to this width when read and again when the two versions' hosts are
// compared.
constexpr std::size_t host_len = 32;
// The editing notice is cut to this many characters before it is shown.
constexpr std::size_t notice_len = 512;

// The section whose header was seen last; a key counts only under its own section, and keys before
// any header match nothing.
enum section { none_section = 0, general = 1, connection = 2, misc = 3 };

// One line of a text file without its line end (LF or CR LF), cut to len.
bool next_line(std::istream& in, std::string& line, std::size_t len) { return read_bounded_line(in, line, len); }

// The field is left unchanged when val does not parse, so in read_udp_ini a bad value reads as 0.
void read_int(std::string_view val, int& field) {
  int v = field;
  if (read_free(val, v) == io_ok) field = v;
}

void box(int status, const std::string& text) {
  int st = status;
  error_message_tit(st, udpmsg.title, text, false);
}

// An error from status (missing path, no access) counts as no program; any one execute bit is
// enough, whoever runs this.
bool is_program(const fs::path& p) {
  std::error_code ec;
  const fs::file_status s = fs::status(p, ec);
  using fs::perms;
  return !ec && fs::is_regular_file(s) &&
         (s.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

// The program a name starts: a path holding "/" as it is, a bare name looked
// up on PATH; empty when there is no such program here.
std::string find_program(const std::string& name) {
  if (name.empty()) return {};
  // A name holding a slash is checked as given, against the current folder when it is relative.
  if (name.find('/') != std::string::npos) return is_program(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  // An unset PATH searches nothing.
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    // An empty entry before or between others means the current folder, e.g. ":/usr/bin" tries "."
    // first.
    const fs::path candidate = fs::path(dir.empty() ? "." : std::string(dir)) / name;
    if (is_program(candidate)) return candidate.string();
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
  }
  return {};
}

// Lets the user edit UDP.ini: the configured editor, waited for; else the
// desktop's program for the file, which returns at once, so a box waits
// for the user to save the file.
void edit_udp_ini(const std::string& host_file) {
  // The editor setting is trimmed on both sides; a blank or unfound editor falls through to
  // xdg-open.
  std::string program = find_program(std::string(trim_right(trim_left(cmndta000.text_editor))));
  // Decided before the xdg-open fallback, so it stays false even when xdg-open is found.
  const bool waits = !program.empty();
  if (!waits) program = find_program("xdg-open");
  if (!program.empty()) {
    log_plain_f(keep_slashes(program + " " + host_file));
    const platform::RunResult r = platform::keys::run_program_lending_keyboard({program, host_file});
    char msg[128];
    // Exit code, then 0 when the program started and -1 when not; e.g. an editor closed normally
    // logs "EDIT : 0 0".
    std::snprintf(msg, sizeof msg, "EDIT : %d %d", r.exit_code, r.started ? 0 : -1);
    log_message_f(msg);
    if (!r.started) log_message_f(keep_slashes(r.error));
  } else {
    log_message_f("No text editor for " + keep_slashes(host_file));
  }
  // Also shown when no program was found at all, so the user can change the file by other means
  // before it is read again.
  if (!waits) box(s_info, keep_slashes(host_file) + "\n" + udp_ini_save_prompt);
}

} // namespace

// Filled once; box shows title as the caption, and set_udp_ini builds its notice from the other
// three texts.
void init_murzol_msg() {
  udpmsg.title = "Brelvin";
  udpmsg.edit_notice = "The UDP.ini file will be opened for editing:";
  udpmsg.not_enabled = "UDP not enabled. Please set: Enabled=1";
  udpmsg.not_extended =
      "ExtendedData1 not enabled. Please set: ExtendedData1=1/Add the line after ExtendedData= if it is missing";
}

int read_udp_ini(const std::string& file, int& enabled, int& port, int& interval, int& extended,
                 std::string& host) {
  // Zeroed first so that a missing key reads as 0, which set_udp_ini takes as not enabled or not
  // extended.
  enabled = port = interval = extended = 0;
  // Cleared so that a failed open reports its own error; when the open leaves errno at 0, ENOENT
  // is returned instead.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return errno != 0 ? errno : ENOENT;
  int current = none_section;
  std::string line, key, val;
  while (next_line(in, line, ini_line_len)) {
    const std::string_view text = trim_right(line);
    // Headers must match exactly after trailing blanks are trimmed; leading blanks or other letter
    // case make the line a key line.
    if (text == "[General]") current = general;
    else if (text == "[Connection]") current = connection;
    else if (text == "[Misc]") current = misc;
    else {
      extract_key_val(line, key, val);
      // A blank value is skipped and keeps the earlier value; a repeated key takes its last value
      // that parses.
      if (trim_right(val).empty()) continue;
      if (current == general && key == "Enabled") read_int(val, enabled);
      else if (current == connection && key == "Host") host = fit_field(val, host_len);
      else if (current == connection && key == "Port") read_int(val, port);
      else if (current == misc && key == "SendIntervalMs") read_int(val, interval);
      else if (current == misc && key == "ExtendedData1") read_int(val, extended);
    }
  }
  // Reaching the end sets eof and fail but not bad, so only a real read error gives EIO.
  return in.bad() ? EIO : 0;
}

void set_udp_ini(const std::string& file, int v, int& port, int& interval, int& extended,
                 std::string& host) {
  // Files are reached through the mapped host path, while the boxes show the caller's
  // Windows-style text.
  const std::string host_file = platform::host_path(file);
  std::error_code ec;
  // A missing file is only warned about: port takes udp_default_port, and interval, extended and
  // host keep the caller's values.
  if (!fs::exists(host_file, ec)) {
    box(s_warning, keep_slashes(file) + "\nThis file was not found: the simulator's UDP settings are unknown.");
    port = udp_default_port;
  } else {
    // Each pass rereads the file so that the edits of the pass before are seen; a failing pass 2
    // opens the editor once more, then shows the manual and ends the program.
    for (int pass = 1;; ++pass) {
      int enabled = 0;
      // read_udp_ini zeroes port, interval and extended on each pass, so only the last read
      // counts.
      const int st = read_udp_ini(host_file, enabled, port, interval, extended, host);
      std::printf("%d %d %d\n", enabled, extended, interval);
      if (st != 0) {
        box(s_warning, keep_slashes(file) + "\nThis file could not be read: the simulator's UDP settings are unknown.");
        port = udp_default_port;
        break;
      }
      // Both must be exactly 1; e.g. Enabled=1 with no ExtendedData1 line reads extended 0 and
      // leads to the editing notice.
      if (enabled == 1 && extended == 1) {
        // A Port of 0 or below, or a missing or unparsable one, is replaced by the default after
        // the warning.
        if (port <= 0) {
          box(s_warning, "Condor " + std::to_string(v % 10) +
                             ": Port number not defined in UDP.ini file\nAssuming defaut = 55278");
          port = udp_default_port;
        }
        break;
      }
      std::string notice = udpmsg.edit_notice;
      // The notice lists only the settings that are wrong.
      if (enabled != 1) notice += "\n" + udpmsg.not_enabled;
      if (extended != 1) notice += "\n" + udpmsg.not_extended;
      box(s_info, notice.substr(0, notice_len));
      edit_udp_ini(host_file);
      if (pass >= 2) {
        telemetry_hooks.display_manual();
        log_message_f("UPD not activated or ExtendedData1 not = 1");
        fatal_exit();
      }
    }
  }
  // Reached on every path that returns, with the port finally in use.
  log_message_f("set_udp_ini " + std::to_string(v) + " " + std::to_string(port));
}

int murzol_fwd_port() {
  std::error_code ec;
  // The sibling tool's folder beside the current one is tried first; the current folder's Settings
  // only when that file is missing.
  std::string file = platform::host_path("..\\Murzol\\Settings\\Murzol.ini");
  if (!fs::exists(file, ec)) file = platform::host_path(".\\Settings\\Murzol.ini");
  int result = 0;
  std::ifstream in(file, std::ios::binary);
  std::string line, key, val;
  while (in && next_line(in, line, murzol_line_len)) {
    // Blank lines and lines starting with '#' are skipped; lines are cut to 256 characters.
    if (trim_right(line).empty() || line[0] == '#') continue;
    extract_key_val(line, key, val);
    if (key != "Forward Port") continue;
    // Only the first Forward Port line counts; an unparsable value gives 0, as does a missing or
    // unreadable file.
    if (read_free(val, result) != io_ok) result = 0;
    break;
  }
  std::printf("murzol_fwd_port %d\n", result);
  return result;
}

void init_3() {
  std::printf("UDP %d %d %s\n", communic_0.udp_port, communic_0.fwd_port, escape_controls(communic_c.fwd_addr).c_str());
  // Ports start at -1, so a version that is not installed takes no part in the checks below.
  int port2 = -1, port3 = -1, interval2 = 0, interval3 = 0, extended2 = 0, extended3 = 0;
  std::string host2, host3;
  if (inst00.qc2)
    set_udp_ini(std::string(trim_right(inst00.instpath2)) + "\\Settings\\UDP.ini", 2, port2, interval2,
                extended2, host2);
  if (inst00.qc3)
    set_udp_ini(std::string(trim_right(inst00.instpath3)) + "\\Settings\\UDP.ini", 3, port3, interval3,
                extended3, host3);
  // With both versions installed, their port, interval and host must agree, hosts compared after
  // fitting to 32 characters; extended is not compared.
  if (inst00.qc2 && inst00.qc3 &&
      (port2 != port3 || interval2 != interval3 || fit_field(host2, host_len) != fit_field(host3, host_len))) {
    int st = s_error;
    error_message_qzk(st, "", cmndta001.qfr ? "Les fichiers UDP.ini de Condor 2 et Condor 3 sont diff\xE9rents"
                                             : "UDP.ini files for Condor 2 and Condor 3 are different",
                      false);
    log_message_f("The program ends: the two simulator versions send UDP differently");
    fatal_exit();
  }
  // Version 3's port is taken when both are installed, as they are equal by then; -1 when neither
  // is, which skips the warning.
  const int port = inst00.qc3 ? port3 : inst00.qc2 ? port2 : -1;
  // murzol_fwd_port is read last and only when the other tests hold; e.g. the simulator sends to
  // 55278, this program listens on 55279, and Murzol forwards to 55279: no warning.
  if (port > 0 && port != communic_0.udp_port && !quendbg00.qdis_wrn &&
      murzol_fwd_port() != communic_0.udp_port) {
    int st = s_warning;
    error_message_qzk(st, "", cmndta001.qfr ? "port UDP: pas celui d\xE9" "fini par Condor"
                                             : "UDP port: not the one defined by Condor",
                      false);
  }
  std::printf("UDP %d %d %d %s\n", port, communic_0.udp_port, communic_0.fwd_port,
              escape_controls(communic_c.fwd_addr).c_str());
  // Trimmed of trailing blanks and kept in a local string, so its c_str stays valid for the whole
  // udp_init call.
  const std::string fwd_addr(trim_right(communic_c.fwd_addr));
  // A negative result only records udp_error and logs; init_3 itself returns normally.
  if (udp_init(communic_0.udp_port, communic_0.fwd_port, fwd_addr.c_str()) < 0) {
    telemetry_hooks.set_error(udp_error);
    log_message_f(cmndta001.qfr ? "impossible d'initialiser UDP" : "UDP could not be initialized");
  }
}
