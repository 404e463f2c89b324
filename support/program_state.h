#pragma once
// Program-wide state records that the log, the messages and the start-up of
// both programs share.

#include <array>
#include <string>

// Program identity and folder.
struct cmndta000_t {
  std::string text_editor = "notepad"; // editor command for the simulator's UDP settings, up to 260 characters
  std::string app_path;                // program folder with its trailing separator, up to 260 characters;
                                       // the error log looks it up again when it is blank
  std::string app_name;                // the program's own name, e.g. "Brelvin", up to 32 characters
};
extern cmndta000_t cmndta000;

// Language, console flag, download period and message counters.
struct cmndta001_t {
  bool qfr = false;    // French texts
  bool qline = false;  // messages as console text (never set true)
  int nauto_upd = 1;   // data-file check period, days
  int nbwarn = 0;      // warnings since start
  int nberr = 0;       // errors since start
  bool qdebug0 = false; // echo the error-log entries' input on standard output
};
extern cmndta001_t cmndta001;

// Debug switches and Disable_Warnings.
struct quendbg00_t {
  bool qdbg_l = false;
  bool qdbg_l_0 = false; // -d
  bool qdbg_l_1 = false; // -D
  bool qverb = false;
  bool qdis_wrn = false; // Disable_Warnings: messages go to the log and the map
};
extern quendbg00_t quendbg00;

inline constexpr int igc_hdr_lines = 100; // header lines kept from an opened IGC file
inline constexpr int igc_hdr_len = 80;     // characters kept of each

// Texts of the main program.
struct loca_c_t {
  std::string infile;  // flight-plan path, up to 260 characters
  std::string msg_tit; // message-box title, up to 40 characters
  std::string cext;    // analysis mode: extension of the opened flight file, up to 12 characters
  std::array<std::string, igc_hdr_lines> igc_hdr; // analysis mode: header lines of the opened IGC file
};
extern loca_c_t loca_c;
