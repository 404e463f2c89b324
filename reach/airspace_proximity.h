#pragma once
// How the airspace stands around one position: the proximity test of every
// fix (inside, near, listed, with the distances to the nearest zones), the
// zones under the cursor, the airspace layers above a point of a profile,
// and the band of altitude free of airspace at the glider.
//
// Limits of a zone: as_lim floor and ceiling (m MSL; a negative -h means h m
// above the ground under the point looked at).

#include <array>

// Sentinels of the vertical queries, m.
inline constexpr float no_airspace_layer = -999.99f;      // no layer; also: outside the terrain window
inline constexpr float upper_layer_dropped = -999.999f;   // as_v_lim: the upper slot after a derogation cut
inline constexpr float no_airspace_ceiling = 20000.0f;    // get_alt_lim: nothing above
inline constexpr int max_zones_at_point = 100;            // zones listed at one point; further ones are left out

// What near_as leaves in hdist and vdist when it looks at no zone.
inline constexpr float no_near_hdist = 10000.0f, no_near_vdist = 1000000.0f;
// The flight computer's value while nothing was asked (no airspace, outside the window).
inline constexpr float no_airspace_distance = -4.0e7f; // m

// The glider at landscape (xx, yy), altitude zz (m MSL). Marks every zone
// (trig_as: 1 inside, -1 near, -2 listed, 0 none) and sets as_in / as_near.
// hdist, vdist: horizontal and vertical distance to the nearest listed zone,
// m (0 when inside one). Returns the zones inside plus the zones near; 0 with
// hdist and vdist untouched outside the terrain window. Main thread.
int near_as(float xx, float yy, float zz, float& hdist, float& vdist);

// The cursor at map X xx, y yy: every zone (shown or not, active or not)
// whose box and outline hold it gets the hover mark. Main thread.
void in_as_2d(float xx, float yy);

// Floor and ceiling (m MSL) of the lower and of the upper airspace layer
// above landscape (xx, yy), derogation zones cut out of the lower one;
// no_airspace_layer where there is none. Reads only: any thread.
void as_v_lim(float xx, float yy, std::array<float, 4>& zlim);

// The band of altitude free of airspace at map X xx0, y yy0 for the glider
// at zz0 (m MSL): zmi..zma, both zz0 inside a zone, both no_airspace_layer
// outside the terrain window. Main thread.
void get_alt_lim(float xx0, float yy0, float zz0, float& zmi, float& zma);

// More than max_zones_at_point zones at a point are logged once until this
// is called (each reach run calls it at its start).
void rearm_zone_overflow_log();
