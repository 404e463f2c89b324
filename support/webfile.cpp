/*
 * Keeps a local file in step with its server copy. The period test reads and rewrites a last-check
 * file. A header-only request gives the Last-Modified text, which server_stamp turns into a
 * YYYYMMDDhhmm stamp. That stamp is compared as a string with the local file's stamp from
 * file_stamp. Only a greater server stamp leads, after an optional question, to a download into a
 * FileReplacement, with the old file copied to ".bak" first. Warnings and failures are logged and
 * counted, and qsi0 keeps them off the screen.
 */
#include "support/webfile.h"

#include "platform/clock/clock.h"
#include "platform/fs/host_path.h"
#include "platform/http/http_client.h"
#include "platform/fs/file_replacement.h"
#include "support/bounded_line.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/versioned_files.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A stalled server holds the window at most this long: the header request is
// short, and a download is cut when it stalls (below 100 bytes/s for 15 s).
platform::HttpLimits header_limits() {
  // Fields other than the total timeout keep their HttpLimits defaults.
  platform::HttpLimits limits;
  limits.total_timeout_s = 15;
  return limits;
}

platform::HttpLimits download_limits() {
  platform::HttpLimits limits;
  limits.total_timeout_s = 300;
  return limits;
}

// Each month takes three letters, so a match at position at is month at / 3 + 1: "OCT" sits at 27,
// month 10; "ANF" matches at 1 and the at % 3 test rejects it.
constexpr std::string_view month_table = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool read_int(std::string_view token, int& value) {
  // Nine digits at most keep the value below 10^9, inside int.
  if (token.empty() || token.size() > 9) return false;
  value = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (pos < text.size()) {
    // Blanks, tabs, commas and slashes all separate tokens, so "21 Oct 2015" and "21/Oct/2015"
    // both give 21, Oct, 2015.
    const size_t start = text.find_first_not_of(" \t,/", pos);
    if (start == std::string_view::npos) break;
    size_t end = text.find_first_of(" \t,/", start);
    if (end == std::string_view::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    pos = end;
  }
  return out;
}

// Today as the number YYYYMMDD of the local date.
long long today_number() {
  const platform::WallTime now = platform::wall_now();
  return now.year * 10000LL + now.month * 100LL + now.day;
}

// The period test on the last-check file. True when the server is to be
// asked; today's date is then stored (before asking, so a failed check
// counts as well). False when it is not time yet or the file cannot be used.
bool check_due(const std::string& check_file) {
  const std::string path = platform::host_path(check_file);
  long long stored = 0;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    std::ifstream in(path);
    std::string line;
    // An entry that is not a regular file, or a file that cannot be opened, means no check.
    if (!fs::is_regular_file(path, ec) || !in) return false;
    read_bounded_line(in, line, 8);
    std::string digits;
    for (char c : line)
      if (c != ' ') digits += c;
    int value = 0;
    // Blanks are removed first; a stored value that does not read counts as 0, which makes the
    // check due.
    stored = read_int(digits, value) ? value : 0;
  }
  const long long today = today_number();
  std::printf("update_webfile check %lld %lld %d\n", today, stored, cmndta001.nauto_upd);
  // The period is added to the YYYYMMDD number, not to a day count: stored 20151028 with nauto_upd
  // 7 gives 20151035, so the next check is on 20151101.
  if (today < stored + cmndta001.nauto_upd) return false;
  char line[32];
  // Eight characters padded with blanks, as many as the reader takes back; a file that cannot be
  // written gives false and no check.
  std::snprintf(line, sizeof line, "%8lld\n", today);
  return platform::replace_file_content(path, line, nullptr);
}

void warn(const std::string& msg, bool silent) {
  if (!silent) {
    int status = s_warning;
    error_message_tit(status, cmndta000.app_name, msg, cmndta001.qline);
  }
  // Silent or not, every warning is logged and counted.
  log_message_f("{W}" + msg);
  ++cmndta001.nbwarn;
}

void fail(const std::string& msg, bool silent) {
  log_message_f("{E}" + msg);
  if (!silent) {
    int status = s_error;
    error_message_tit(status, cmndta000.app_name, msg, cmndta001.qline);
  }
  ++cmndta001.nberr;
}

} // namespace

// Lines split at "\n", lose a trailing "\r" and are upper-cased before the prefix test, so
// "last-modified:" matches too; the result keeps the blank after the colon.
std::string last_modified_text(std::string_view headers) {
  constexpr std::string_view field = "LAST-MODIFIED:";
  size_t start = 0;
  while (start < headers.size()) {
    size_t end = headers.find('\n', start);
    if (end == std::string_view::npos) end = headers.size();
    std::string line = upper(headers.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(field, 0) == 0) return line.substr(field.size());
  }
  return std::string();
}

