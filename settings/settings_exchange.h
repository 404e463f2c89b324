#pragma once
// The Parameters command's exchange with the settings program: the current
// settings go into a temporary settings file in the program folder, the
// settings program edits it while this program waits, and a saved file comes
// back into the settings and the display side.

#include <string>

inline constexpr const char* setup_program_name = "Brelvin_Setup"; // in the program folder

// The settings program's exit codes, as set_prm returns them.
inline constexpr int setup_cancelled = 0;
inline constexpr int setup_saved = 1;
inline constexpr int setup_bit_changed = 2; // the TEZ switch or the ground clearance changed
inline constexpr int setup_bit_reach = 4;   // a reach-grid size or the ground clearance changed
inline constexpr int setup_failed = 32;     // it could not set itself up (see its log)
// set_prm's own result: the settings program could not be started, or it did
// not end by itself (killed by a signal). Callers take it as both bits.
inline constexpr int setup_not_run = -1;

// "Brelvin_TMP_" and 20 random characters (digits and capitals) and ".ini".
std::string exchange_file_name();

// Runs the settings program on the current settings and waits for it. Any
// exit code of 1 or more but 32 means the file was saved: it is read back,
// handed to the display side, qfc_chg notes a change of the working glide
// ratio, and the task geometry is rebuilt when the finish minimum altitude
// moved by more than 0.1 m. The temporary file and its ".bak" are removed.
// Returns the exit code, setup_not_run, or 0 when the temporary file could
// not be written (the settings program is then not started).
int set_prm();
