#pragma once
// The route of the elevation profile on the map: a dashed line through the
// route's vertices ending in a cross, wide in the range colour when the
// next turnpoint is reachable along it, thin and black otherwise.

#include "display/map_shapes.h"

inline constexpr unsigned short route_line_stipple = 0x8F8F;

map_shapes plan_deg_man();
void draw_deg_man();