bool server_stamp(std::string_view date_text, std::string& stamp) {
  const size_t comma = date_text.find(',');
  if (comma == std::string_view::npos) return false;
  const std::string_view rest = date_text.substr(comma + 1);
  const std::vector<std::string_view> t = tokens(rest);
  int day = 0, year = 0;
  // In " WED, 21 OCT 2015 07:28:00 GMT" the text after the comma gives the tokens 21, OCT and 2015
  // as day, month and year.
  if (t.size() < 3 || !read_int(t[0], day) || !read_int(t[2], year) || t[1].size() < 3) return false;
  const size_t at = month_table.find(upper(t[1].substr(0, 3)));
  if (day < 1 || day > 31 || year > 9999 || at == std::string_view::npos || at % 3 != 0) return false;
  const int month = static_cast<int>(at / 3) + 1;
  // The hour is the two characters before the first ":", the minute the two after.
  const size_t colon = rest.find(':');
  // colon < 2 leaves no room for the hour, and colon + 3 > size leaves fewer than two characters
  // for the minute.
  if (colon == std::string_view::npos || colon < 2 || colon + 3 > rest.size()) return false;
  const std::string_view hour = rest.substr(colon - 2, 2), minute = rest.substr(colon + 1, 2);
  int unused = 0;
  if (!read_int(hour, unused) || !read_int(minute, unused)) return false;
  char date[40];
  std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
  stamp = std::string(date) + std::string(hour) + std::string(minute);
  return true;
}

std::string file_stamp(long long seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // gmtime_r gives UTC, as the GMT of the server's date, so the two stamps can be compared.
  gmtime_r(&t, &tm);
  char out[32];
  std::snprintf(out, sizeof out, "%04d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min);
  return out;
}

void update_webfile(std::string_view url, std::string_view folder, std::string_view cmt,
                    std::string_view locfile, bool qas0, bool qsi0) {
  const std::string dir(trim_right(folder));
  const std::string local = dir + std::string(trim_right(locfile));
  const std::string shown = keep_slashes(local); // the local path as messages show it
  const std::string what(trim_right(cmt));
  const std::string address(trim_right(url));
  const bool fr = cmndta001.qfr;
  std::printf("update_webfile %s %s %s %d %d\n", escape_controls(address).c_str(), escape_controls(local).c_str(),
              escape_controls(what).c_str(), qas0, qsi0);

  // nauto_upd 0 turns checks off, and a negative value checks on every call without the last-check
  // file.
  if (cmndta001.nauto_upd == 0) return;
  if (cmndta001.nauto_upd > 0 && !check_due(local + last_check_suffix)) return;

  const platform::HttpResult head = platform::http_head(address, header_limits());
  std::printf("header request: %s %ld %s\n", head.ok ? "ok" : "failed", head.status,
              escape_controls(head.error).c_str());
  const std::string date = head.ok ? last_modified_text(head.headers) : std::string();
  std::printf("date: %s\n", escape_controls(date).c_str());
  std::string server;
  // A failed request, a missing Last-Modified line and an unreadable date all end here.
  if (!server_stamp(date, server)) {
    warn(what + " : " + shown +
             (fr ? "/Impossible de r\xE9" "cup\xE9rer la date de modification" : "/Unable to retrieve modification date"),
         qsi0);
    return;
  }

  const std::string path = platform::host_path(local);
  const long long local_time = modified_date(local);
  const bool exists = local_time >= 0;
  // A missing file gets an empty stamp, which every server stamp exceeds, so it is downloaded.
  const std::string local_stamp = exists ? file_stamp(local_time) : std::string();
  std::printf("stamps: server %s local %s\n", escape_controls(server).c_str(), escape_controls(local_stamp).c_str());
  // Both stamps are fixed-length digit strings, so string order is date order.
  if (server <= local_stamp) {
    log_message_f("{I}" + what + " : File " + shown + " is up to date");
    return;
  }

  if (qas0) {
    std::string question;
    if (exists)
      question = fr ? what + "\nUne nouvelle version du fichier " + shown + " est disponible\nVoulez-vous la t\xE9l\xE9" "charger ?"
                    : what + "\nA new version of file " + shown + " is available\nDo you want to download it ?";
    else
      question = fr ? what + "/Le fichier " + shown + " n'existe pas\nVoulez-vous le t\xE9l\xE9" "charger ?"
                    : what + "/File " + shown + " does not exist\nDo you want to download it ?";
    int answer = s_yesno;
    error_message_tit(answer, cmndta000.app_name, question, cmndta001.qline);
    // Any answer but 1 leaves the local file as it is.
    if (answer != 1) return;
  }

  // The data file is only touched once the new copy is complete.
  log_message_f("\"download " + address + " to " + local + "\"");
  platform::FileReplacement into;
  platform::HttpResult got;
  // The download runs only when the replacement opens; an open error lands in got.error.
  if (into.open(path, &got.error)) got = platform::http_download(address, into, download_limits());
  if (got.ok) {
    // The previous file is copied to ".bak" before the commit, and the result of that copy is not
    // checked.
    if (exists) platform::replace_file_copy(path, path + ".bak", nullptr);
    got.ok = into.commit(&got.error);
  }
  into.abandon();
  std::printf("download: %s %ld %s\n", got.ok ? "ok" : "failed", got.status, escape_controls(got.error).c_str());
  if (got.ok)
    log_message_f("{I}" + what + " : File " + shown + " has been updated");
  else
    fail(what + " : " + shown + (fr ? "/Le t\xE9l\xE9" "chargement a \xE9" "chou\xE9" : "/Download failed"), qsi0);
}
