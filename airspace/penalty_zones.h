#pragma once
// The flight plan's penalty zones as airspace of class P: each zone of the
// plan that touches the work rectangle is appended to the store as its four
// corners and the first corner again, named "PZ #0 : [500-1500m] : 2p"
// (base and top in the display altitude unit, then the penalty time factor).
// Its box is that of the corners clamped to the work rectangle, as a file
// zone's is; its floor and ceiling are the plan's base and top, above mean
// sea level.

#include <span>
#include <string>

// The name of penalty zone n.
std::string penalty_zone_name(int n, float base, float top, float factor);

// Appends the plan's penalty zones (rd_fpl_0.nb_pz, at most 11) after the nbzon
// zones and npt points of the store; nbzon, npt and lmax1 include them on
// return. A zone that does not fit the store (zones or points) is left out,
// and so is one with a corner far outside the landscape (simulator/far_off.h).
// Returns the number left out for lack of room.
int convert_pz(int& nbzon, std::span<int[3]> zon, std::span<float[2]> pp, int& npt, int& lmax1);
