#pragma once
// Nearness of airspace to the glider, asked on every fix. Until the reach's
// proximity test lands, this answers "no airspace": no zone raises a warning
// and both distances are no_airspace_distance.

inline constexpr float no_airspace_distance = -4.0e7f; // m

// Zones the glider at landscape (xx, yy), altitude zz (m MSL) is inside or
// near; hdist, vdist the distances to the nearest zones, m.
int near_as(float xx, float yy, float zz, float& hdist, float& vdist);
