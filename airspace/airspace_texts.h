#pragma once
// Decoders of the airspace file's texts: coordinates in degrees, minutes and
// seconds; floor and ceiling heights; class texts; accented letters in names.

#include <string>
#include <string_view>

// Results of extract_coord.
inline constexpr int coord_ok = 0;
inline constexpr int coord_no_hemisphere = -1; // no N or S in the text
inline constexpr int coord_format_error = 1;   // a component is missing or does not read

// Heights (m): 0 or more above mean sea level, -h for h above the ground.
inline constexpr float alt_unlimited = 20000.0f;   // "UNLIMITED"
inline constexpr float alt_unreadable = -999999.0f; // a text that does not decode

// Latitude and longitude (degrees, north and east positive) of a text
// "D:M:S N D:M:S E": blanks around the numbers, lower-case letters and a
// decimal fraction of the last component are allowed; degrees with decimal
// minutes ("39:29.7 N 119:46.5 W") and decimal degrees read as well; dots
// used as separators are repaired with one warning. A latitude beyond 90 or
// a longitude beyond 180 degrees is a format error. Errors are reported in
// a message box; on any error rlat and rlon are left as they were, so a
// caller skips the point.
int extract_coord(std::string_view str, float& rlat, float& rlon);

// The same decoding without any message: repaired receives the text with its
// separators repaired ("" when nothing was repaired). For a reader that
// reports a whole file's coordinates at once.
int read_coord(std::string_view str, float& rlat, float& rlon, std::string& repaired);

// Height of a floor or ceiling text: "SFC" and "GND" 0, "UNLIMITED" 20000,
// "FL95" 2895.6, "4500FT AMSL" 1371.6, "1500 MSL" 457.2 (feet by default),
// "500M AGL" -500. A text that does not read is logged and gives
// alt_unreadable (its opposite when above the ground).
float decode_alt_as(std::string_view str);

// The same decoding without a log line: false, h unchanged, when the text
// does not read.
bool read_alt_as(std::string_view str, float& h);

// Class code of a class or type text: "UNCLASSIFIED" 13, "W" 10, else the
// first class name equal to the text (case-sensitive; blank gives 14),
// else 13.
int get_typ(std::string_view str);

// è and é become e, à becomes a (Windows-1252 bytes).
void clean_text(std::string& str);
