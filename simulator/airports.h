#pragma once
// The landscape's binary airport file (".apt"): fixed 72-byte little-endian
// records, no header, no trailer; a short last record ends the file.
//
//  offset width field
//   0      1    name length, signed, 0..35
//   1     35    name, NUL-padded
//  36      4    latitude, float, degrees
//  40      4    longitude, float, degrees
//  44      4    elevation, float
//  48      4    runway direction, int: whole degrees when <= 365, else
//               100000 + hundredths of a degree
//  52      4    runway length, int
//  56      4    runway width, int
//  60      4    surface, int: 1 asphalt, anything else not
//  64      4    radio frequency, float
//  68      4    three flag bytes and a spare byte

#include "simulator/waypoint_arrays.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr int apt_record_size = 72;
inline constexpr int apt_name_size = 35;

// Latitude and longitude magnitudes beyond these are not airfields.
inline constexpr float apt_lat_limit = 90.01f;
inline constexpr float apt_lon_limit = 180.01f;

// Airfield styles, as in the waypoint files.
inline constexpr int apt_style_grass = 2;
inline constexpr int apt_style_paved = 5;

// Reads the valid records into entries 1..nb_apt, at most maxapt (and never
// past the arrays). ios: 0 read to the end or to the capacity, else the
// status of the failed open or read.
void read_apt(std::string_view fnam, int maxapt, waypoint_arrays& wp, int& nb_apt, int& ios);

// Every field of one record, unconverted but for the runway direction, which
// is in degrees (hundredths kept, not rounded).
struct apt_raw_record {
  std::string wp_name; // the name's first ln bytes (ln held to 0..35)
  float lat = 0, lon = 0, elev = 0;
  int sty = 0; // the surface word as the file holds it: 1 asphalt
  float rwd = 0;
  int rwl = 0, rww = 0; // runway length and width
  float frq = 0;
  unsigned char fl1 = 0, fl2 = 0, fl3 = 0;
  friend bool operator==(const apt_raw_record&, const apt_raw_record&) = default;
};

// Every record of the file, unchecked, at most maxapt; messages go to
// standard output. nb_apt = apt.size(); ios as for read_apt.
void read_apt_raw(std::string_view fnam, int maxapt, std::vector<apt_raw_record>& apt, int& nb_apt, int& ios);

// Writes the first nb_apt records (at most apt.size()): the trimmed name's
// length (at most 35), the name NUL-padded, the direction as 100000 plus its
// rounded hundredths, the three flag bytes and a zero byte. The file is
// replaced only once complete. ios: 0, else the failed write's status.
void write_apt(std::string_view fnam, const std::vector<apt_raw_record>& apt, int nb_apt, int& ios);
