/*
 * Turns plan values into texts: integers and reals go through i2b and f2b, rounding is kept inside
 * the int range, and control bytes become blanks.
 */
#include "analysis/plan_value_texts.h"

#include "support/value_texts.h"

#include <algorithm>
#include <cmath>

std::string integer_text(int v) {
  std::string s;
  int lb = 0;
  i2b(v, s, lb);
  return s;
}

std::string real_text(float v, std::string_view format) {
  std::string s;
  int lb = 0;
  f2b(v, s, format, lb);
  return s;
}

std::string nearest_text(float v) {
  // 2147483520 is the largest float below 2^31, so the clamped value always rounds to a long that
  // fits in int.
  constexpr float top = 2147483520.0f;
  // NaN and both infinities are written as 0.
  if (!std::isfinite(v)) v = 0.0f;
  return integer_text(static_cast<int>(std::lround(std::clamp(v, -top, top))));
}

std::string one_line(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return s;
}
