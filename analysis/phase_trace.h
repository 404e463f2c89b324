#pragma once
// Trace lines of the flight-phase analysis on standard output: a fixed label
// (trailing blanks kept), then the values separated by blanks: integers as
// integers, reals in a general format, texts as they are. The trace is read
// by people, not parsed.

#include "support/fortran_format.h"

#include <initializer_list>
#include <string>
#include <string_view>

void phase_trace(std::string_view label, std::initializer_list<fmt_value> values = {});

// A logical in a trace: "T" or "F".
inline const char* logical_text(bool q) { return q ? "T" : "F"; }

// A fix time (s) as a time text without trailing blanks (" 1:02:03", or
// " 1:02:03.45" with hundredths).
std::string time_text(float t);
// The same in its full field of 12 characters.
std::string time_text_12(float t);
