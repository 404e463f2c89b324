#pragma once
// Opening the simulator's flight-track file (".ftr") and reading its header:
// the task, the game options, the weather, the glider and the pilot go into
// the flight-plan and glider records and the recorded-flight records
// (analysis/recorded_flight_records.h). The file then stays open on channel
// u_ftr at its first fix for the fixes and trailer readers
// (flight_track_fixes.h).
//
// The file is a plain little-endian byte stream: "FTR", a 32-bit version
// (3040 = generation 3, 2510 = generation 2), the header of its generation,
// the fixes, from version 3040 on the flight events, and a trailer. The
// header's counts are held to the slots the header has, and the announced
// fix count to what the rest of the file can hold, each with one log line.

#include <string>
#include <string_view>

inline constexpr int ftr_v3_header_bytes = 21679; // generation 3: the fixes start here
inline constexpr int ftr_v2_header_bytes = 1879;  // generation 2: the fixes start here
inline constexpr int ftr_v2_first_read = 2003;    // bytes of a generation-2 file read into hdr
inline constexpr int ftr_fix_record_old = 40;     // fix record below version 3040
inline constexpr int ftr_fix_record_304 = 64;     // fix record from version 3040 on
inline constexpr int ftr_events_version = 3040;   // the 64-byte fixes and the events start here

// Opens fich (a Windows or host path, trailing blanks ignored), checks its
// signature and version, and reads its header. npts: the fixes to read, or 0
// when the file is not opened, not a flight-track file, of an unknown
// version, cut inside its header or without fixes (the file is then closed).
// Every refusal is logged with the whole path; a file without the signature
// also shows an error box.
void read_ftr_hdr(std::string_view fich, int& npts);

// The header of a generation-3 or generation-2 file already open on nunit
// (u_ftr); npts as above. Both rewind the file first.
void read_ftr_hdr_c3(int nunit, int& npts);
void read_ftr_hdr_c2(int nunit, int& npts);

// The task date's day count (day 2 = 1 January 1900) from the upper half of
// the file's double: whole days for the years 1989 to 2079.
int ftr_day_count(int upper_half);

// DDMMYY of a day count, each part held to two digits.
std::string ftr_date_text(int day_count);
