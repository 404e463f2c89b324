/*
 * Solves by divided differences: two chord slopes from the first point give a, then b and c.
 */
#include "support/parabola.h"

void parabo(const float x[3], const float y[3], float& a, float& b, float& c) {
  const float s12 = (y[1] - y[0]) / (x[1] - x[0]);
  const float s13 = (y[2] - y[0]) / (x[2] - x[0]);
  a = (s13 - s12) / (x[2] - x[1]);
  b = s12 - a * (x[0] + x[1]);
  c = y[0] - a * x[0] * x[0] - b * x[0];
}
