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

std::vector<map_label> plan_point_labels();
void draw_point_labels();
