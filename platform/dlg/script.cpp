/*
 * Runs the scripted backend. Each request is appended to the record first. The first answer line
 * is then taken out of the script, which is rewritten without it, and the answer is mapped to a
 * message or chooser reply. The mutex serialises script_show, so threads never take the same line.
 * read_dialog_record reverses record's escaping.
 */
#include "platform/dlg/script.h"

#include "platform/fs/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace platform::dlg {
namespace {

std::mutex script_mutex;

// Backslash is escaped too, so a literal backslash before a t reads back as those two characters
// rather than a tab.
std::string escape(std::string_view field) {
  std::string out;
  for (char c : field) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else out.push_back(c);
  }
  return out;
}

std::string unescape(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // A lone backslash at the very end is kept. Any escaped character other than t or n stands for
    // itself, so "\\" gives one backslash.
    if (field[i] != '\\' || i + 1 == field.size()) {
      out.push_back(field[i]);
      continue;
    }
    const char next = field[++i];
    out.push_back(next == 't' ? '\t' : next == 'n' ? '\n' : next);
  }
  return out;
}

// Appended to, never through a link planted under the record's name.
void record(const Request& r, const std::string& script_path) {
  std::ostringstream out;
  out << kind_name(r.kind) << '\t' << buttons_name(r.buttons) << '\t' << icon_name(r.icon) << '\t'
      << escape(r.title) << '\t' << escape(r.text) << '\t' << escape(r.initial);
  for (const std::string& p : r.patterns) out << '\t' << escape(p);
  out << '\n';
  // O_APPEND puts each line at the end of the file. A failed open drops the record line, and the
  // dialog still gets its answer.
  const int fd = open(script_record_path(script_path).c_str(),
                      O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string line = out.str();
  if (write(fd, line.data(), line.size()) < 0) {
    // a record that cannot be written is left out; the answer still counts
  }
  close(fd);
}

// Takes the first answer line out of the script; false when none is left.
bool take_answer(const std::string& script_path, std::string& answer) {
  std::ifstream in(script_path, std::ios::binary);
  if (!in) return false;
  std::string line, rest;
  bool found = false;
  while (std::getline(in, line)) {
    // A CR LF line is cut to its text, so a script written with Windows line ends still matches
    // "ok" and the other answers.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank and "#" lines before the answer are dropped from the rewritten script; every line
    // after it is kept.
    if (!found && !line.empty() && line[0] != '#') {
      answer = line;
      found = true;
      continue;
    }
    if (found) rest += line + '\n';
  }
  in.close();
  if (!found) return false;
  // The remaining lines are written back, each ended by a line feed, so the next box or a later
  // program reads the next answer.
  platform::replace_file_content(script_path, rest, nullptr);
  return true;
}

Reply answer_message(const Request& r, const std::string& answer) {
  Reply reply;
  if (answer == "ok" || answer == "yes" || answer == "1") reply.button = 1;
  else if (answer == "no") reply.button = r.buttons == Buttons::yesnocancel ? 2 : 0;
  else if (answer == "cancel" || answer == "0") reply.button = 0;
  else if (answer == "2") reply.button = 2;
  else return default_reply(r, "dialog script answer \"" + answer + "\" does not fit a message box");
  return reply;
}

Reply answer_chooser(const Request& r, const std::string& answer) {
  Reply reply;
  // rfind at 0 tests for a prefix: "text /tmp/a" gives "/tmp/a", while "text" or "text " gives an
  // empty text with chosen true.
  if (answer.rfind("text ", 0) == 0 || answer == "text") {
    reply.chosen = true;
    reply.text = answer.size() > 5 ? answer.substr(5) : std::string();
  } else if (answer == "ok" || answer == "yes") {
    reply.chosen = true;
    reply.text = r.initial;
  } else if (answer != "cancel" && answer != "no") {
    return default_reply(r, "dialog script answer \"" + answer + "\" does not fit a chooser");
  }
  return reply;
}

} // namespace

std::string script_record_path(const std::string& script_path) { return script_path + ".record"; }

Reply script_show(const Request& r, const std::string& script_path) {
  std::lock_guard lock(script_mutex);
  record(r, script_path);
  std::string answer;
  if (!take_answer(script_path, answer))
    return default_reply(r, "dialog script " + script_path + " has no answer left");
  if (answer == "default") return default_reply(r, "dialog script asks for the default");
  return r.kind == Kind::message ? answer_message(r, answer) : answer_chooser(r, answer);
}

std::vector<RecordedBox> read_dialog_record(const std::string& script_path) {
  std::vector<RecordedBox> boxes;
  std::ifstream in(script_record_path(script_path), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    while (std::getline(split, field, '\t')) fields.push_back(unescape(field));
    // getline drops a final empty field, so one is added back for a line ending in a tab, such as
    // an empty initial with no patterns.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    // Short lines are padded so the six named fields exist; fields past the sixth become patterns.
    fields.resize(std::max<size_t>(fields.size(), 6));
    RecordedBox box{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], {}};
    box.patterns.assign(fields.begin() + 6, fields.end());
    boxes.push_back(std::move(box));
  }
  return boxes;
}

} // namespace platform::dlg
