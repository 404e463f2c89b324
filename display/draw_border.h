#pragma once
// The border of the loaded terrain window: a grey dashed rectangle.

#include "display/map_shapes.h"

inline constexpr unsigned short border_stipple = 0x0FFF;

map_shapes plan_border();
void draw_border();
