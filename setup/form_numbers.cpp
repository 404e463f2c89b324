#include "setup/form_numbers.h"

#include "support/fortran_format.h"
#include "support/text.h"
#include "support/value_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

template <typename T>
bool read_one(std::string_view text, T& v) {
  const std::string_view t = trim_left(trim_right(text));
  if (t.empty() || t.front() == ',' || t.front() == '/') return false;
  T tmp = v;
  if (read_free(t, tmp) != io_ok) return false;
  v = tmp;
  return true;
}

template <typename T>
bool read_whole(std::string_view text, T& v) {
  const std::string_view t = trim_left(trim_right(text));
  if (t.empty() || t.find_first_of(" \t,/") != std::string_view::npos) return false;
  free_reader reader(t);
  T tmp = v;
  if (reader.read(tmp) != io_ok || !trim_left(reader.rest()).empty()) return false;
  v = tmp;
  return true;
}

} // namespace

bool read_form_number(std::string_view text, int& v) { return read_one(text, v); }
bool read_form_number(std::string_view text, float& v) { return read_one(text, v); }
bool read_typed_number(std::string_view text, int& v) { return read_whole(text, v); }
bool read_typed_number(std::string_view text, float& v) { return read_whole(text, v); }

int nearest_int(float v) {
  if (std::isnan(v)) return 0;
  constexpr float top = 2147483520.0f; // the largest float below 2^31
  return static_cast<int>(std::lround(std::clamp(v, -top, top)));
}

std::string colour_text(int rgb) {
  // A negative value is written as its 32-bit pattern, which needs eight
  // digits and so shows as asterisks like any value above 0xFFFFFF.
  std::string text = "#";
  text += write_z(rgb, 6, 6);
  return text;
}

namespace {

// Up to six decimals, as few as give the same 32-bit real back: a real holds
// about seven digits, and 123.456 is shown so, not as 123.456001.
std::string fixed_text(float r) {
  if (r == 0.0f) return "0";
  for (int decimals = 0; decimals < 6; ++decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(r));
    if (std::strtof(text, nullptr) == r) return text;
  }
  std::string text;
  int len = 0;
  f2b(r, text, "(F16.6)", len);
  return text;
}

std::string exponent_text(float r, std::string_view format) {
  std::string text;
  int len = 0;
  f2b(r, text, format, len);
  return text;
}

} // namespace

std::string checked_real_text(float r) {
  const float a = std::fabs(r);
  return a > 1.0e6f || (a > 0.0f && a < 0.001f) ? exponent_text(r, "(1PE16.9)") : fixed_text(r);
}

std::string set_real_text(float r) {
  const float a = std::fabs(r);
  return a > 1.0e6f || (a > 1.0e-10f && a < 0.001f) ? exponent_text(r, "(1PE14.6)") : fixed_text(r);
}
