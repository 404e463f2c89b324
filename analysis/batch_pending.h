#pragma once
// TEMPORARY stand-in for the opening of a recorded flight until it lands on
// this branch: it reads no fixes and checks nothing. A missing file is
// refused with the opening's warning; any other file gets an empty batch row,
// so the batch's road can be followed.

#include <span>

int open_file(int& ntrj_c, std::span<float> trj_c, int& ndeg_c, std::span<float> deg_c, std::span<int> uza,
              int& nseldif, int& ndem, float& xw1, float& xw2, float& yw1, float& yw2);
