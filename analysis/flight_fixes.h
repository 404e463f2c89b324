#pragma once
// The fixes of a recorded flight into the fix history quenthaler_mod::ppsec:
// an IGC file read whole (its positions converted to landscape metres once
// its terrain is known), or a flight track resampled to the first fix of
// each whole second. Each branch also resolves the flight's landscape and
// terrain, fills the turnpoint table and sets the wind from the plan.

#include <string>
#include <string_view>

// The folder the open dialogs start in and the last chosen flight plan; they
// last for the run.
extern std::string ftrpath;
extern std::string fplfile;

// Asks for a file in ftrpath under the title "<program> : <what>" (what_fr
// or what_en by the user's language); the name as chosen, fitted to a path
// field, blank when nothing was chosen.
std::string ask_flight_file(std::string_view what_fr, std::string_view what_en, std::string_view filter,
                            std::string_view desc);

// Each returns 1 to go on with ntot fixes in ppsec, or 0 to end the opening
// (every reason reported). nrec: the records read from a flight track (0 for
// an IGC file).
int read_igc_flight(const std::string& infile);
int read_track_flight(const std::string& infile, int& nrec);

// 1 when the flight lasts at least two minutes; else the warning, ntot = 0
// and 0.
int check_flight_duration();
