#pragma once
// Both programs work from their program folder, however they were started: at
// start-up the file names on the command line are made absolute against the
// folder the user started from, then the program changes to its own folder.

#include <string>
#include <vector>

// Which arguments name files.
struct FileArgumentRules {
  std::vector<std::string> options_before_file; // the next argument names a file ("-I"),
                                                // unless it begins with "-"
  std::vector<std::string> prefixes_of_file;    // the rest of the argument names a file ("-F:")
  bool bare_arguments_are_files = false;        // an argument not beginning with "-" names a file
};

// A file name made absolute against folder (a host path ending with "/"):
// relative names only; host ("/x"), drive ("C:\x") and "%INST%\x" names and
// an empty name stay as they are.
std::string absolute_file_name(const std::string& name, const std::string& folder);

// Makes the file arguments of args (args[0] is the program) absolute against
// the current folder, then changes to program_folder. False, with the reason,
// when that folder cannot be entered (the arguments are already absolute).
bool enter_program_folder(std::vector<std::string>& args, const FileArgumentRules& rules,
                          const std::string& program_folder, std::string& error);
