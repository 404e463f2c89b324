#pragma once
// The user's commands around the settings file: save the settings under a
// chosen name or as the program's settings file, load a saved configuration,
// and open the user manual.

// write_conf's mode that asks the user for a file; any other mode writes the
// program's settings file "Brelvin.ini" in the program folder.
inline constexpr int conf_ask_for_file = 1;

// Writes the current settings; tells the user when the file was saved
// (unless Disable_Warnings). A cancelled dialog writes nothing.
void write_conf(int mode);

// Reads a settings file the user chooses over the current settings, applies
// its landing-area classes, and hands the result to the display side. A read
// error or repeated key bindings are reported; the program goes on with what
// was read.
void read_conf();

// Opens the user manual of the interface language in the desktop's PDF
// viewer and returns at once.
void display_manual();
