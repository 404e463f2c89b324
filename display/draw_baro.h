#pragma once
// The barogram: the flown altitude over time for the whole flight, coloured
// by vertical speed like the track on the map, above the filled ground, with
// an altitude grid, time marks, the flight summary as title and the cursor
// at the point the side bar shows. The frame composer sets the viewport
// (the strip above the map, or the whole window) before draw_baro.
// Altitudes m MSL, times s of the day, vertical speeds m/s.

#include <functional>
#include <string>
#include <vector>

inline constexpr int baro_title_points = 16;   // start size of the title
inline constexpr float baro_last_gap_s = 300;  // no grid line or time label this close to the last point
inline constexpr float baro_no_vz = -990;      // vertical speeds at or below this are not drawn

// Altitudes of the grid lines: every 1000 display units from 0 to the top.
std::vector<float> baro_altitude_lines(float z_max, float fcv_alt);
// Times of the vertical grid lines, first at t0, every step, n + 1 lines at
// most, only those more than 300 s before the last point.
std::vector<float> baro_time_lines(float t0, float step, int n, float last_time);

struct baro_label {
  std::string text;
  float at = 0; // altitude (m) or pixel column
};
// "%d %s" every 1000 display units (every 2000 in feet), at their altitude.
std::vector<baro_label> baro_altitude_labels(float z_max, float fcv_alt, bool feet, const char* unit);
// Time labels: the first point's time, then the grid times, each as
// hh:mm:ss or mm:ss centred on its pixel column from the plot's left margin.
std::vector<baro_label> baro_time_labels(float first_time, float last_time, float t0, float step, int n,
                                         int left_margin, float seconds_per_pixel);

// The track's colours are the map track's (vertical_speed_colour, display/draw_traj.h).
// The vertical-speed line at a point: its height (the sink in m/s, 0 for
// climbs and unknown values) and the green of its colour (1, green, 0).
struct baro_vz_point {
  float v = 0, green = 1;
};
baro_vz_point baro_vz(float vz, int sfty_h);

// Points worth drawing of a series over time: in each pixel column the
// first, lowest, highest and last point, in order, so that a line through
// them covers the same pixels as one through every point.
std::vector<int> column_extremes(int n, const std::function<float(int)>& time, const std::function<float(int)>& value,
                                 float seconds_per_pixel);

void draw_baro();
