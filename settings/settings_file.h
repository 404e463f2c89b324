#pragma once
// The settings file "Brelvin.ini": key=value lines that both programs read
// into the settings records and write back through the template
// "Brelvin_default.ini" of the program folder.

#include <string>
#include <string_view>

inline constexpr const char* settings_file_name = "Brelvin.ini";
inline constexpr const char* settings_template_name = "Brelvin_default.ini";

// Results of rd_local_ini.
inline constexpr int settings_read_failed = 0;     // a line could not be read or held a bad value
inline constexpr int settings_read_complete = 1;   // read to its end, or no such file
inline constexpr int settings_read_duplicates = 2; // read to its end; key bindings repeat a code

// Reads a settings file over the current settings. Lines after a bad value
// are not read; what the lines before set stays set.
int rd_local_ini(std::string_view file);

// Where the last rd_local_ini stopped, ready for a message ("line 12:
// Window Position=50"); empty when it read to the end.
const std::string& settings_read_failure();

// Results of wr_local_ini.
inline constexpr int settings_write_done = 0;
inline constexpr int settings_write_failed = 1;

// Writes the current settings into a settings file, copying the template.
// An absolute name (a leading "/" or "\", or a drive letter) is used as it
// is; any other name is taken in the program folder. An existing file is
// first copied to its name with ".bak" appended; the new content goes to a
// temporary file beside it that replaces the file only when complete.
int wr_local_ini(std::string_view fnam);

// The full name wr_local_ini writes for fnam.
std::string settings_target_name(std::string_view fnam);

// Why wr_local_ini could not write fnam, in the program's language (the
// template missing, or the folder of the file a link leads to, or of its
// backup, taking no file); empty when it can. For a check before the user's
// edits depend on the write.
std::string settings_write_problem(std::string_view fnam);

// The version test after the start-up read: a file without a version or of
// an older one (by hundreds) is rewritten, and the user is told once the
// rewrite succeeded. Returns true when the file was rewritten.
bool update_old_settings_file(std::string_view file);
