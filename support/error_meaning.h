#pragma once
// What a system error number means, in the words of the program's language,
// for the boxes that report a failed file operation: the number alone tells
// a pilot nothing.

#include <string>

// "permission denied" or "acc\xE8s refus\xE9" for EACCES, and so on for the
// errors a file operation meets; the system's own words for any other
// number; empty for 0 or less (no system error). Windows-1252, ready for a
// box: a slash is kept as one (keep_slashes).
std::string error_meaning(int error, bool french);
