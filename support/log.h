#pragma once
// The run log, the error log and their echo on standard output.
// Every module logs through log_message_f; each call writes its lines whole,
// from any thread.
//
// A message picks its level by its first three characters: "{I}" info, "{W}"
// warning, "{E}" error, "{F}" fatal (logged, then the program ends); anything
// else is a plain line. Warnings, errors and fatal errors also go to
// ErrorLog.txt (in the program folder's Logs folder, else the program folder).
// In a text, "/" starts a new line, unless the whole text is in double quotes.

#include <string>
#include <string_view>

inline constexpr int fil_log = 33; // run log
inline constexpr int fil_err = 66; // error log

// Writes one message, or starts the run log for a "CREATE name" message
// ("CREATE " alone or "CREATE-SEND-NAME": a dated name in the current folder).
// Before any "CREATE", messages go to "Logfile.txt" in the current folder.
// A "{F}" message ends the program through fatal_exit().
// For "CREATE-SEND-NAME", *created_name receives the dated name made.
void log_message_f(std::string_view msg, std::string* created_name = nullptr);

// One plain line, whatever its first characters: neither a level nor a
// "CREATE" is read from it. For messages that begin with text from outside
// (a file, airfield or landscape name, a serial chunk): such text never
// chooses a level nor moves the log.
void log_plain_f(std::string_view msg);

// The log keeps its own copy of the program folder (cmndta000.app_path, or
// the executable's folder when that is blank) and of cmndta001.qdebug0,
// taken at every "CREATE" and here; call it on the main thread after
// changing either.
void settle_log_folder();

// One error-log entry; kind 1 error, 2 warning, 3 fatal (ends the program).
void log_error_f(std::string_view msg, int nsta);

// Writes text to a unit (fil_log or fil_err) and to standard output, a line per "/" piece.
void print_message(int nunit, std::string_view text);

// Entries for NUL-terminated text (at most 1024 characters are taken).
void log_message(const char* string);
void log_error(const char* string, int kind);

// Lets a message in progress finish, then closes and flushes both logs and
// standard output: the program is about to end.
void log_finish();

// A "/" in a message starts a new line, in the logs, the boxes and the map;
// "\/" stands for the slash itself. Paths of this system hold slashes: wrap
// them with keep_slashes() before putting them into a message. Wrap every
// name or text from outside too: it also shows each byte below 32 as \xNN,
// so a line feed in a name cannot forge a line of the log or of a box.
std::string keep_slashes(std::string_view text);

// The text with each byte below 32 shown as \xNN, as keep_slashes() shows
// it, slashes left alone: for names, paths and other text from outside that
// go straight to standard output (StdOut.log), where an escape sequence, a
// bell or a line feed would garble the console or forge a line.
std::string escape_controls(std::string_view text);

// Position of the first "/" at or after from that starts a new line (one not
// written "\/"), or npos.
size_t find_line_slash(std::string_view text, size_t from = 0);

// The text with every "\/" turned into "/".
std::string unescape_slashes(std::string_view text);
