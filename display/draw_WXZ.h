#pragma once
// The flight plan's weather zones on the map, each moved by its drift since
// the task start. The zone the flight-plan box shows stands out: 8 px wide,
// and dashed and opaque while the box is up; the others are faint.
// Zone 0, the base weather, is not drawn.

#include "display/map_shapes.h"

inline constexpr unsigned short current_zone_stipple = 0x0F0F;

// Seconds the zones have drifted: the newest track point's time less the
// task start; 0 while the track is empty.
float weather_drift_time();

// The zones moved by dt seconds of drift; plan_WXZ takes weather_drift_time.
map_shapes plan_WXZ_at(float dt);
map_shapes plan_WXZ();
void draw_WXZ();
