#pragma once
// Latitude and longitude texts to degrees and back. Degrees are 32-bit reals,
// north and east positive. Notations met: degrees and decimal minutes with a
// hemisphere letter (serial NMEA, waypoint files: 4530.123N, 00730.123E),
// the dotted form (45.30.123N), degrees-minutes-seconds with the degree sign
// (byte 0xB0 of Windows-1252), and plain decimal degrees.

#include "support/value_texts.h" // degree_sign

#include <array>
#include <string>
#include <string_view>

// Values of a text that did not read.
inline constexpr float coord_unread = -999.999f; // what_format, decode_coord
inline constexpr float cu_unread = -10000.0f;    // decode_lat_cu, decode_lon_cu
inline constexpr float dms_unread = -999.0f;     // decode_lat_lon

// Notation types returned by what_format and decode_coord.
inline constexpr int notation_unread = 0;
inline constexpr int notation_dms = 1;      // degree sign, minutes, seconds
inline constexpr int notation_minutes = 2;  // DDMM.mmm and a hemisphere letter
inline constexpr int notation_decimal = 3;  // plain decimal degrees

// Both angles; type is the smaller of the two notation types (0 when either failed).
void decode_coord(std::string_view lat, std::string_view lon, float& xlat, float& xlon, int& type);

// Notation type of one coordinate; c_ori "NS" for a latitude, "WE" for a
// longitude. The dotted and the dotless minute forms are rewritten in lat to
// DDMM.mmmL before reading.
int what_format(std::string& lat, float& xlat, std::string_view c_ori);

// Degree-sign form: 45<deg>30'15"N. dms_unread when a part does not read.
float decode_lat_lon(std::string_view in_str);

// DDMM.mmm followed by N or S (three to five decimals); cu_unread otherwise.
float decode_lat_cu(std::string_view str);
// DDDMM.mmm followed by E or W (three to five decimals); cu_unread otherwise.
float decode_lon_cu(std::string_view str);

// nlon: 1 latitude, 2 longitude. A latitude of 0 takes S, a longitude of 0 W.
void dms(float lon, int nlon, std::string& clon);    // 45<deg>30'15"N
void dms_oa(float lon, int nlon, std::string& clon); // 45:30:15 N, 007:05:00 E
void dms_d(float lon, int nlon, std::string& clon);  // 45<deg>30'15.25"N

// Degrees and decimal minutes with three decimals: 4530.123N, 00730.123E
// (the waypoint-file form), and the dotted form 45.30.123N, 007.30.123E.
// A latitude of 0 takes N, a longitude of 0 E. Thousandths that round to
// 1000 carry into the minutes, and 60 minutes into the degrees.
void lat_cu(float lat, std::string& str);
void lon_cu(float lon, std::string& str);
void lat_cndr(float lat, std::string& str);
void lon_cndr(float lon, std::string& str);

// Task points 0..20 of a flight plan; a point whose wpnum is below 1 has no
// latitude and longitude yet.
inline constexpr int cnv_points = 21;
template <typename T> using cnv_array = std::array<T, cnv_points>;

// Gives each point 1..nb_wp-1 without a position (wpnum below 1) its
// longitude along tpx and its latitude along tpy, by linear interpolation
// between point 0 and the positioned point farthest from it in the plane.
// False, with "Conversion impossible" on standard output and nothing
// changed, when no positioned point lies apart from point 0 on both axes.
bool cnv_coord(int nb_wp, const cnv_array<int>& wpnum, const cnv_array<float>& tpx, const cnv_array<float>& tpy,
               cnv_array<float>& tplat, cnv_array<float>& tplon);
