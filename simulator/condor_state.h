#pragma once
// The simulator's state from its log (flying or not) and the keyboard scan
// codes it assigns to a few of its commands (from the pilot's controls.ini).

#include <string_view>

// Results of condor_running.
inline constexpr int condor_flying = 1;       // the simulation was entered and not left
inline constexpr int condor_stopped = 0;      // the last simulation was left, or the simulator shuts down
inline constexpr int condor_not_started = -1; // no simulation marker yet
inline constexpr int condor_no_log = -999;    // no folder for the active version, or the log does not read

// Scan codes as the simulator's file holds them (DirectInput codes: an
// extended key carries 0x80); the key model converts them where they are
// handed to the display side. 0 at start; a code missing from the file keeps
// its value.
struct keydef_cndr_t {
  int scnchatc = 0; // reserved
  int keychato = 0; // never written; only the warning test reads it
  int scnchato = 0; // open the chat (command 3074 in version 3, 3040 in version 2)
  int scngrst = 0;  // command 3030 (version 3) or 3071 (version 2)
  int scnprtp = 0;  // previous turnpoint (3043, version 3)
  int scnnxtp = 0;  // next turnpoint (3042, version 3)
  int scnadvtp = 0; // advance turnpoint (3044, version 3)
  int scnbugw = 0;  // wiper (3023, version 3)
};
extern keydef_cndr_t keydef_cndr;

// The header line of the keyboard section of controls.ini.
inline constexpr std::string_view keyboard_section = "[{6F1D2B61-D5A0-11CF-BFC7-444553540000}]";

// Reads the whole log of the active version (cndrvers of inst00) again.
int condor_running();

// Reads fich into keydef_cndr, with the version-3 command codes when qc3,
// else those of version 2, without a word to the user. Result 0, or the
// positive status of a failed open or read.
int read_controls_keys(std::string_view fich, bool qc3);

// read_controls_keys, then a warning (msgkeymapp, "- Message", msgkeynosu)
// when no chat key is known. qdebug is not used.
int read_controls_ini(std::string_view fich, bool qc3, bool qdebug, std::string_view msgkeymapp,
                      std::string_view msgkeynosu);
