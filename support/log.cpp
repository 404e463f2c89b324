// The run log, the error log and their echo on standard output.
//
// Each message opens its files, appends and closes them, so every file is
// complete on disk after every message. One lock, taken once per public
// entry, keeps each message group (banner, text, closing line, its error-log
// entry and the echo) whole when the main thread and a worker log at once;
// it is recursive because a "{F}" message writes its error-log entry from
// inside the run-log write, and a failed error-log open writes to the run log.
#include "support/log.h"

#include "platform/clock/clock.h"
#include "support/fatal.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr size_t text_field = 1024; // message text after its prefix

constexpr std::string_view info_banner =
    "+ INFO +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-";
constexpr std::string_view warning_banner =
    "+ WARNING +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-";
constexpr std::string_view error_banner =
    "+ ERROR +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-";
constexpr std::string_view fatal_banner =
    "+ FATAL ERROR +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-";
constexpr std::string_view closing_line =
    "+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-";
static_assert(info_banner.size() == 79 && warning_banner.size() == 78 &&
              error_banner.size() == 78 && fatal_banner.size() == 78 &&
              closing_line.size() == 78);

// Levels of a message, the same codes as the message statuses.
constexpr int level_plain = -1;
constexpr int level_info = 0;
constexpr int level_error = 1;
constexpr int level_warning = 2;
constexpr int level_fatal = 3;

// A plain recursive mutex: log_finish polls try_lock rather than waiting
// with a time-out, which the thread checker cannot follow.
std::recursive_mutex log_mutex;
std::string run_log_name = "Logfile.txt"; // current folder until "CREATE"
std::string error_log_name = "ErrorLog.txt";
// Open only while a message is being written.
FILE* run_log = nullptr;
FILE* error_log = nullptr;
// The log's own copies of the program folder and the echo switch, taken on
// the main thread when the run log starts: a worker's message must not read
// the records the main thread writes.
std::string log_folder;
bool log_folder_settled = false;
bool echo_error_entries = false;

void settle_log_folder_locked() {
  log_folder = std::string(trim_right(cmndta000.app_path));
  if (log_folder.empty()) log_folder = get_inst_path();
  echo_error_entries = cmndta001.qdebug0;
  log_folder_settled = true;
}

// Every line feed becomes "/".
std::string printable(std::string_view text) {
  std::string out(text);
  make_printable(out);
  return out;
}

std::string date_line() {
  const platform::WallTime t = platform::wall_now();
  char line[32];
  std::snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return line;
}

void write_line(FILE* file, std::string_view line) {
  if (file == nullptr) return;
  if (!line.empty()) std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
}

void to_stdout(std::string_view line) { write_line(stdout, line); }

FILE* unit_file(int unit) {
  if (unit == fil_log) return run_log;
  if (unit == fil_err) return error_log;
  return nullptr;
}

void print_lines(int unit, std::string_view text) {
  FILE* file = unit_file(unit);
  text = trim_right(text);
  if (text.empty()) {
    to_stdout(" ");
    write_line(file, " ");
  } else if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    // A quoted text is one line, slashes and all.
    to_stdout(text.substr(1, text.size() - 2));
    write_line(file, text.substr(1, text.size() - 2));
  } else {
    for (;;) {
      const size_t slash = find_line_slash(text);
      const std::string piece = unescape_slashes(trim_right(text.substr(0, slash)));
      write_line(file, piece);
      to_stdout(piece);
      if (slash == std::string_view::npos) break;
      text = text.substr(slash + 1);
    }
  }
}

// Opens a log for appending unless a message already holds it open;
// true when this call opened it (and so must close it).
bool open_for_append(FILE*& file, const std::string& name) {
  if (file != nullptr) return false;
  file = std::fopen(name.c_str(), "ab");
  return file != nullptr;
}

void finish(FILE*& file, bool opened_here) {
  if (file == nullptr) return;
  std::fflush(file);
  if (opened_here) {
    std::fclose(file);
    file = nullptr;
  }
}

