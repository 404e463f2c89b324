#pragma once
// Builds the landing-zone table (lz0000) for the loaded terrain window: the
// landscape's airports and the landable waypoints of the waypoint files that
// lie in the window and its coverage, with their elevation from the terrain,
// surface code, difficulty class and selection.

#include "terrain/landing_zones.h"

inline constexpr int maxlnd = max_landing_zones; // zones in the table
inline constexpr int maxapt = 15000;             // records taken from one source file
inline constexpr int maxcup = 10;                // waypoint files

inline constexpr float lz_no_elevation = -999.0f; // z of a zone outside the height window, m

// Rebuilds lz0000 and quenth00.qseldif from quenth01 (aptfile, cupfile,
// listfile), loca00.nbcup, rd_fpl_4.tp_septhr and the window (trn001, trn002,
// altitude::zp). Every zone starts with the use flag of its class; a list
// file that opens decides the selection instead. qrcmp: keep the user's
// deviations from the class flags (by zone name) across the rebuild when no
// list file is configured. Airports win duplicates over waypoints, earlier
// waypoints over later ones. At most maxlnd zones: the rest are left out with
// one warning.
void get_lz(bool qrcmp);
