/*
 * Wraps the platform dialog calls: each builds its request, logs when the reply came by default
 * rather than from a person, and turns the reply into a result flag plus the text and its length.
 * An empty or refused file or folder choice is reported in a box and the error log; the input box
 * returns quietly with length 0. The two substring helpers clip their positions to the text
 * instead of failing.
 */
#include "support/file_dialogs.h"

#include "platform/dlg/dlg.h"
#include "support/language.h"
#include "support/log.h"
#include "support/messages.h"

#include <algorithm>
#include <cstdio>

namespace {

// Windows-1252 texts of the empty-choice boxes.
constexpr const char* no_file_en = "No file specification returned";
constexpr const char* no_file_fr = "Aucun fichier sp\xE9" "cifi\xE9";
constexpr const char* no_folder_en = "No folder returned";
constexpr const char* no_folder_fr = "Aucun dossier sp\xE9" "cifi\xE9";

// The box and the error-log warning for an empty choice.
void report_empty_choice(const char* title, const char* english, const char* french) {
  // The box follows IsLanguageFrench, while check_writable_folder follows cmndta001.qfr.
  const char* text = IsLanguageFrench() ? french : english;
  int status = s_warning;
  DisplayMessage(title, text, status);
  log_error(text, s_warning);
}

void log_default_answer(std::string_view title, const platform::dlg::Reply& reply) {
  // Logged only for a default reply, with the reply's note, so an unattended run leaves a trace.
  if (reply.by_default)
    log_message_f("No one to answer the dialog \"" + keep_slashes(title) + "\" (" +
                  keep_slashes(reply.note) + "): nothing chosen");
}

} // namespace

std::vector<std::string> split_filter(std::string_view filter) {
  std::vector<std::string> patterns;
  while (!filter.empty()) {
    const size_t comma = filter.find(',');
    // A comma at position 0 cannot end a pattern, so ",*.x" stays whole; "*.trn,*.dem" gives
    // "*.trn" then "*.dem", and a trailing comma adds nothing because the loop ends on the empty
    // rest.
    if (comma == std::string_view::npos || comma == 0) {
      patterns.emplace_back(filter);
      break;
    }
    patterns.emplace_back(filter.substr(0, comma));
    filter = filter.substr(comma + 1);
  }
  return patterns;
}

int GetFileName(std::string& file, std::string_view title, std::string_view path,
                std::string_view filter, std::string_view, int multi, int& len) {
  // Traces filter and path with their lengths on standard output, control characters escaped.
  std::printf("GetFileName %s %zu\n", escape_controls(filter).c_str(), filter.size());
  std::printf("GetFileName %s %zu\n", escape_controls(path).c_str(), path.size());
  const platform::dlg::Reply reply =
      platform::dlg::open_file(title, path, split_filter(filter), "", multi != 0);
  log_default_answer(title, reply);
  // A reply chosen but empty counts as no choice, so a result of 1 always comes with a non-empty
  // name.
  if (reply.chosen && !reply.text.empty()) {
    file = reply.text;
    len = static_cast<int>(file.size());
    return 1;
  }
  report_empty_choice("Get file", no_file_en, no_file_fr);
  len = 0;
  return 0;
}

int SaveFileName(std::string& file, std::string_view title, std::string_view path,
                 std::string_view filter, std::string_view, int& len) {
  std::printf("SaveFileName %s %zu %s \n", escape_controls(filter).c_str(), filter.size(),
              escape_controls(path).c_str());
  const platform::dlg::Reply reply = platform::dlg::save_file(title, path, split_filter(filter), "");
  log_default_answer(title, reply);
  if (reply.chosen && !reply.text.empty()) {
    file = reply.text;
    len = static_cast<int>(file.size());
    return 1;
  }
  report_empty_choice("Save File", no_file_en, no_file_fr);
  len = 0;
  return 0;
}

int GetFolder(std::string_view title, std::string_view deflt, int& len, std::string& folder) {
  const platform::dlg::Reply reply = platform::dlg::select_folder(title, deflt);
  log_default_answer(title, reply);
  if (reply.chosen && !reply.text.empty()) {
    folder = reply.text;
    len = static_cast<int>(folder.size());
    return 0;
  }
  report_empty_choice("Select Folder", no_folder_en, no_folder_fr);
  len = 0;
  return 1;
}

void GetString(std::string_view title, std::string_view prompt, std::string& string,
               std::string_view def, int& len) {
  std::printf("%s\n", escape_controls(prompt).c_str());
  const platform::dlg::Reply reply = platform::dlg::input_box(title, prompt, def);
  log_default_answer(title, reply);
  // A cancelled box clears string even when a default was offered.
  string = reply.chosen ? reply.text : std::string();
  len = static_cast<int>(string.size());
  std::printf("%d %s\n", len, escape_controls(string).c_str());
}

void substrpos(std::string_view s, std::string& sub, int p1, int p2) {
  sub.clear();
  // A negative p1 is raised to 0 and p2 lowered to the last position: on "abcde", p1 -2, p2 2
  // gives "abc"; p1 3, p2 9 gives "de"; p2 negative gives nothing.
  if (p2 < p1 || p2 < 0) return;
  const int size = static_cast<int>(s.size());
  const int first = std::max(p1, 0);
  const int last = std::min(p2, size - 1);
  if (first <= last) sub.assign(s.substr(first, last - first + 1));
}

int substring(std::string_view s, std::string& sub, int p, int l) {
  sub.clear();
  // A start at or past the end returns 0 before substr, which would throw for a start beyond the
  // text; substr stops at the end itself, so p 3, l 10 on "abcde" gives "de" and returns 2.
  if (p < 0 || l <= 0 || p >= static_cast<int>(s.size())) return 0;
  sub.assign(s.substr(p, l));
  return static_cast<int>(sub.size());
}
