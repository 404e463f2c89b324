#pragma once
// The task on the map: its legs, the optimised route (dashed) and every
// turnpoint's sector coloured by progress (green once achieved; the start,
// when it must be armed, orange once armed, blinking black and red near it,
// else red), and the turnpoints' altitude-limit labels. Turnpoint 0, the
// take-off, is not drawn.

#include "display/map_label_list.h"
#include "display/map_shapes.h"

inline constexpr unsigned short optimised_route_stipple = 0xAAAA; // factor 3

// The legs, route and sectors in map metres; `second` is the wall clock's
// second, whose parity drives the blink.
map_shapes plan_task(long long second);

// "S:%d-%d" for the start, "F:%d-%d" for the last turnpoint, else
// "%d:%d-%d" with the turnpoint number; floors and ceilings in hundreds of
// the altitude unit. Labels after the first sit 20 px lower; styles 10 to
// 13 by AltLim.
std::vector<map_label> plan_TP_labels();

void draw_task();
void draw_TP_labels();
