#pragma once
// Value texts of the flight-plan lines the analysis writes (the plan file and
// the IGC file's L records): left-adjusted, as the settings file writes them.

#include <string>
#include <string_view>

std::string integer_text(int v);

// The real in format, "(F16.6)" unless named.
std::string real_text(float v, std::string_view format = "(F16.6)");

// The nearest integer, halves away from zero, held to the int range (0 for
// a value that is not finite).
std::string nearest_text(float v);

// A text as one line of a record: bytes below 0x20 and 0x7F (a line break
// or a tab in a name) become blanks, so that a name never splits a record.
std::string one_line(std::string_view text);
