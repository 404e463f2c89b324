#pragma once
// Writes a track of the analysis mode as an IGC file: a header (fixed A and
// H lines from the recorded-flight records, or the header lines kept from the
// IGC file that was opened), the I record, the declared task as C records,
// one B record per track point, and the flight plan and flight information
// as L records. The file replaces the target whole (a temporary beside it,
// renamed over it), so a failed write leaves an existing file as it was.

#include <span>
#include <string>
#include <string_view>

// Nearest integer; an exact +0.5 above the integer part goes to the even
// neighbour, any other half away from zero (2.5 gives 2, 3.5 gives 4, -2.5
// gives -3). Held to the int range.
int b_round(double x);

// One B record (41 columns): time s of the day (taken modulo a day),
// latitude and longitude in degrees, altitude m (to -9999 and 99999), the
// engine value (held to 0..999).
std::string igc_b_record(double t, double lat, double lon, double alt, double engine);

// fich: the output path (Windows or host). ppsec: track points 1..ntot, point
// n at ppsec[(n - 1) * (nvar + 1)], rows 0 time s, 1 and 2 landscape x and
// y m, 3 altitude m, 4 the point's value (written as the engine noise); nvar
// at least 4. ndeb and icnv are not used. igc_hdr: kept header lines, nhdr of
// them (0: the fixed header and the task's C records). Returns whether the
// file was written; false (with a log line) when the track does not fit its
// counts, a position cannot be converted or the file cannot be replaced.
bool write_igc(std::string_view fich, std::span<const float> ppsec, int nvar, int ndeb, int ntot, int icnv, int nhdr,
               std::span<const std::string> igc_hdr);
