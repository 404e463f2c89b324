#pragma once
// The computing side's copy of a load: each zone's box and vertical limits
// while the file is read (copy_as1), then at the end the per-zone arrays of
// airspace_mod built from the display store, with the store's x mirrored to
// map X (copy_to_local).

#include <span>
#include <string>

// Rows 1..6 of as_lim for zone k, whose points zon[k][1]..zon[k][2] are
// complete: the box of its points clamped to the work rectangle, the floor
// and the ceiling decoded from asl and ash. asn is the zone's long name (for
// the debug trace).
void copy_as1(int k, std::span<const int[3]> zon, std::span<const float[2]> pp, const std::string& asn,
              const std::string& asl, const std::string& ash);
// The same with the floor and ceiling already decoded, m.
void copy_as1(int k, std::span<const int[3]> zon, std::span<const float[2]> pp, const std::string& asn,
              float floor_h, float ceiling_h);

// Builds airspace_mod for nzon zones and npt points of the store and sets
// nbzon and nb_zon to nzon; then the store's points hold map X and y while
// as_pp keeps landscape x. When an array cannot be allocated, logs which one,
// reports the error once, and leaves no airspace on either side (nbzon and
// nb_zon 0): false.
bool copy_to_local(int& nbzon, std::span<const int[3]> zon, std::span<float[2]> pp, int npt, int nzon,
                   int lmax1);
