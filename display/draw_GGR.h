#pragma once
// The glide ratio needed to reach a point from the glider, boxed up and to
// the left of it: green well under the glide ratio the reach uses, orange
// near it, red above; with wind the wind-corrected ratio first and the calm
// one in brackets.

#include "display/number_labels.h"

#include <optional>

inline constexpr float ggr_shown_below = 100.0f; // glide ratios from here on get no label

// The label of point (Xt, Yt) (map m) at elevation Zt (m), or none.
std::optional<number_label> plan_GGR(float Xt, float Yt, float Zt);

// Expects the pixel projection, font size 16 and blending from the caller.
void draw_GGR(float Xt, float Yt, float Zt);
