#pragma once
// The flight set-up: turns the simulator's current flight plan into a ready
// moving map. It reads the plan, refreshes the glider's polar and flap data,
// picks the landscape's terrain, map, airport and airspace files, loads the
// terrain, builds the task with its optimised aim points, sets up the
// other-pilots search box, empties the fix history, hands the landing areas,
// the simulator's key mapping, the weather zones and the plan's settings to
// the display side. Each call redoes every step. Main thread only.
//
// The map never navigates on a half set-up: a missing or unreadable flight
// plan, polar file or glider polar, or a terrain that does not load, ends the
// program with its message (the fatal path, a non-zero exit status).

#include <string>
#include <string_view>

// Address of the data host the polar file is kept up to date from
// ("http://host"; the file's path there is "/Brelvin/Polars_data.txt").
// Empty: no data host, the program folder's file is used as it stands.
extern std::string data_host;

inline constexpr std::string_view polar_file_name = "Polars_data.txt";
inline constexpr std::string_view polar_file_url_path = "/Brelvin/Polars_data.txt";
inline constexpr std::string_view flap_file_name = "Murzol_data.txt";
inline constexpr int fix_history_fields = 4; // values kept per fix (nvar)

void read_fpl_and_init();

// The label of a landing area for the display: its name, then its
// elevation in the display's altitude unit in brackets ("Airfield (452 m)").
std::string landing_area_label(std::string_view name, float z);

// Seconds between two wind-shading updates: the time the zones need to move
// 180 m, at least 5 s; 0 (no update) when no zone moves.
float wind_shading_period(bool moving, float max_speed);
