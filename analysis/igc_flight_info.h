#pragma once
// The L records that carry a flight track's flight plan and result into an
// IGC file: the version-2 plan rebuilt from the track's kept header bytes and
// the plan records, and the flight information from its trailer bytes
// (analysis/recorded_flight_records.h).

#include <array>
#include <ostream>
#include <string>

// Texts of the trailer's player status, 1..10 (entry 0 unused).
extern const std::array<std::string, 11> playerstatus;
inline constexpr const char* unknown_player_status = "??????";

// Writes on out (lines end CR LF): with qtrailonly only the ten
// "LCONFlightInfo" lines and the interpolation line, else the version-2 plan
// as "LCONFPL" lines before them. The penalty-zone count of the header is
// held to the 8 zones that lie before its weather.
void write_igc_fpl(std::ostream& out, bool qtrailonly);
