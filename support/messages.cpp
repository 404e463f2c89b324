// User messages and questions.
#include "support/messages.h"

#include "platform/dlg/dlg.h"
#include "settings/settings_records.h" // quenth02.qbatch
#include "support/display_hooks.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

constexpr size_t box_text_limit = 511;
constexpr size_t box_title_limit = 63;
constexpr size_t text_field = 1024;     // message text of the Disable_Warnings form
constexpr size_t c_text_field = 256;    // error_message_qzk_c
constexpr size_t map_line_limit = 127;  // on-map line
// map_form fills at least one of these three slots, and the slots it does not use stay empty
// strings.
constexpr int map_lines = 3;

// Log prefix by status in the Disable_Warnings form.
constexpr const char* level_prefix[16] = {"{I}", "{E}", "{W}", "{F}", "   ", "   ", "   ", "   ",
                                          "   ", "   ", "   ", "   ", "   ", "   ", "   ", "   "};

// "/" becomes a line break; "\/" stands for the slash itself.
std::string slashes_to_line_breaks(std::string_view msg) {
  std::string text(msg);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '/') continue;
    // Example: "a/b\/c" becomes "a", a line feed, then "b/c"; the second slash loses its backslash
    // and stays.
    if (i > 0 && text[i - 1] == '\\') {
      text.erase(i - 1, 1);
      --i; // the kept slash; the scan goes on after it
    } else {
      text[i] = '\n';
    }
  }
  return text;
}

// Guards last_problem_text, which note_problem, last_problem and forget_last_problem share.
std::mutex problem_mutex;
std::string last_problem_text;

// Buttons start as ok and change only for the three question statuses; the icon is set for each
// status that shows_a_box accepts.
void box_style(int status, platform::dlg::Buttons& buttons, platform::dlg::Icon& icon) {
  using platform::dlg::Buttons;
  using platform::dlg::Icon;
  buttons = Buttons::ok;
  switch (status) {
  case s_info: icon = Icon::info; break;
  case s_error:
  case s_fatal: icon = Icon::error; break;
  case s_warning: icon = Icon::warning; break;
  case s_yesno: buttons = Buttons::yesno, icon = Icon::question; break;
  case s_okcancel: buttons = Buttons::okcancel, icon = Icon::question; break;
  case s_yesnocancel: buttons = Buttons::yesnocancel, icon = Icon::question; break;
  }
}

// True for the statuses 0 to 3 and 11 to 13; s_wait (4) and every other value show nothing.
bool shows_a_box(int status) {
  return (status >= s_info && status <= s_fatal) ||
         (status >= s_yesno && status <= s_yesnocancel);
}

// Up to three lines for the map: pieces ending at "/" (or, in a rest with no
// "/", at a line feed), each cut to 127 characters.
int map_form(std::string_view text, std::string (&lines)[map_lines]) {
  // The loop runs at least once, so even an empty text gives one empty line; text after the third
  // piece is dropped.
  int used = 0;
  while (used < map_lines) {
    size_t end = find_line_slash(text);
    if (end == std::string_view::npos) end = text.find('\n');
    // Escapes are undone before the 127-character cut, so the cut counts the characters as shown.
    lines[used++] = unescape_slashes(text.substr(0, end)).substr(0, map_line_limit);
    if (end == std::string_view::npos) break;
    text = text.substr(end + 1);
  }
  return used;
}

} // namespace

void DisplayMessage(const char* title, const char* message, int& status) {
  if (!shows_a_box(status)) return;
  if (batch_declines("box \"" + std::string(title ? title : "") + "\": " + std::string(message ? message : ""))) {
    // A declined question is answered "no" or "cancel": 2 for yes/no/cancel, 0 for the other two;
    // info, error, warning and fatal keep their status.
    if (status == s_yesnocancel) status = 2;
    else if (status >= s_yesno) status = 0;
    return;
  }
  platform::dlg::Buttons buttons = platform::dlg::Buttons::ok;
  platform::dlg::Icon icon = platform::dlg::Icon::info;
  box_style(status, buttons, icon);
  const platform::dlg::Reply reply = platform::dlg::message_box(
      title ? title : "", message ? message : "", buttons, icon, 1);
  // by_default marks a reply no one gave; the log names the box, the platform's note and the
  // button taken.
  if (reply.by_default)
    log_message_f("No one to answer the box \"" + keep_slashes(title ? title : "") + "\" (" +
                  keep_slashes(reply.note) + "): default answer " + std::to_string(reply.button));
  // Only a question's status takes the answer, so the caller reads it from the same variable.
  if (status >= s_yesno) status = reply.button;
}

std::string last_problem() {
  const std::lock_guard<std::mutex> lock(problem_mutex);
  return last_problem_text;
}

