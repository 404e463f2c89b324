#pragma once
// Equality of two settings values as the settings program decides whether a
// setting changed: the relative difference (or the absolute one when both are
// 0) below 1e-6. Any comparison with a NaN is false.
bool f_eq(float a, float b);
