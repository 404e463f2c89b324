#pragma once
// The check's debug outputs (option -d): the track as a CSV file in
// "Tracks" (time, altitude, ground and check value of every fix, ";" and a
// decimal comma in both languages), and the lines the debug file gets for
// every examined landing zone (option -D).

#include <string>
#include <string_view>

inline constexpr float debug_ground_outside = -999.0f; // a fix outside the terrain window

// "Tracks/<tna>.csv" (the folder made when missing) for fixes 1..ntot of
// quenthaler_mod::ppsec over the terrain altitude::zp. A file that cannot be
// created gives one warning.
void write_debug_track_csv(std::string_view tna, int ntot);

// The zone line: an empty line and then time, the first 10 characters of
// the zone name, distance (m) and the height needed at the start (m).
std::string debug_zone_line(std::string_view when, std::string_view zone, float dist, float needed);
// A zone whose path meets the ground: where the path ends (latitude and
// longitude texts), the distance left (m), the altitude there, the ground
// height and the margin asked for (m).
std::string debug_hit_ground_line(std::string_view when, std::string_view zone, std::string_view lat,
                                  std::string_view lon, float dist_left, float z_end, float z_ground,
                                  float margin);
// A zone reached clear of the ground: distance (m), arrival altitude and
// arrival margin (m).
std::string debug_ground_ok_line(std::string_view when, std::string_view zone, float dist, float z_end,
                                 float margin);

// The debug file (quenth01.dbgfile) of one run: open from the start of the
// check to its end. A file that cannot be created gives one warning and
// every later line is dropped.
void open_debug_file(std::string_view name);
void write_debug_file_line(std::string_view text);
void close_debug_file();

// The line of a checked moment: time, latitude and longitude texts, the
// fix altitude (m), the count of zones reached and the list of those zones.
std::string debug_moment_line(std::string_view when, std::string_view lat, std::string_view lon, float z,
                              int nb_ok, std::string_view list_line);
