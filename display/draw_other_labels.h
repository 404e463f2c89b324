#pragma once
// What lies under the mouse, labelled beside the cursor: the landing area's
// name, or the ground altitude (in the pass-help mode with the cell's
// latitude and longitude), then the names of the airspace zones under it in
// their class colours, each 20 px higher than the one before.

#include "display/map_label_list.h"

#include <vector>

std::vector<map_label> plan_other_labels();
void draw_other_labels();
