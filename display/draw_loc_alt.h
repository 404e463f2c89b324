#pragma once
// The pass-help picture around the cell under the cursor, in the world
// projection: the 7 x 7 block lattice shaded by height relative to the
// cell, the ridge lines red and the valley lines blue, a green frame when
// the cell is a pass, and the contour lines, lighter blue below the cell's
// height and lighter red above.

#include "display/map_shapes.h"

// From the pass arrays (state/pass_arrays.h), IsSaddle and GreenCol.
map_shapes plan_loc_alt();
// The colour of a contour of level tag b (-10..10).
rgba contour_colour(int level);

void draw_loc_alt();