std::string current_error_log_name() {
  if (!log_folder_settled) settle_log_folder_locked();
  const std::string& folder = log_folder;
  const bool ends_with_separator = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
  const std::string logs = folder.empty() ? "Logs" : folder + (ends_with_separator ? "Logs" : "/Logs");
  std::error_code ec;
  std::string name;
  if (std::filesystem::is_directory(logs, ec)) {
    name = logs + "/ErrorLog.txt";
  } else {
    const std::string bare = ends_with_separator ? folder.substr(0, folder.size() - 1) : folder;
    // No folder at all: the current one, never the root.
    name = folder.empty() ? "ErrorLog.txt" : bare + "/ErrorLog.txt";
  }
  return name; // never cut: a cut name could be some other file
}

// The error-log file cannot be opened: say so on standard output and as a
// fatal message in the run log (never again in the error log), then end.
[[noreturn]] void error_log_unavailable() {
  const std::string text = std::string(trim_right(error_log_name)) + " : Error opening)";
  to_stdout(text);
  const bool opened = open_for_append(run_log, run_log_name);
  to_stdout(fatal_banner);
  write_line(run_log, fatal_banner);
  print_lines(fil_log, '"' + text + '"'); // quoted: the path's "/" are no line breaks
  to_stdout(closing_line);
  write_line(run_log, closing_line);
  finish(run_log, opened);
  fatal_exit();
}

// One error-log entry. Inside a fatal message of the run log, kind 3 does
// not end the program: the run-log entry must be completed first.
void error_log_entry(std::string_view msg, int nsta, bool inside_fatal_message) {
  if (echo_error_entries) std::printf(" log_error_f %d %s\n", nsta, escape_controls(msg).c_str());
  error_log_name = current_error_log_name();
  const bool opened = open_for_append(error_log, error_log_name);
  if (error_log == nullptr) error_log_unavailable();
  write_line(error_log, "");
  write_line(error_log, date_line());
  std::string_view banner;
  if (nsta == level_warning) banner = warning_banner;
  else if (nsta == level_error) banner = error_banner;
  else if (nsta == level_fatal) banner = fatal_banner;
  if (!banner.empty()) {
    to_stdout(banner);
    write_line(error_log, banner);
  }
  print_lines(fil_err, printable(msg));
  finish(error_log, opened);
  std::fflush(stdout);
  if (nsta == level_fatal && !inside_fatal_message) fatal_exit();
}

// The dated run-log name: the program's own name before its first ".",
// then _YYYY_MM_DD-hh_mm_ss.log.
std::string dated_name() {
  std::string_view program = program_invocation_name;
  const size_t slash = program.find_last_of("/\\");
  if (slash != std::string_view::npos) program = program.substr(slash + 1);
  program = program.substr(0, program.find('.'));
  const platform::WallTime t = platform::wall_now();
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "_%04d_%02d_%02d-%02d_%02d_%02d.log", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return std::string(program) + stamp;
}

void create_run_log(std::string_view msg, std::string* created_name) {
  settle_log_folder_locked();
  const bool send_name = trim_right(msg) == "CREATE-SEND-NAME";
  // The whole name, however deep the program folder: a cut one names another file.
  std::string name(trim_right(trim_left(msg.substr(6))));
  if (name.empty() || send_name) name = dated_name();
  run_log_name = name;
  int status = 0;
  if (FILE* file = std::fopen(name.c_str(), "wb")) {
    write_line(file, date_line());
    write_line(file, "");
    std::fclose(file);
  } else {
    status = errno;
  }
  std::printf("CREATE %s %d\n", escape_controls(name).c_str(), status);
  std::fflush(stdout);
  if (send_name && created_name != nullptr) *created_name = name;
}

