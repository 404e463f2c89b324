#pragma once
// Rounding of file values to whole numbers.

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
