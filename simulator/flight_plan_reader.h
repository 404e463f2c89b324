#pragma once
// Reads the simulator's flight plan into the flight-plan and glider records
// (simulator/flight_plan_records.h, simulator/glider_records.h): the version,
// the task and its turnpoints, penalty zones, disabled airspaces, the weather
// and its zones, the glider, the game options and the description. Version-2
// plans are mapped onto the version-3 model (their single weather becomes
// zone 0, "Base"). The same reader takes a plan embedded in a flight log,
// whose lines carry the prefix "LCONFPL" and which ends before the line
// starting "LCONFlightInfo".
//
// The plan is untrusted: a key whose index lies outside its table is ignored
// with a log line, counts are held to the tables on reading, and a value that
// does not read leaves its member unchanged; so does a temperature beyond
// 100 degrees or a height beyond 100 km either way, with a log line. A plan of more than 31 turnpoint
// entries ends the program with a message, or, in the refusing form, is
// refused with that message.

#include <istream>
#include <string_view>

// How a reading ended (the status of the last line read).
inline constexpr int fpl_end_of_input = -1; // the input ran out
inline constexpr int fpl_stopped = 0;       // at an "LCONFlightInfo" line or the blank line after the description
inline constexpr int fpl_refused = 1;       // refusing form: more turnpoints than the tables hold

inline constexpr int fpl_max_entries = 31;  // turnpoint entries a plan may have, the takeoff included

// Reads the plan from `in`; `file_name` is kept in fpl_000. With `replace`
// the records are reset first and, at the end, a version-2 plan gets its base
// zone and the leg lengths are computed; without it the plan is read into the
// records as they stand. `verbose` also prints the version and the number of
// legs; `french` picks the language of the message for too many turnpoints.
// `lines`: lines processed (blank lines, the stop line and description lines
// not counted); `status`: fpl_end_of_input or fpl_stopped. A task with a
// turnpoint far outside any landscape is left out with an error message: the
// map runs without a task.
void read_fpl(std::istream& in, std::string_view file_name, bool replace, bool verbose, bool french, int& lines,
              int& status);

// The same for a plan that comes with a recorded flight: a plan of more than
// 31 turnpoint entries shows the message, stops the reading, resets the
// flight-plan and glider records and gives status fpl_refused; the program
// goes on. A turnpoint far outside any landscape refuses the plan alike.
void read_fpl_refusing(std::istream& in, std::string_view file_name, bool replace, bool verbose, bool french,
                       int& lines, int& status);

// Cloud base of the base weather (zone 0), m MSL: the takeoff elevation plus
// 125 m per degree of spread between temperature and dew point, at most the
// inversion height above it.
float get_cloud_base();
