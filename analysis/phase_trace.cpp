/*
 * Writes human-readable trace lines: the label, then each value after a blank, formatted by its
 * kind, with control characters escaped before the line goes to standard output. It also turns fix
 * times into time texts of a 12-character field.
 */
#include "analysis/phase_trace.h"
#include "support/log.h"

#include "support/text.h"

#include <cstdio>

namespace {

constexpr std::size_t time_field = 12;

void append_value(std::string& line, const fmt_value& v) {
  char number[32];
  switch (v.k) {
  case fmt_value::kind::integer:
    std::snprintf(number, sizeof number, "%lld", v.i);
    line += number;
    break;
  case fmt_value::kind::real:
    // Reals use up to seven significant digits and switch to exponent form only when %g chooses
    // it.
    std::snprintf(number, sizeof number, "%.7g", v.r);
    line += number;
    break;
  case fmt_value::kind::text:
    line += v.s;
    break;
  }
}

} // namespace

void phase_trace(std::string_view label, std::initializer_list<fmt_value> values) {
  std::string line(label);
  for (const fmt_value& v : values) {
    // With an empty label, the first value starts the line without a leading blank.
    if (!line.empty()) line += ' ';
    append_value(line, v);
  }
  // Escaping keeps a text value that holds a line break from splitting one trace line into two.
  const std::string shown = escape_controls(line) + '\n';
  std::fputs(shown.c_str(), stdout);
}

std::string time_text(float t) { return to_hms(t, time_field); }

std::string time_text_12(float t) {
  std::string text = to_hms(t, time_field);
  // resize pads a shorter text with blanks to 12 characters and cuts a longer one.
  text.resize(time_field, ' ');
  return text;
}
