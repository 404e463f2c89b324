/*
 * Scales the difference by the larger magnitude, so 1000000 and 1000000.5 compare equal while 0.1
 * and 0.1000002 do not.
 */
#include "setup/f_eq.h"

#include <algorithm>
#include <cmath>

bool f_eq(float a, float b) {
  constexpr float tolerance = 1.0e-6f;
  const float d = std::max(std::fabs(a), std::fabs(b));
  const float e = std::fabs(a - b);
  return (d > 0.0f ? e / d : e) < tolerance;
}
