#pragma once
// One sample per whole second from the fixes of a flight track, the spacing
// of an IGC record, by one of four schemes.

#include <span>

// Schemes of ftr2igc.
inline constexpr int resample_previous = -1; // the last fix at or before the second
inline constexpr int resample_nearest = 0;   // the nearer fix; halfway takes the later one
inline constexpr int resample_linear = 1;
inline constexpr int resample_parabolic = 2; // the parabola through three fixes around the second

// Status of ftr2igc.
inline constexpr int resample_done = 0;
inline constexpr int resample_refused = 1;

// pp5: nrec fixes (flight_track_fixes.h: row 1 time s, increasing; rows 2..5
// values). ppsec: rows 0..nvar per column, columns 1..ntot, column n at
// ppsec[(n - 1) * (nvar + 1)]: row 0 the whole second (the first fix's time
// truncated, then one more per column), rows 1..4 the values. A second after
// the last fix takes the last fix; between two fixes of equal time, the
// earlier one; the parabola needs three fixes and falls back to linear.
// Refused with a log line: nvar below 4, no fix, or arrays smaller than the
// counts say. qdbg prints a sample of the columns on standard output.
int ftr2igc(int nrec, int ntot, std::span<const float> pp5, std::span<float> ppsec, int nsch_int, int nvar,
            bool qdbg);
