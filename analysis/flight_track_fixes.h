#pragma once
// The fixes, flight events and trailer of the flight-track file that
// read_ftr_hdr left open on channel u_ftr (flight_track_header.h).
//
// The fix array pp5 holds 5 reals per fix, one column per fix: row 1 the
// time (s), rows 2 to 5 the first four values of the record (landscape x and
// y in m, altitude in m, a fourth value carried along). Columns count from 1.
// A fix whose time or values are not finite, or whose time lies outside 0 to
// 240 h, is skipped: the columns hold the good fixes in file order.

#include <array>
#include <span>
#include <string>
#include <string_view>

inline constexpr int pp5_rows = 5;
inline float& pp5_at(std::span<float> pp5, int row, int col) {
  return pp5[static_cast<std::size_t>(col - 1) * pp5_rows + static_cast<std::size_t>(row - 1)];
}
inline float pp5_at(std::span<const float> pp5, int row, int col) {
  return pp5[static_cast<std::size_t>(col - 1) * pp5_rows + static_cast<std::size_t>(row - 1)];
}

inline constexpr double ftr_max_fix_hours = 240.0; // a later time is damage, not a flight

// Event type names; types 14 to 20 have none.
inline constexpr int ftr_event_types = 21;
inline constexpr int ftr_named_event_types = 14;
extern const std::array<std::string, ftr_event_types> strpenalty;

// Reads up to npts fixes (40-byte records, below version 3040) into pp5
// (which holds at least npts columns; fewer are read when it is smaller);
// nrec = the fixes stored. Sets dtmin and dtmax of rd_ftr_2. qverb prints the
// fixes and the gaps on standard output; the first value of pp5, when at
// least 10000, sets the print interval (value x 0.0001 fixes, 1..200).
void read_ftr_fixes(std::span<float> pp5, int& nrec, int npts, bool qverb);

// The same for the 64-byte records of version 3040 on; then reads the flight
// events and writes their list and totals beside the flight-track file
// (ftr_events_file_name).
void read_ftr_fixes_304(std::span<float> pp5, int& nrec, int npts, bool qverb);

// Reads the rest of the file as the trailer into trl (at most 8192 bytes;
// whole 4-byte words only), sets d_fl and av_s from words 6 and 7 and closes
// the file.
void read_ftr_trl();

// The events file of a flight-track file: its path up to ".ftr" (found
// ignoring case in the file name; the whole path when there is none), then
// "-", compid, "-", c_date and "-FlightEvents.txt". Bytes of compid and
// c_date that could leave the folder or are not allowed in a file name
// (separators, "..", control bytes, : * ? " < > |) become "_".
std::string ftr_events_file_name(std::string_view ftr_path, std::string_view compid, std::string_view c_date);
