#pragma once
// Is a point in space free, or inside a forbidden airspace? Landscape metres,
// altitude m MSL. Zones of classes G and GSEC lift the restriction of any
// other zone that contains the point with them. True means free.

#include "reach/reach_records.h"

#include <cstdint>

inline constexpr int k_typ_none = -999;
inline constexpr int max_containing_zones = 256; // further zones are not listed

// Every active zone of a shown class, by winding number. Outside the terrain
// window the zones with absolute limits are tested and those with limits
// above ground are skipped. qfast: stop at the first restricting zone (pass
// notinderog of the point). qnav false (analysis): mark the zones entered for
// the display and, with qtim, add dt_chk to their time inside; main thread
// only then. k_typ: k_typ_none, or on the full path the zone index (one zone)
// or minus the count.
bool check_as_wn(float xx, float yy, float zz, bool qfast, bool qnav, bool qtim, float dt_chk, int& k_typ);

// The reach's fast test: only the shortlisted zones, skipping those the
// glider is in now (as_in), each by its cell index. Writes nothing shared.
bool check_as_gr(float xx, float yy, float zz, bool qfast, int& k_typ, const rch003_t& shortlist,
                 const std::uint8_t* as_in);
