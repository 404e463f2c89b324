#pragma once
// Writes the flight-plan records as a flight plan of the simulator's
// version-3 text form: turnpoints, penalty zones, disabled airspaces,
// weather zones, glider, game options and description. In the IGC form every
// line carries the prefix "LCONFPL" and no blank line is written, so that the
// plan can stand as L records of an IGC file and read back through read_fpl.

#include <ostream>
#include <string_view>

// out: the open output; iost: on return the larger of its value and the
// write status of the "[Description]" line (0 when written); qigc: the IGC
// form; new_landscape: written after "Landscape=", trailing blanks removed.
// Counts are held to the records' tables.
void write_fpl_v3(std::ostream& out, int& iost, bool qigc, std::string_view new_landscape);
