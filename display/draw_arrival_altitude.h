#pragma once
// The arrival heights over the landing areas and markers: the margin with
// which each would be reached, boxed in its safety band's colour; a straight
// glide's estimate in grey where the reach grid does not reach; for markers
// also the glider's own estimate and the MacCready setting that makes it.

#include "display/number_labels.h"

#include <optional>

// Codes of apt_rch: the estimate band lies strictly between these two; at
// or below the last nothing is shown.
inline constexpr float arrival_estimate_low = -110000.0f;
inline constexpr float arrival_estimate_high = -100000.0f;
inline constexpr float arrival_none = -500000.0f;

// The label of table entry i (0-based), or none.
std::optional<number_label> plan_arrival(int i);

void draw_arrival_altitude();
