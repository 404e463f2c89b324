#pragma once
// Fields of an IGC record line by their columns (column 1 is the record
// type), read strictly: a field that holds anything but a number is refused,
// never half read.

#include <cstddef>
#include <string_view>

// Columns from..to (1-based, both in) of a line; shorter or empty where the
// line ends before them.
inline std::string_view igc_columns(std::string_view line, int from, int to) {
  if (from < 1 || to < from) return {};
  const auto first = static_cast<std::size_t>(from - 1);
  if (first >= line.size()) return {};
  return line.substr(first, static_cast<std::size_t>(to - from + 1));
}

// A whole number filling a field: blanks around it, an optional sign, 1 to
// 18 digits. False for anything else (an empty or blank field too).
bool igc_number(std::string_view field, long long& value);

// Bytes of an extension as an I record declares them; 0 when not declared.
struct igc_extension {
  int start = 0;  // first column
  int finish = 0; // last column
};

// How an extension field of a B record read.
enum igc_ext_status {
  igc_ext_absent, // not declared, or past the line's end
  igc_ext_ok,
  igc_ext_bad,    // present but not a number
};

// An engine sensor (ENL, MOP): declared from column 36 on and ending at or
// before the line's last non-blank character (last_non_blank: its column).
igc_ext_status igc_sensor(std::string_view line, const igc_extension& e, std::size_t last_non_blank,
                          long long& value);

// Further digits of the minutes (LAD, LOD): 1 to 6 digits, nothing else.
igc_ext_status igc_extension_digits(std::string_view line, const igc_extension& e, long long& digits, int& width);
