#pragma once
// The main program's start on the computing side: the program folder and its
// log, the command line around the settings file, the simulator's
// installation and pilot folder, the flight-plan file, the statistics file
// and the settings hand-over. The display side takes over from there
// (start_graphics), on the main thread.

#include "settings/param_list.h"

#include <string>
#include <vector>

// What the display start receives.
struct start_handover {
  opt_array c_opt{};
  std::string version;        // "1.7.0.1"
  std::string program_folder; // with its trailing separator
};

// The program's version number, 1701.
void vers_num(int& version);

// Runs the whole start. Ends the process itself for -help (status 0) and for
// every start that cannot go on (the fatal status, after its message).
start_handover program_start(std::vector<std::string> args);

// The steps from the settings file on, for a start whose folder, log and
// first pass are done (tests enter here): the settings file (empty name:
// "Brelvin.ini"), the version test, the second pass, the installation, the
// pilot folder, the flight-plan file, the statistics file and the hand-over.
// Returns false when the start cannot go on (the message was given).
bool start_from_settings(const std::vector<std::string>& args, const std::string& settings_name,
                         start_handover& handover);
