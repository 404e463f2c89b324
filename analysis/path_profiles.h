#pragma once
// Vertical profiles of clearance paths: distance along the path against the
// glide altitude, with the ground beneath. write_deg writes one to a small
// file (";" and a decimal comma, numbers right-aligned); get_gnd_prof fills
// the display's profile panel for a path picked on the map.

#include "analysis/clearance_path_records.h"
#include "reach/route_profile.h"

#include <string>

inline constexpr float profile_ground_outside = -999.0f; // a place outside the terrain window
inline constexpr float profile_ground_step = 200.0f;     // m, longest step between ground rows of write_deg

// Writes the deg_len points of ppp (landscape x, y, altitude) to fnam, which
// first becomes its next free versioned name (stem_NNNNN.ext). A file that
// cannot be created gives one warning.
void write_deg(int deg_len, const path_buffer& ppp, std::string& fnam);

// The profile of path record n_deg (1..): p2deg its points (distance m,
// altitude m) 0..np_deg - 1, and in the distance slot of point np_deg the
// moment's time in s; p2gnd np_gnd ground samples; na_deg the landing zone
// (0-based, -1 when not in the table); ty_deg 1 OK, 2 low, 0 ground (left as
// it was for any other kind). A record number outside the records changes
// nothing.
void get_gnd_prof(int n_deg, profile_vertices& p2deg, profile_samples& p2gnd, int& na_deg, int& np_deg, int& np_gnd,
                  int& ty_deg);
