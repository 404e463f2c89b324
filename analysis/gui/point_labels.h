#pragma once
// The labels at the current point of the recorded track: the netto values
// while the key n is held, and the wind a running measure derives (the one
// the key w adopts). Each is a stack of boxed lines right of the glider.

#include "analysis/gui/label_places.h"
#include "display/map_label_list.h"

#include <vector>

inline constexpr int netto_label_style = 10;   // light green box
inline constexpr int measure_label_style = 12; // light cyan box
inline constexpr float point_label_gap = 20.0f; // px right of the glider
inline constexpr float point_label_step = 18.0f; // px between the lines

// The fix of the analysed flight at the current point (its time TPla); 0 when
// there is none.
int current_fix();

// The stack right of the glider, first line at its height, going down.
std::vector<map_label> plan_point_labels();
// The same stack moved, whole, to the first place beside the glider where
// no box meets `keep_clear` (the labels drawn before it: the task's, the one
// at the pointer, which sits on the current point once it is picked) nor
// leaves the map (map_width by map_height px): right below, right above,
// left below, left above, then each of them further off line by line. With
// no such place it stays right below.
std::vector<map_label> plan_point_labels(label_measure measure, const std::vector<label_box>& keep_clear,
                                         int map_width, int map_height);
// The stack as the frame draws it: clear of the task's labels and the one at
// the pointer, with the window's fonts.
std::vector<map_label> placed_point_labels();
void draw_point_labels();
