/*
 * Resolves relative file arguments against the folder the process was started from, then moves the
 * process into the program folder. absolute_file_name decides for one name whether it is already
 * absolute. enter_program_folder uses the rules to pick which arguments name files and rewrites
 * each of them with absolute_file_name before changing folder. After the change, a relative name
 * would resolve against the wrong folder.
 */
#include "support/startup_paths.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string absolute_file_name(const std::string& name, const std::string& folder) {
  // Names starting with a slash or backslash are already rooted on the host, so they pass through
  // unchanged; an empty name stays empty.
  if (name.empty() || name[0] == '/' || name[0] == '\\') return name;
  // A letter followed by a colon is a drive name, such as "C:x" or "C:\x", and is returned
  // unchanged.
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return name;
  if (name.rfind("%INST%", 0) == 0) return name;
  // This avoids a doubled separator: folder "/home/u/" and name "a.dat" give "/home/u/a.dat". An
  // empty folder leaves the name relative.
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool enter_program_folder(std::vector<std::string>& args, const FileArgumentRules& rules,
                          const std::string& program_folder, std::string& error) {
  std::error_code ec;
  std::string here = fs::current_path(ec).string();
  // The slash is added only on success, so here.back() never runs on a path that failed to read;
  // with an error the loop below is skipped.
  if (!ec && here.back() != '/') here += '/';
  // Starting at 1 means args[i - 1] always exists and args[0] is never rewritten.
  for (size_t i = 1; i < args.size() && !ec; ++i) {
    std::string& arg = args[i];
    bool after_option = false;
    for (const std::string& option : rules.options_before_file)
      after_option = after_option || args[i - 1] == option;
    // An argument beginning with "-" is never taken as a file here, even after a file option, so
    // it falls through to the prefix rules.
    if ((after_option || rules.bare_arguments_are_files) && !arg.empty() && arg[0] != '-') {
      arg = absolute_file_name(arg, here);
      continue;
    }
    for (const std::string& prefix : rules.prefixes_of_file) {
      // At least one character must follow the prefix, so "-F:" alone stays as it is; the first
      // matching prefix wins.
      if (arg.size() > prefix.size() && arg.compare(0, prefix.size(), prefix) == 0) {
        size_t start = prefix.size();
        while (start < arg.size() && arg[start] == ' ') ++start; // blanks before the name
        // The prefix and its blanks are kept: with here "/w/", "-F: a.txt" becomes "-F: /w/a.txt".
        arg = arg.substr(0, start) + absolute_file_name(arg.substr(start), here);
        break;
      }
    }
  }
  if (ec) {
    error = "cannot read the current folder: " + ec.message();
    return false;
  }
  // With no program folder, the process stays where it started and the rewritten arguments still
  // hold.
  if (program_folder.empty()) return true;
  fs::current_path(program_folder, ec);
  if (ec) {
    error = "cannot enter the program folder " + program_folder + ": " + ec.message();
    return false;
  }
  return true;
}
