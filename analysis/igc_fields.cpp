/*
 * Reads numeric fields of IGC lines strictly: igc_number checks a whole field, and the two
 * extension readers first check the declared columns, then hand the field to it or read its digits
 * themselves.
 */
#include "analysis/igc_fields.h"

namespace {

constexpr int max_digits = 18;       // a long long holds them
constexpr int first_extension_column = 36;
constexpr int max_minute_digits = 6; // further digits of the minutes kept

bool is_digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool igc_number(std::string_view field, long long& value) {
  std::size_t i = 0;
  const std::size_t n = field.size();
  while (i < n && field[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  const std::size_t digits_from = i;
  long long v = 0;
  for (; i < n && is_digit(field[i]); ++i) {
    // A 19th digit refuses the field, so v never exceeds 18 nines and cannot overflow.
    if (i - digits_from >= max_digits) return false;
    v = v * 10 + (field[i] - '0');
  }
  if (i == digits_from) return false;
  while (i < n && field[i] == ' ') ++i;
  if (i != n) return false;
  value = negative ? -v : v;
  return true;
}

igc_ext_status igc_sensor(std::string_view line, const igc_extension& e, std::size_t last_non_blank,
                          long long& value) {
  // Columns before 36, a reversed range or an end past the last non-blank column count as absent,
  // not bad.
  if (e.start < first_extension_column || e.finish < e.start || static_cast<std::size_t>(e.finish) > last_non_blank)
    return igc_ext_absent;
  return igc_number(igc_columns(line, e.start, e.finish), value) ? igc_ext_ok : igc_ext_bad;
}

igc_ext_status igc_extension_digits(std::string_view line, const igc_extension& e, long long& digits, int& width) {
  if (e.start < 1 || e.finish < e.start) return igc_ext_absent;
  const std::string_view f = igc_columns(line, e.start, e.finish);
  // A line that ends inside the field leaves it absent; a field of more than 6 digits is bad.
  if (f.size() < static_cast<std::size_t>(e.finish - e.start + 1)) return igc_ext_absent;
  if (f.size() > static_cast<std::size_t>(max_minute_digits)) return igc_ext_bad;
  long long v = 0;
  for (char c : f) {
    if (!is_digit(c)) return igc_ext_bad;
    v = v * 10 + (c - '0');
  }
  digits = v;
  width = static_cast<int>(f.size());
  return igc_ext_ok;
}
