#pragma once
// The UDP start step and the simulator's own UDP settings: each installed
// simulator version's Settings\UDP.ini must have its UDP output on and
// extended; otherwise the user edits it (at most twice). The program warns
// when the simulator sends to another port than the one it listens on,
// unless the sibling telemetry tool forwards to that port.

#include <string>

// Message texts of the editing notice, filled once at start.
struct udpmsg_t {
  std::string title;        // box title, 32 characters
  std::string edit_notice;  // first line of the editing notice
  std::string not_enabled;  // added when Enabled is not 1
  std::string not_extended; // added when ExtendedData1 is not 1
};
extern udpmsg_t udpmsg;

void init_murzol_msg();

// The UDP start step: checks the simulator's UDP.ini files, warns about a
// port mismatch and opens the sockets; a failure raises udp_error. Two
// installed versions whose files differ end the program (fatal status).
void init_3();

// Checks one UDP.ini (a Windows path text, e.g. "C:\Condor3\Settings\UDP.ini")
// of simulator version v and runs the editing passes. port: the simulator's
// destination port, or 55278 when the file is missing, unreadable or names
// none. After a second failing edit the program ends (fatal status).
void set_udp_ini(const std::string& file, int v, int& port, int& interval, int& extended,
                 std::string& host);

// Reads one UDP.ini (a host path). The four integers start at 0 and host
// keeps its value unless the file sets it. 0 when read to its end, else the
// system's error number of the open or the read.
int read_udp_ini(const std::string& file, int& enabled, int& port, int& interval, int& extended,
                 std::string& host);

// "Forward Port" of the sibling tool's settings ("..\Murzol\Settings\Murzol.ini",
// else ".\Settings\Murzol.ini", from the current folder); 0 when none.
int murzol_fwd_port();

// Text of the box that waits while the desktop's editor has UDP.ini open.
inline constexpr const char* udp_ini_save_prompt = "Save UDP.ini, then press OK";
