#pragma once
// The task as the map shows it: turnpoint positions in the display frame,
// leg lengths, the outline of every observation zone, the height band of each
// turnpoint, and the names with their altitude-limit marks. The task geometry
// writes them at every flight set-up; the display side and the reach's
// aim-point search read them.
//
// Display frame: X = landscape width - landscape x (X grows eastward), Y =
// landscape y (northward); metres. Heights in metres above sea level.
// Every table holds turnpoints 0..30, all the entries a flight plan may have.

#include <array>
#include <string>
#include <string_view>

inline constexpr int task_tp_count = 31;       // turnpoints 0..30
inline constexpr int tp_outline_capacity = 75; // outline points 0..74
inline constexpr int wp_name_length = 15;      // a display name, without its NUL
inline constexpr float no_ceiling_altitude = 10000.0f; // m; a ceiling at or above it is no limit

template <int rows>
using tp_rows = std::array<std::array<float, task_tp_count>, rows>;

extern int nb_tp;                                   // turnpoints of the task, 0..31
extern tp_rows<3> tp_pp;                            // [0] X, [1] Y, [2] elevation of turnpoint i
extern std::array<float, task_tp_count> tp_dist;    // turnpoint i-1 to i, m; entry 0 unused
// tp_sec_pp[c][j][i]: coordinate c (0 X, 1 Y) of outline point j of turnpoint i.
extern std::array<std::array<std::array<float, task_tp_count>, tp_outline_capacity>, 2> tp_sec_pp;
extern std::array<int, task_tp_count> tp_sec_num;   // outline points of turnpoint i, 0 for none
extern tp_rows<2> tp_min_alt;                       // [0] floor of turnpoint i, [1] floor at its aim point
extern std::array<float, task_tp_count> tp_max_alt; // ceiling of turnpoint i

// The optimised aim points of the flight set-up: [0] X, [1] Y, [2] ground
// height there; and the distance from aim point i-1 to i, m.
extern tp_rows<3> tp_pp_o;
extern std::array<float, task_tp_count> tp_dist_o;

// Display names (at most wp_name_length characters) and altitude-limit marks:
// 0 none, +1 the floor lies above the elevation, +2 the ceiling lies below
// no_ceiling_altitude.
extern std::array<std::string, task_tp_count> WP_nam;
extern std::array<int, task_tp_count> AltLim;

// Hands turnpoint i's name to the display and marks its limits from
// tp_min_alt, tp_pp and tp_max_alt (set them first). Ignored unless
// 0 <= i < nb_tp.
void update_wp_nam(int i, std::string_view name);
