#pragma once
// Waypoint files (".cup"): a header line, then one waypoint a line with
// comma-separated fields (double quotes may enclose a field holding commas;
// such a field ends at a quote followed by a comma or the line's end):
//   name, code, country, latitude DDMM.mmmN, longitude DDDMM.mmmE,
//   elevation (m, ft, nm, ml), style, runway direction, runway length,
//   [runway width, only when the header names "rwwidth"], frequency,
//   description (may end in a landability code in braces: {M}, {TD}, ...).
// A "----Related Tasks----" line ends the waypoints; a task section follows.

#include "simulator/waypoint_arrays.h"

#include <array>
#include <istream>
#include <string>
#include <string_view>

inline constexpr float cup_value_unknown = -999.0f; // runway direction, length, frequency
// A waypoint whose elevation field is empty is kept with this elevation; the
// terrain's elevation stands in for it where the waypoint is used.
inline constexpr int cup_elevation_unknown = -9999;
inline constexpr int max_cup_task_point = 30;       // task points 0..30

// Styles of waypoints a glider can land on: grass airfield, outlanding
// field, gliding airfield, paved airfield.
inline constexpr int cup_first_landable_style = 2;
inline constexpr int cup_last_landable_style = 5;

struct rd_cup_0_t {
  int nb_cup = -1; // index of the last task point; -1 no point
};
extern rd_cup_0_t rd_cup_0;

struct rd_cup_1_t {
  std::array<float, max_cup_task_point + 1> cuplat{}, cuplon{}; // degrees
  std::array<float, max_cup_task_point + 1> cupalt{};           // waypoint elevation, m MSL
  std::array<std::array<float, 3>, max_cup_task_point + 1> cuprad{}; // [i][1] R1, [i][2] R2, m
  std::array<std::array<float, 3>, max_cup_task_point + 1> cupang{}; // [i][1] A1, [i][2] A2, degrees
  std::array<float, max_cup_task_point + 1> cupmxa{};           // maximum altitude, m
  std::array<int, max_cup_task_point + 1> cupsty{};             // waypoint style
  std::array<bool, max_cup_task_point + 1> cupline{};           // the Line option
};
extern rd_cup_1_t rd_cup_1;

struct rd_cup_2_t {
  std::array<std::string, max_cup_task_point + 1> cupnam; // point names, up to 64 characters
  std::string cupdesc;                                    // task description, up to 256 characters
};
extern rd_cup_2_t rd_cup_2;

// Reads the waypoints of fnam into entries 1..nb_wp of wp, at most maxapt
// (and never past the arrays). qlnd: landable waypoints only, their style
// raised by 1000 x the difficulty, and reading ends at the task section;
// otherwise the task section goes to read_cup_task. Bad lines and values are
// logged; unless qsilent, one box per file shows the first of them and their
// count. Units and the header's "rwwidth" are read in any case. ios: 0 or
// the positive status of the failed open or read.
void read_cup(std::string_view fnam, int maxapt, waypoint_arrays& wp, int& nb_wp, bool qlnd, bool qline,
              bool qsilent, int& ios);

// Reads a task section from `in` (positioned after the marker line) into
// rd_cup_0, rd_cup_1 and rd_cup_2, taking coordinates from the waypoints read.
// Option keys are read in any case (ObsZone, OBSZONE, obszone).
void read_cup_task(std::istream& in, std::string_view fnam, int nb_wp, const waypoint_arrays& wp,
                   bool qsilent, int& ios);

// First index 1..nb_wp whose name equals bbb (case kept, trailing blanks
// ignored), or 0.
int rech_cup(std::string_view bbb, int nb_wp, const std::vector<std::string>& wp_name);
