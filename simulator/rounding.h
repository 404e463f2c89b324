#pragma once
// Rounding of file values to whole numbers.

#include <algorithm>
#include <climits>
#include <cmath>

// Nearest whole number, halves away from zero; NaN gives 0 and values beyond
// the int range its ends, so no file value makes the conversion undefined.
inline int nint(float x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483520.0f) return INT_MAX;
  if (x <= -2147483520.0f) return INT_MIN;
  return static_cast<int>(std::lround(x));
}

// Toward zero, held to the int range; NaN gives 0: a value kept or shown as
// an int stays defined whatever a file made of it.
inline int held_int(double x) {
  if (std::isnan(x)) return 0;
  return static_cast<int>(std::clamp(x, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
