#pragma once
// The program folder (the folder of the running executable, where settings,
// logs and data files live) and the splitting of path names into folder and
// file name.
//
// Path texts come in two forms: the program's own Linux paths ("/opt/x/") and
// the simulator's Windows paths ("C:\Condor3\"). Both "\" and "/" separate
// folders here; a folder handed on ends with its separator. The program folder
// ends with "/" on Linux.

#include <string>
#include <string_view>

// Full path of the running executable into path (len bytes, NUL-terminated).
// Returns its length, 0 on failure, len when the path was cut.
int GetExePath(char* path, int len);

// The program folder with its trailing separator; empty when the executable's
// path cannot be read (names resolved against it are then relative to the
// current folder).
std::string get_inst_path();

// At start-up, before anything is resolved against it: the program folder
// into cmndta000.app_path and the log's copy. A program that cannot read its
// own executable's path would put its files who knows where: it ends here,
// with the fatal status.
void settle_program_folder();

// The folder of an executable path, as get_inst_path makes it: the folder part
// with its separator, the drive letter upper-cased in a Windows-form path
// ("c:\Games\x.exe" gives "C:\Games\").
std::string inst_path_from_exe(std::string_view exe_path);

// The file-name part: the text after the last separator, the whole path when
// it has none, empty for an empty path.
std::string extract_name(std::string_view path);

// Splits a path (its first 1024 characters) into the folder, up to and
// including the last separator, and the name after it. A path without a
// separator gives the folder "./"; ".." gives "../" and an empty name; an
// empty path gives both empty.
void extract_path_name(std::string_view path, std::string& folder, std::string& name);

// The parent folder, without a trailing separator: "C:\a\b" and "C:\a\b\" give
// "C:\a"; "C:\a" gives "C:"; "x/y" gives "x". A path whose only separator
// (before its last character) is its first character, as "\x" or "/x", is
// returned unchanged; one with no separator before its last character ("C:\")
// gives an empty parent.
std::string updir(std::string_view path);
