#pragma once
// Standard output and standard error into StdOut.log and StdErr.log (in the
// Logs folder when the program folder has one), keeping the previous run's
// files as ".bak".

#include <string_view>

// Backs up the previous files and redirects both streams into the program
// folder's files; a failed redirection shows "Error redirecting" and ends the
// program with the fatal status.
void begin_redirect();

// The same for a given program folder (ending with its separator).
void begin_redirect_in(std::string_view program_folder);

// Renames fnam to fnam + ".bak", replacing an older backup. A backup that
// cannot be replaced (read-only, or a folder) leaves fnam where it is.
void backup_file(std::string_view fnam);

// Points standard output and standard error at the two files, emptied first.
// 0 on success, 255 on failure (the reason goes to standard error).
int start_redirect(const char* Outfile, const char* Errfile);

// Puts the original streams back; always 0.
int stop_redirect();
