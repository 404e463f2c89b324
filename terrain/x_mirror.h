#pragma once
// The one place where an x crosses between the two sides. Landscape x (the
// computing side) grows westward from the landscape's east edge; map X (the
// display side) grows eastward from its west edge. X = width - x, and the
// same formula takes a map X back to a landscape x.

#include "terrain/terrain_records.h"

inline float mirror_x(float x, float landscape_width) { return landscape_width - x; }

// With the loaded landscape's width.
inline float mirror_x(float x) { return mirror_x(x, trn001.x_scn_mx); }
