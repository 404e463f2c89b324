/*
 * Reads the command line in two passes. first_pass walks every argument after the program name. It
 * sets the language, glide ratio, debug, batch, task and start flags in shared records. It takes
 * the first non-option argument as the flight-plan file and checks that the file exists. It stops
 * with a verdict at -help or at an unknown option. second_pass runs after the settings file is
 * read and applies -fma: and -wait again so that they win over it; then it rounds the finish
 * minimum altitude.
 */
#include "navigation/command_line.h"

#include "analysis/recorded_flight_records.h"
#include "navigation/task_progress_records.h"
#include "platform/fs/host_path.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/units.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

const char* const usage_text[usage_lines] = {
    "Brelvin  [-help][-d|-D][-EN|-FR] [-auto|-wait] [-fma:ALT] [file]",
    "-help       print this",
    "-AAT        AAT mode",
    "-d          debug mode",
    "-D          debug mode (even more verbose)",
    "-EN         force English",
    "-FR         force French",
    "-auto       start with default Condor flightplan (default)",
    "-wait       start with default Condor flightplan and wait for more recent version",
    "-fma:ALT    use ALT to override the Condor Finish Min Altitude. \"m\" or \"ft\" may be used",
    "file        flightplan file to start with (.fpl)",
};

namespace {

// Each argument is truncated to 200 characters before matching, so a file name is cut here before
// infile's own 260-character limit applies.
constexpr std::size_t argument_length = 200; // arguments are compared on this many characters
constexpr std::size_t infile_length = 260;
constexpr float fma_max_m = 10000.0f;
constexpr float min_glide_ratio = 5.0f; // -f: takes only ratios above it

std::string cut(const std::string& arg) { return arg.substr(0, argument_length); }

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool file_exists(const std::string& name) {
  std::error_code ec;
  // The error_code overload turns a failing check into false instead of an exception.
  return std::filesystem::is_regular_file(platform::host_path(name), ec);
}

void stop_error(const std::string& text) {
  int status = s_error;
  error_message_qzk(status, loca_c.msg_tit, text, cmndta001.qline);
}

// "-f:X": a working glide ratio above 5.
void read_glide_ratio(std::string_view text) {
  const std::string value(text);
  char* end = nullptr;
  const float x = std::strtof(value.c_str(), &end);
  // Rejects text with no number, or with inf or nan. Trailing spaces are allowed, but any other
  // trailing text drops the ratio. Example: "-f:12.5" sets fcalc to 12.5, while "-f:4" and
  // "-f:12x" change nothing.
  if (end == value.c_str() || !std::isfinite(x)) return;
  while (*end == ' ') ++end;
  if (*end != '\0') return;
  if (x > min_glide_ratio) {
    loca00.fcalc = x;
    quenth00.qset_f = true;
  }
}

} // namespace

void print_usage() {
  for (const char* line : usage_text) std::printf("%s\n", line);
  std::fflush(stdout);
}

first_pass_result first_pass(const std::vector<std::string>& args) {
  first_pass_result r;
  bool language_set = false;
  bool settings_name_next = false;
  bool file_seen = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string arg = cut(args[i]);
    // After -I, the next argument becomes the settings name unless it starts with '-'. In that
    // case it is read as an option and settings_file stays empty.
    if (settings_name_next && !starts_with(arg, "-")) {
      settings_name_next = false;
      r.settings_file = arg;
      continue;
    }
    // Cleared on every other path, so only the argument directly after -I can be the name.
    settings_name_next = false;
    if (arg == "-help" || arg == "-h") {
      print_usage();
      r.verdict = start_verdict::stop_ok;
      return r;
    }
    if (starts_with(arg, "-fma:")) {
      // -fma: is only echoed here; second_pass decodes its value once the settings are read.
      std::printf("%s\n", escape_controls(arg).c_str());
    } else if (arg == "-EN" || arg == "-FR") {
      // The first -EN or -FR wins; any later one only prints a notice.
      if (language_set) {
        std::printf("Language already set %s option ignored\n", escape_controls(arg).c_str());
      } else {
        cmndta001.qfr = arg == "-FR";
        language_set = true;
      }
    } else if (starts_with(arg, "-f:")) {
      read_glide_ratio(std::string_view(arg).substr(3));
    } else if (arg == "-d" || arg == "-D") {
      quendbg00.qdbg_l_0 = true;
      if (arg == "-D") quendbg00.qdbg_l_1 = true;
      rd_ftr_2.qdbg = true;
    } else if (arg == "-B") {
      quenth02.qbatch = true;
    } else if (arg == "-AAT") {
      rd_fpl_6.qaat = true;
    } else if (arg == "-I") {
      settings_name_next = true;
    } else if (arg == "-wait") {
      quenth00.qwait = true;
    } else if (arg == "-auto") {
      my_task.qauto = true;
    } else if (arg == "-offline") {
      my_task.qoffline = true;
    } else if (arg == "-noredir") {
      // its effect is the start's, as the first argument only
    } else if (starts_with(arg, "-")) {
      // Any other argument starting with a dash is fatal: the usage is printed and the verdict is
      // stop_fatal.
      std::printf("%s : unrecognized option\n", escape_controls(arg).c_str());
      print_usage();
      r.verdict = start_verdict::stop_fatal;
      return r;
    } else if (!file_seen) {
      file_seen = true;
      loca_c.infile = arg.substr(0, infile_length);
      if (!file_exists(loca_c.infile)) {
        stop_error(keep_slashes(loca_c.infile) + ": Flightplan file not found");
        r.verdict = start_verdict::stop_fatal;
        return r;
      }
      // A named flight plan turns qauto off, even when -auto came earlier on the line.
      my_task.qauto = false;
    }
  }
  std::printf("QAUTO, INFILE : %d %s\n", my_task.qauto ? 1 : 0, escape_controls(loca_c.infile).c_str());
  std::fflush(stdout);
  return r;
}

void second_pass(const std::vector<std::string>& args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string arg = cut(args[i]);
    std::printf("%zu %s\n", i, escape_controls(arg).c_str());
    if (starts_with(arg, "-fma:")) {
      float metres = 0.0f;
      // The value is taken only when decode_alt returns 0 and the metres fall within 0..10000;
      // otherwise the settings' value stays.
      if (decode_alt(std::string_view(arg).substr(5), units.nunitalt, metres) == 0 && metres >= 0.0f &&
          metres <= fma_max_m)
        rd_fpl_4.finishminalt = metres;
    } else if (arg == "-wait") {
      quenth00.qwait = true;
    }
  }
  // Rounds whichever value won, from the settings or from -fma:. Example: 449.5 m becomes 450 m.
  rd_fpl_4.finishminalt = std::round(rd_fpl_4.finishminalt); // halves away from zero
  std::printf("FinishMinAlt qwait %g %d\n", rd_fpl_4.finishminalt, quenth00.qwait ? 1 : 0);
  std::fflush(stdout);
}
