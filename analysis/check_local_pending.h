#pragma once
// TEMPORARY stand-in for the local-flight check until it lands: it checks
// nothing, writes no rows and answers 1.

#include <span>

// irecomp: 0 for a first computation. Fills the display's track rows (7
// floats each) and path rows (6 floats each) and the work rectangle.
int check_local(int irecomp, int& ntrj_c, std::span<float> trj_c, int& ndeg_c, std::span<float> deg_c, float& xw1,
                float& xw2, float& yw1, float& yw2);
