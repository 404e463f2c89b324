#pragma once
// The flown track on the map, coloured by each point's vertical speed, with
// the line ahead of the glider and, while it turns, the predicted turn arc.
// In the thermal view only the last 900 points are drawn, thicker, with
// optional climb dots, shifted against the wind drift when the view centres
// the thermal, and with an arrow towards the target.

#include "display/map_shapes.h"

// The colour of a vertical speed v (m/s): 0 white, climbs fade to red (3 and
// above (1, 0.2, 0.2)), sinks to blue (-3 and below, or not a number,
// (0.2, 0.2, 1)).
rgba vertical_speed_colour(float v);

// Sets the current GL colour from the vertical speed of trajectory point i.
void set_line_color(int i);

inline constexpr int thermal_view_points = 900;
inline constexpr unsigned short ahead_line_stipple = 0x8F8F;
inline constexpr float turn_arc_step = 0.0872665f; // rad, 5 degrees
inline constexpr int turn_arc_points = 18;

// The track's primitives in map metres from the trajectory and the flight
// values (world projection).
map_shapes plan_traj();

void draw_traj();
