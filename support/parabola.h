#pragma once
// The parabola through three points, for interpolating a smooth track.

// Coefficients of y = a x^2 + b x + c through (x[0], y[0]), (x[1], y[1]),
// (x[2], y[2]). The three abscissae must differ (the caller checks).
void parabo(const float x[3], const float y[3], float& a, float& b, float& c);
