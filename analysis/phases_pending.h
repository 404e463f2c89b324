#pragma once
// TEMPORARY stand-ins until the flight-phases work lands: the stem and
// extension of a file path (support/) and the ground baselines of a recorded
// flight. Same names and signatures as the real ones; this file goes when
// they arrive.

#include "navigation/task_progress_records.h"
#include "terrain/altitude.h"

#include <string_view>

// The text after the last "." of the file-name part, without the "."; empty
// when the name has no ".". "\" and "/" both separate folders; trailing blanks
// are ignored.
std::string_view file_extension(std::string_view path);

// The path without its extension and the "." before it; the whole path
// (without trailing blanks) when the name has no ".".
std::string_view file_stem(std::string_view path);

// Writes the start and end ground baselines of the flight to the trace.
void baselines(const fix_history& ppsec, const height_window& zp);
