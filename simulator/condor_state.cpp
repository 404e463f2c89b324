/*
 * Tells from the simulator's log whether a flight is on, and fills keydef_cndr with the scan codes
 * that the pilot's controls file gives to a few commands. condor_running picks the install folder
 * of the active version, reads the whole log, and compares the line numbers of the last enter,
 * leave and shutdown markers. read_controls_keys walks the controls file section by section and
 * hands each line of the keyboard section to read_key_line, which matches command codes from one
 * of two tables. read_controls_ini adds a warning when no chat key results.
 */
#include "simulator/condor_state.h"

#include "support/bounded_line.h"

#include "platform/fs/host_path.h"
#include "simulator/condor_install.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

keydef_cndr_t keydef_cndr;

namespace {

constexpr std::size_t log_line_len = 132;
constexpr std::size_t controls_line_len = 120;
constexpr std::size_t key_val_len = 80;
constexpr int last_non_keyboard_code = 2999; // a code up to this ends the keyboard section
constexpr std::size_t key_warning_len = 200;

bool next_line(std::istream& in, std::string& line, std::size_t len) { return read_bounded_line(in, line, len); }

// Pairs a command code, compared as text with the line's key, with the keydef_cndr field that
// receives its scan code.
struct command_code {
  const char* code;
  int keydef_cndr_t::*member;
};

// Used when qc3 is set; scnchato and scngrst appear in both tables under different codes, so only
// the chosen table decides which code fills them.
const command_code version3_codes[] = {
    {"3074", &keydef_cndr_t::scnchato}, {"3030", &keydef_cndr_t::scngrst},
    {"3042", &keydef_cndr_t::scnnxtp},  {"3043", &keydef_cndr_t::scnprtp},
    {"3044", &keydef_cndr_t::scnadvtp}, {"3023", &keydef_cndr_t::scnbugw},
};
const command_code version2_codes[] = {
    {"3040", &keydef_cndr_t::scnchato},
    {"3071", &keydef_cndr_t::scngrst},
};

// One code=scan code line of the keyboard section; false when it ends the section.
bool read_key_line(const std::string& line, bool qc3) {
  std::string key, val;
  extract_key_val(line, key, val);
  // Key and value are clipped to 80 characters before any comparison or read.
  key.resize(std::min(key.size(), key_val_len));
  val.resize(std::min(val.size(), key_val_len));
  int code = 0;
  // A key that is empty or not a number is skipped but keeps the section open.
  if (read_free(key, code) != 0 || key.empty()) return true;
  // A numeric key of 2999 or less (2500, say) returns false, and the caller then ignores every
  // line until the next "[{" header.
  if (code <= last_non_keyboard_code) return false;
  auto match = [&](const auto& table) {
    for (const command_code& c : table) {
      // An empty value leaves the field as it was, and so does a value that does not read as a
      // number.
      if (key != c.code || trim_right(val).empty()) continue;
      int scan = 0;
      if (read_free(val, scan) == 0) keydef_cndr.*c.member = scan;
    }
  };
  if (qc3) match(version3_codes);
  else match(version2_codes);
  return true;
}

} // namespace

int condor_running() {
  // Each version 1..3 has its own install path; any other cndrvers gives no folder and so
  // condor_no_log.
  const std::string* folder = inst00.cndrvers == 2   ? &inst00.instpath2
                              : inst00.cndrvers == 3 ? &inst00.instpath3
                              : inst00.cndrvers == 1 ? &inst00.instpath1
                                                     : nullptr;
  if (!folder || trim_right(*folder).empty()) return condor_no_log;
  const std::string log_name =
      std::string(trim_right(*folder)) + (inst00.cndrvers == 1 ? "\\Logfile.txt" : "\\Logs\\Logfile.txt");
  // A plain read-only open: the simulator goes on writing its log meanwhile.
  std::ifstream in(platform::host_path(log_name), std::ios::binary);
  if (!in) return condor_no_log;
  int n = 0, entered = 0, left = 0, shut_down = 0;
  std::string line;
  // n counts every line, so each marker variable ends up holding the line number of that marker's
  // last occurrence.
  while (next_line(in, line, log_line_len)) {
    ++n;
    if (line.find("ENTERED SIMULATION AT") != std::string::npos) entered = n;
    else if (line.find("LEAVING SIMULATION AT") != std::string::npos) left = n;
    else if (line.find("SHUTTING DOWN CONDOR.") != std::string::npos) shut_down = n;
  }
  if (in.bad()) return condor_no_log;
  if (left > entered || shut_down > 0) return condor_stopped;
  return entered > 0 ? condor_flying : condor_not_started;
}

int read_controls_keys(std::string_view fich, bool qc3) {
  // errno is cleared so that the status reflects this open only; a failed open that sets no errno
  // reports ENOENT.
  errno = 0;
  std::ifstream in(platform::host_path(fich), std::ios::binary);
  int status = in ? 0 : (errno ? errno : ENOENT);
  log_message_f("OPEN " + std::to_string(status));
  if (status == 0) {
    bool keyboard = false;
    std::string line;
    while (next_line(in, line, controls_line_len)) {
      // Every "[{" header resets the flag: it is on only under the keyboard header, so keys of
      // other sections are never read.
      if (line.starts_with("[{")) keyboard = trim_right(line) == keyboard_section;
      else if (keyboard) keyboard = read_key_line(line, qc3);
    }
    // A read error after a good open is reported as EIO.
    if (in.bad()) status = EIO;
  }
  log_message_f("ScnChatO: " + std::to_string(keydef_cndr.scnchato) + " ScnNxTP: " +
                std::to_string(keydef_cndr.scnnxtp) + " ScnPrTP: " + std::to_string(keydef_cndr.scnprtp));
  return status > 0 ? status : 0;
}

int read_controls_ini(std::string_view fich, bool qc3, bool /*qdebug*/, std::string_view msgkeymapp,
                      std::string_view msgkeynosu) {
  const int status = read_controls_keys(fich, qc3);
  // keychato is never set here, so in effect this asks whether the chat scan code stayed 0.
  if (keydef_cndr.scnchato == 0 && keydef_cndr.keychato <= 0) {
    std::string msg = std::string(trim_right(msgkeymapp)) + "/- Message/" + std::string(msgkeynosu);
    // The warning text is clipped to 200 characters.
    msg.resize(std::min(msg.size(), key_warning_len));
    int st = s_warning;
    error_message_tit(st, cmndta000.app_name, msg, cmndta001.qline);
  }
  std::printf("read_controls_ini %d\n", status);
  return status;
}
