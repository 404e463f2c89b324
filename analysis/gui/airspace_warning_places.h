#pragma once
// The airspace warnings on the analysis map, placed: each label moves from
// its zone's outline point nearest to the glider to the first place near it
// that covers neither the task's labels, the label at the pointer, the netto
// and measure boxes, the glider, nor a warning placed before it.

#include "analysis/gui/label_places.h"
#include "display/map_label_list.h"

#include <vector>

inline constexpr float warning_shift_step = 18.0f; // px a warning moves per try
inline constexpr int warning_farthest_shift = 12;  // steps it may move each way

// Each warning at the anchor itself, else moved below, above, right, left
// or along a diagonal from it, one step further each round, clear of keep_clear and of the ones
// placed before it, inside the map; with no such place it stays.
std::vector<map_label> place_airspace_warnings(const std::vector<map_label>& warnings, label_measure measure,
                                               std::vector<label_box> keep_clear, int map_width, int map_height);

// The box the glider symbol may take around the current point, whatever its
// heading, px.
label_box glider_box();

// The warnings as the frame draws them in the analysis mode.
void draw_placed_airspace_warnings();
