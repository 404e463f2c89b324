#pragma once
// The zones a glide of the reach window may meet, picked once per run so the
// glides test only those.

#include "reach/reach_records.h"
#include "reach/wind_factor.h"

// Start (xr, yr) landscape m at zr m MSL; the window's rectangle from r.
void nav_airspace(float xr, float yr, float zr, const rch001_t& r, bool qwind, const glide_wind_inputs& wind,
                  rch003_t& out);
