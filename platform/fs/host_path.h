#pragma once
// Paths of the simulator's Windows world on this system.
//
// The simulator runs under Wine: "C:\Condor3\Logs\Logfile.txt" names a file
// under the prefix's dosdevices/c: link, and its world is case-insensitive
// (one file is spelled "FlightPlan.fpl" and "Flightplan.fpl"). host_path()
// turns such a text into a path this system opens.

#include <string>
#include <string_view>

namespace platform {

// Folder of the Wine prefix: $WINEPREFIX, else ~/.wine (no trailing "/").
std::string wine_prefix();

// Host path for a path text:
//   "C:\x\y"      drive letter through <prefix>/dosdevices/c:, then each
//                 component matched ignoring case when the exact name is missing;
//   "%INST%\x"    the program folder (the executable's), then matched the same way;
//   "x\y", ".\x"  relative to the current folder, matched the same way;
//   "/a/b\c"      a host or mixed path: only "\" becomes "/".
// An exact name wins over a case-insensitive one. A component that exists in
// no spelling is kept as given (a new file is created with that name inside
// the matched folder). Windows-1252 bytes in a Windows-form path become UTF-8,
// as the file names on disk are. A trailing separator is kept.
std::string host_path(std::string_view path);

// The same against an explicit prefix folder.
std::string host_path_in(std::string_view path, const std::string& prefix);

// True when two UTF-8 file names are equal ignoring the case of ASCII and
// Latin-1 letters.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

} // namespace platform
