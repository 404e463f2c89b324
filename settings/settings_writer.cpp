// Writing a settings file: the template copied line by line, with the
// current value after every key the writer knows.
#include "settings/settings_file.h"

#include "platform/fs/file_replacement.h"

#include "settings/settings_records.h"
#include "settings/settings_renderings.h"
#include "support/bounded_line.h"
#include "support/error_meaning.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t line_length = 256; // characters of a template line that count

std::string_view without_trailing_blanks(std::string_view s) {
  const std::size_t end = s.find_last_not_of(" \t\r");
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

bool is_absolute_name(std::string_view name) {
  if (name.empty()) return false;
  if (name[0] == '/' || name[0] == '\\') return true;
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// The error number and, for a pilot, what it means: "13 (permission denied)".
std::string status_text(int status) {
  const std::string meaning = error_meaning(status, cmndta001.qfr);
  return std::to_string(status) + (meaning.empty() ? "" : " (" + meaning + ")");
}

void show_error(const std::string& msg) {
  int status = s_error;
  error_message_qzk(status, cmndta000.app_name, msg.substr(0, 256), cmndta001.qline);
}

bool make_backup(const std::string& target, const std::string& backup) {
  std::error_code ec;
  if (!fs::exists(target, ec)) return true;
  std::string why;
  errno = 0;
  const bool copied = platform::replace_file_copy(target, backup, &why);
  const int status = copied ? 0 : (errno ? errno : -1);
  std::printf("COPY : %s -> %s\nCOPY : %d\n", escape_controls(target).c_str(), escape_controls(backup).c_str(), status);
  if (copied) return true;
  show_error(keep_slashes(target) + (cmndta001.qfr ? " :/ Copie vers :" : " :/ Copy to :") +
             keep_slashes(backup) + (cmndta001.qfr ? "/Impossible" : "/Failed") +
             (status > 0 ? " " + status_text(status) : ""));
  return false;
}

// The waypoint files, one line each; a file in the program folder is
// written relative to it.
void write_cup_files(std::ostream& out) {
  const std::string& folder = cmndta000.app_path;
  for (int i = 1; i <= loca00.nbcup && i <= max_cup_files; ++i) {
    const std::string& file = quenth01.cupfile[i];
    if (!quenth01.cupurl[i].empty())
      out << "CupFile=" << quenth01.cupurl[i] << '\n';
    else if (!folder.empty() && file.compare(0, folder.size(), folder) == 0)
      out << "CupFile=%INST%\\" << file.substr(folder.size()) << '\n';
    else
      out << "CupFile=" << file << '\n';
  }
}

// One template line: dropped, copied, or replaced by the key and its value.
void write_line(std::ostream& out, std::string_view line, bool& cup_files_done) {
  if (!line.empty() && line[0] == '*') return;
  if (line.empty() || line[0] == '#' || line.find('=') == std::string_view::npos) {
    out << line << '\n';
    return;
  }
  std::string key, value;
  extract_key_val(line, key, value);
  if (key == "CupFile") {
    if (!cup_files_done) write_cup_files(out);
    cup_files_done = true;
    return;
  }
  if (!writer_knows(key)) {
    out << line << '\n';
    return;
  }
  const std::optional<std::string> text = render_setting(key);
  if (!text) return;
  // A single blank stays: it is the whole value of an unused forward address.
  out << key << '=' << (*text == " " ? *text : std::string(without_trailing_blanks(*text)))
      << '\n';
}

bool walk_template(std::ifstream& in, std::ostream& out) {
  bool cup_files_done = false;
  std::string raw;
  while (read_bounded_line(in, raw, line_length)) {
    write_line(out, without_trailing_blanks(raw), cup_files_done);
  }
  return !in.bad();
}

} // namespace

std::string settings_target_name(std::string_view fnam) {
  const std::string name(without_trailing_blanks(fnam));
  if (is_absolute_name(name)) return name;
  return cmndta000.app_path + name;
}

int wr_local_ini(std::string_view fnam) {
  const std::string& folder = cmndta000.app_path;
  const std::string template_name = folder + settings_template_name;
  const std::string target = settings_target_name(fnam);
  const std::string backup = target + ".bak";
  log_message_f("sce_file : " + keep_slashes(template_name));
  log_message_f("ori_file : " + keep_slashes(folder + settings_file_name));
  log_message_f("new_file : " + keep_slashes(target));
  log_message_f("bak_file : " + keep_slashes(backup));
  if (quendbg00.qdbg_l_0) std::printf("%s\n", escape_controls(target).c_str());

  if (!make_backup(target, backup)) return settings_write_failed;

  std::ifstream in(template_name, std::ios::binary);
  if (!in) {
    show_error(keep_slashes(template_name) +
               (cmndta001.qfr ? " Ouverture impossible " : " Error opening ") + status_text(errno));
    return settings_write_failed;
  }
  std::ostringstream content;
  if (!walk_template(in, content)) return settings_write_failed;

  // The new content replaces the file only once it is complete on disk, so
  // a failure on the way leaves the old file whole.
  std::string why;
  errno = 0;
  if (!platform::replace_file_content(target, content.str(), &why)) {
    const int status = errno ? errno : -1;
    std::printf("%s\n", escape_controls(why).c_str());
    show_error(keep_slashes(target) + (cmndta001.qfr ? " Ecriture impossible " : " Error writing ") +
               status_text(status));
    return settings_write_failed;
  }
  return settings_write_done;
}
