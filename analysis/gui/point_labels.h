#pragma once
// The labels at the current point of the recorded track: the netto values
// while the key n is held, and the wind a running measure derives (the one
// the key w adopts). Each is a stack of boxed lines right of the glider.

#include "display/map_label_list.h"

#include <vector>

inline constexpr int netto_label_style = 10;   // light green box
inline constexpr int measure_label_style = 12; // light cyan box
inline constexpr float point_label_gap = 20.0f; // px right of the glider
inline constexpr float point_label_step = 18.0f; // px between the lines

// The fix of the analysed flight at the current point (its time TPla); 0 when
// there is none.
int current_fix();

// A label's box in map pixels: lower left (x0, y0), upper right (x1, y1).
struct label_box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The box a label takes where it is anchored.
using label_measure = label_box (*)(const map_label& l);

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
void draw_point_labels();