void write_message(std::string_view msg, bool read_level) {
  const bool opened = open_for_append(run_log, run_log_name);
  int level = level_plain;
  std::string_view text = msg;
  if (trim_right(msg).empty()) {
    text = " ";
  } else if (read_level) {
    const std::string_view prefix = msg.substr(0, 3);
    if (prefix == "{I}") level = level_info;
    else if (prefix == "{E}") level = level_error;
    else if (prefix == "{W}") level = level_warning;
    else if (prefix == "{F}") level = level_fatal;
    if (level != level_plain) text = msg.substr(3);
  }
  text = text.substr(0, text_field);

  if (level != level_plain) {
    const std::string_view banner = level == level_info      ? info_banner
                                    : level == level_error   ? error_banner
                                    : level == level_warning ? warning_banner
                                                             : fatal_banner;
    to_stdout(banner);
    write_line(run_log, banner);
  }
  if (level >= level_error) error_log_entry(text, level, true);
  print_lines(fil_log, printable(text));
  if (level != level_plain) {
    to_stdout(closing_line);
    write_line(run_log, closing_line);
  }
  finish(run_log, opened);
  std::fflush(stdout);
  if (level == level_fatal) fatal_exit();
}

} // namespace

void log_message_f(std::string_view msg, std::string* created_name) {
  std::lock_guard lock(log_mutex);
  if (msg.substr(0, 6) == "CREATE") create_run_log(msg, created_name);
  else write_message(msg, true);
}

void log_plain_f(std::string_view msg) {
  std::lock_guard lock(log_mutex);
  write_message(msg, false);
}

void settle_log_folder() {
  std::lock_guard lock(log_mutex);
  settle_log_folder_locked();
}

void log_error_f(std::string_view msg, int nsta) {
  std::lock_guard lock(log_mutex);
  error_log_entry(msg, nsta, false);
}

void print_message(int nunit, std::string_view text) {
  std::lock_guard lock(log_mutex);
  bool opened = false;
  if (nunit == fil_log) opened = open_for_append(run_log, run_log_name);
  else if (nunit == fil_err) opened = open_for_append(error_log, current_error_log_name());
  print_lines(nunit, text);
  if (nunit == fil_log) finish(run_log, opened);
  else if (nunit == fil_err) finish(error_log, opened);
  std::fflush(stdout);
}

void log_message(const char* string) {
  std::string msg;
  int copied = 0;
  strcpy_c2f(string ? string : "", msg, text_field, copied);
  log_message_f(msg);
}

void log_error(const char* string, int kind) {
  std::string msg;
  int copied = 0;
  strcpy_c2f(string ? string : "", msg, text_field, copied);
  const int nsta = kind;
  log_error_f(msg, nsta);
}

void log_finish() {
  // A message another thread is writing is let finish first; a writer stuck
  // for longer must not keep the program from ending, and its file is then
  // left alone.
  constexpr int poll_ms = 10, give_up_ms = 2000;
  for (int waited_ms = 0; !log_mutex.try_lock(); waited_ms += poll_ms) {
    if (waited_ms >= give_up_ms) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
  }
  for (FILE** file : {&run_log, &error_log}) {
    if (*file != nullptr) {
      std::fclose(*file);
      *file = nullptr;
    }
  }
  std::fflush(stdout);
  log_mutex.unlock();
}

namespace {

// A line feed would break the line, other control bytes garble it.
void append_escaped(std::string& out, char c) {
  static constexpr char hex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  out += "\\x";
  out += hex[byte >> 4];
  out += hex[byte & 15];
}

bool is_control(char c) { return static_cast<unsigned char>(c) < 32; }

} // namespace

std::string keep_slashes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (is_control(c)) {
      append_escaped(out, c);
      continue;
    }
    if (c == '/') out += '\\';
    out += c;
  }
  return out;
}

std::string escape_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (is_control(c)) append_escaped(out, c);
    else out += c;
  }
  return out;
}

size_t find_line_slash(std::string_view text, size_t from) {
  for (size_t i = text.find('/', from); i != std::string_view::npos; i = text.find('/', i + 1))
    if (i == 0 || text[i - 1] != '\\') return i;
  return std::string_view::npos;
}

std::string unescape_slashes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '/') continue;
    out += text[i];
  }
  return out;
}
