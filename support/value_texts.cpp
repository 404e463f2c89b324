/*
 * Writes numbers, truth values, times and coordinates as left-adjusted texts. i2b, f2b and t2b go
 * through the shared Fortran-style writers and end in store_left_adjusted, which trims the text
 * and returns its length. d2dms and s2hms build their text with snprintf, and put copies it into
 * the caller's char span, cut to the span and ending with a NUL when the span is not empty.
 */
#include "support/value_texts.h"

#include "support/fortran_format.h"
#include "support/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Cuts or pads a written text to the caller's field, then drops the blanks
// on both sides, as the texts are returned left-adjusted and trimmed.
void store_left_adjusted(std::string& buff, int& lb, std::string text, int field_len) {
  // A negative field_len means no cut.
  if (field_len >= 0 && static_cast<int>(text.size()) > field_len) text.resize(field_len);
  buff = std::string(trim_left(trim_right(text)));
  lb = static_cast<int>(buff.size());
}

constexpr int kMaxSignificant = 9; // digits a fixed-point value keeps
constexpr int kCapField = 20;      // the capped value is rewritten into this many characters

// The decimals a fixed-point format asks for: the number between its first
// "." and its first ")", within the first 20 characters; -1 when there is none.
int format_decimals(std::string_view fstr, size_t& dot, size_t& close) {
  const std::string_view head = fstr.substr(0, std::min<size_t>(fstr.size(), kCapField));
  dot = head.find('.');
  close = head.find(')');
  // close <= dot + 1 rejects a format with no decimal count, such as "(F8.)".
  if (dot == std::string_view::npos || close == std::string_view::npos || close <= dot + 1) return -1;
  int d = -1;
  return read_free(head.substr(dot + 1, close - dot - 1), d) == io_ok ? d : -1;
}

void strip_trailing_zeros(std::string& text) {
  // Without a dot the zeros belong to an integer and stay, so "100" is kept, while "2.500" becomes
  // "2.5" and "3.000" becomes "3".
  if (text.find('.') == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}

void put(std::span<char> out, const char* text) {
  if (out.empty()) return;
  std::snprintf(out.data(), out.size(), "%s", text);
}

} // namespace

void i2b(int32_t ii4, std::string& buff, int& lb, int field_len) {
  // The width passed to write_i is held to 0 through 16 even when field_len is larger;
  // store_left_adjusted then applies field_len itself.
  const int width = std::clamp(field_len, 0, 16);
  store_left_adjusted(buff, lb, write_i(ii4, width), field_len);
}

void f2b(float rr4, std::string& buff, std::string_view fstr, int& lb, int field_len) {
  std::string text = fmt_text(fstr, {rr4});
  // E formats are kept as written; only fixed-point texts get the digit cap and the zero
  // stripping.
  if (fstr.find('E') == std::string_view::npos) {
    const float magnitude = std::fabs(rr4);
    if (magnitude > 1.0f && std::isfinite(magnitude)) {
      // n is the count of integer digits less one: 12345.6 gives n = 4 and dmax = 9 - 1 - 4 = 4
      // decimals.
      const int n = static_cast<int>(std::log10(magnitude));
      const int dmax = std::max(kMaxSignificant - 1 - n, 0);
      size_t dot = 0, close = 0;
      const int d = format_decimals(fstr, dot, close);
      // Only a format asking for more decimals than dmax is rewritten: "(F12.6)" for 12345.6
      // becomes "(F12.4)".
      if (d >= 0 && dmax < d) {
        std::string capped(fstr.substr(0, dot + 1));
        capped += std::to_string(dmax);
        capped += fstr.substr(close);
        text = fmt_text(capped, {rr4});
        if (text.size() < static_cast<size_t>(kCapField)) text.resize(kCapField, ' '); // a wider text stays whole
      }
    }
    if (field_len >= 0 && static_cast<int>(text.size()) > field_len) text.resize(field_len);
    text = std::string(trim_right(text));
    strip_trailing_zeros(text);
  }
  store_left_adjusted(buff, lb, text, field_len);
}

void t2b(float rr4, std::string& buff, int& lb) {
  // The 1.0e6 bound keeps the int casts below defined; larger or non-finite values show stars.
  if (!std::isfinite(rr4) || std::fabs(rr4) >= 1.0e6f) { // no hour count fits two digits
    store_left_adjusted(buff, lb, "**:**:**", -1);
    return;
  }
  // rr4 is in hours: 1.5 gives h 1 and t 1800 seconds, so m is 30, s is 0 and the text is
  // "01:30:00".
  const float h = std::trunc(rr4);
  const float t = (rr4 - h) * 3600.0f;
  const int m = static_cast<int>(t / 60.0f);
  const int s = static_cast<int>(std::fmod(t, 60.0f));
  store_left_adjusted(buff, lb, fmt_text("(I2.2,':',I2.2,':',I2.2)", {static_cast<int>(h), m, s}), -1);
}

void l2b(bool qqq, std::string& buff, int& lb) {
  buff.assign(1, qqq ? '1' : '0');
  lb = 1;
}

void d2dms(float deg, int islat, std::span<char> ccc) {
  float a = std::fabs(deg);
  // A NaN also fails this test and becomes 0.
  if (!(a < 1.0e6f)) a = 0.0f; // not a coordinate; keeps the conversions below defined
  int d = static_cast<int>(a);
  const float f = (a - d) * 60.0f;
  int m = static_cast<int>(f);
  // Seconds are rounded, so 59.5 or more becomes 60 and is carried into the minutes below.
  const int s = static_cast<int>((f - m) * 60.0f + 0.5f);
  bool show_seconds = s != 0;
  if (s == 60) {
    m += 1;
    show_seconds = false;
  }
  // A minute carried to 60 becomes a degree: 10.99999 gives d 10, m 59 and s 60, which turns into
  // 11°00'.
  if (m == 60) {
    d += 1;
    m = 0;
  }
  // Zero and negative values take S or W.
  const char hemisphere = islat ? (deg > 0 ? 'N' : 'S') : (deg > 0 ? 'E' : 'W');
  char text[64];
  if (show_seconds)
    std::snprintf(text, sizeof text, islat ? "%02d%c%02d'%02d\"%c" : "%03d%c%02d'%02d\"%c", d, degree_sign, m, s,
                  hemisphere);
  else
    std::snprintf(text, sizeof text, islat ? "%02d%c%02d'%c" : "%03d%c%02d'%c", d, degree_sign, m, hemisphere);
  put(ccc, text);
}

void s2hms(float secs, std::span<char> ccc) {
  const float a = std::fabs(secs);
  // The magnitude is truncated to whole seconds and held below 4e9 so that it fits an unsigned;
  // NaN gives 0.
  const unsigned n = std::isnan(a) ? 0u : (a < 4.0e9f ? static_cast<unsigned>(a) : 4000000000u);
  const unsigned h = n / 3600, m = (n % 3600) / 60, s = n % 60;
  char text[64];
  // The sign picks the form: 3725 gives "01:02:05" and -125 gives "-02:05"; below an hour the
  // hours are left out.
  if (secs >= 3600.0f)
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", h, m, s);
  else if (secs <= -3600.0f)
    std::snprintf(text, sizeof text, "-%02u:%02u:%02u", h, m, s);
  else if (secs < 0.0f)
    std::snprintf(text, sizeof text, "-%02u:%02u", m, s);
  else
    std::snprintf(text, sizeof text, "%02u:%02u", m, s);
  put(ccc, text);
}
