/*
 * Number reads that leave the target alone on failure, clamping that copes with NaN and
 * out-of-range input, a test for words that name no number, comma lists read into 1-based arrays,
 * and a derived companion colour.
 */
#include "settings/settings_values.h"

#include "support/colours.h"
#include "support/fortran_format.h"
#include "support/text.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <span>

bool int_value(std::string_view text, int& member) {
  int n = member;
  if (read_free(text, n) != io_ok) return false;
  member = n;
  return true;
}

bool real_value(std::string_view text, float& member) {
  float x = member;
  if (read_free(text, x) != io_ok) return false;
  member = x;
  return true;
}

float clamp_real(float v, float lo, float hi) {
  if (std::isnan(v)) return hi;
  return v < lo ? lo : (v > hi ? hi : v);
}

namespace {
// Pins NaN to 0 and other values into INT_MIN..INT_MAX before rounding, so the int conversions
// never overflow: 1e12 gives INT_MAX, and truncated_int(-2.7) gives -2.
double within_int(double v) {
  if (std::isnan(v)) return 0.0;
  if (v > double(INT_MAX)) return double(INT_MAX);
  if (v < double(INT_MIN)) return double(INT_MIN);
  return v;
}
} // namespace

int nearest_int(double v) {
  const double r = std::round(within_int(v)); // halves away from zero
  return r > double(INT_MAX) ? INT_MAX : int(r);
}

int truncated_int(double v) { return int(std::trunc(within_int(v))); }

bool names_no_number(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  // The item runs to the first blank, tab, comma or slash, so "-Inf,3" yields "-Inf", which
  // becomes "inf" once the sign is dropped.
  std::string item(text.substr(start, text.find_first_of(" \t,/", start) - start));
  if (!item.empty() && (item[0] == '+' || item[0] == '-')) item.erase(0, 1);
  minusc(item);
  return item == "nan" || item == "inf" || item == "infinity";
}

bool starts_with_http(std::string_view text) { return text.substr(0, 4) == "http"; }

int take_list(std::string_view value, std::string* entries, int capacity, std::size_t item_length) {
  int count = 0;
  read_list(value, count, std::span<std::string>(entries + 1, capacity), ",", item_length);
  // entries[0] is never written; with capacity 5 and the value "a,b", count is 2 and entries[3..5]
  // are cleared.
  for (int i = count + 1; i <= capacity; ++i) entries[i].clear();
  return count;
}

int companion_colour(int colour, companion kind) {
  int r = 0, g = 0, b = 0, h = 0, v = 0, c = 0;
  cunpack(colour, r, g, b);
  rgbhvc(r, g, b, h, v, c);
  if (kind == companion::inverted_value)
    v = 100 - v;
  else
    h += 180;
  tsthvc(h, v, c, true);
  hvcrgb(h, v, c, r, g, b);
  std::printf("companion colour %06X %d %d %d\n", colour, r, g, b);
  return (r << 16) | (g << 8) | b;
}
