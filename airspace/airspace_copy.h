#pragma once
// The copy of the airspace file that a duplicate review writes: the text
// lines of every zone (from its "AC" line to the next zone's), unchanged,
// into as000c.new_aspfile, and the list of duplicate zones into
// as000c.asp_d_file. No zone is found to duplicate another, so the copy
// holds every zone and the list is empty, whatever as0003.qdeldup says.
// Both files are replaced whole; a failure is logged and leaves them as
// they were.

#include <string>

inline constexpr long long airspace_copy_max_bytes = 256LL * 1024 * 1024; // a larger file is not copied

// True when both files were written.
bool write_airspace_copy(const std::string& aspfile);