void note_problem(int status, std::string_view msg) {
  // Kept are errors, warnings, fatal ones and every status from 11 up; info and s_wait are
  // ignored.
  if (status != s_error && status != s_warning && status != s_fatal && status < s_yesno) return;
  std::string one;
  for (char c : slashes_to_line_breaks(trim_right(msg))) {
    if (c == '\n') one += " - ";
    else one += static_cast<unsigned char>(c) < 32 ? ' ' : c;
  }
  // The text is built before locking, so the lock covers only the assignment.
  const std::lock_guard<std::mutex> lock(problem_mutex);
  last_problem_text = std::move(one);
}

void forget_last_problem() {
  const std::lock_guard<std::mutex> lock(problem_mutex);
  last_problem_text.clear();
}

bool batch_declines(std::string_view what) {
  // Outside a batch run nothing is logged, and the caller goes on to show or ask.
  if (!quenth02.qbatch) return false;
  log_message_f("Batch run, nobody to ask: " + keep_slashes(what) + " (declined)");
  return true;
}

void error_message_tit(int& msg_status, std::string_view tit, std::string_view msg, bool qline) {
  // The given status is kept because DisplayMessage overwrites msg_status with a question's
  // answer, and the log test below needs the original 1 or 2.
  const int given = msg_status;
  note_problem(given, msg);
  const std::string text = slashes_to_line_breaks(msg);
  const std::string_view trimmed = trim_right(text);
  if (qline) {
    // The line breaks are ours (from "/"); a caller's outside text comes
    // with its control bytes shown already (keep_slashes).
    std::printf(" %.*s\n", static_cast<int>(trimmed.size()), trimmed.data());
    std::fflush(stdout);
  } else {
    // The cuts come after trimming, so the box gets at most 511 characters of text and 63 of
    // trimmed title.
    const std::string box_text(trimmed.substr(0, box_text_limit));
    const std::string box_title(trim_right(tit).substr(0, box_title_limit));
    // A fatal status shows an error box here, but unlike errors and warnings it is not written to
    // the error log below.
    DisplayMessage(box_title.c_str(), box_text.c_str(), msg_status);
  }
  // The log gets the caller's text: its "/" and "\/" keep their meaning there.
  if (given == s_error || given == s_warning) log_error_f(trim_right(msg), given);
}

void error_message(int& msg_status, std::string_view msg, bool qline) {
  error_message_tit(msg_status, "Fendri", msg, qline);
}

void error_message_qzk(int& msg_status, std::string_view, std::string_view msg, bool qli) {
  // Counted before anything is shown, on either path; question statuses count as neither.
  if (msg_status == s_error) ++cmndta001.nberr;
  if (msg_status == s_warning) ++cmndta001.nbwarn;
  upd_err_count(cmndta001.nberr, cmndta001.nbwarn);
  const std::string_view trimmed = trim_right(msg);
  // A trace line on standard output: T or F for Disable_Warnings, then the status and the trimmed
  // text with its controls escaped.
  std::printf("error_message_qzk : %c %d %s\n", quendbg00.qdis_wrn ? 'T' : 'F', msg_status,
              escape_controls(trimmed).c_str());
  std::fflush(stdout);
  // Without Disable_Warnings the box path is taken with the main program's title; the tit argument
  // is never read.
  if (!quendbg00.qdis_wrn) {
    error_message_tit(msg_status, loca_c.msg_tit, msg, qli);
    return;
  }
  // No box: the log and the map. A question asks nothing and keeps its status.
  note_problem(msg_status, msg);
  // Statuses outside 0 to 15 get the blank prefix instead of indexing past the table; 11 to 13
  // fall on blank entries too.
  const bool in_table = msg_status >= 0 && msg_status < 16;
  log_message_f(std::string(in_table ? level_prefix[msg_status] : "   ") + std::string(trimmed));
  std::string lines[map_lines];
  // Only the first 1024 characters of the trimmed text are split into map lines.
  const int used = map_form(trimmed.substr(0, text_field), lines);
  for (int i = 0; i < used; ++i) std::printf("%s\n", escape_controls(lines[i]).c_str());
  std::fflush(stdout);
  // Unused slots go as empty strings, so screen_message gets three valid texts along with the
  // count used.
  screen_message(msg_status, used, lines[0].c_str(), lines[1].c_str(), lines[2].c_str());
}

void error_message_qzk_c(const char* msg, int st) {
  std::string text;
  int copied = 0;
  // strcpy_c2f fills text from msg within the 256 limit; a null msg is taken as empty.
  strcpy_c2f(msg ? msg : "", text, c_text_field, copied);
  std::printf("error_message_qzk_c %d %zu %s\n", st, text.size(), escape_controls(text).c_str());
  // st is a value parameter, so whatever the reporter does to status never reaches the caller.
  int status = st;
  error_message_qzk(status, cmndta000.app_name, text, false);
}
