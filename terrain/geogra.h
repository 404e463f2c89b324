#pragma once
// The terrain model of one flight: the projection from the terrain file
// (trn00c.trnfile: a .trn grid in UTM metres, or a .dem or .asc grid in
// latitude and longitude), the window of heights around the task
// (altitude::zp with its placement in trn001), and the landing zones in it.
// A lat/lon grid is resampled onto the landscape's 90 m cells and may be
// written out as a .trn file (quenth02.qgentrn, to quenth01.new_trnfile).
//
// Runs on the main thread. It first waits until no reach run is active
// (terrain/reach_guard.h), then replaces the window the lookups read.

#include <span>

inline constexpr int terrain_loaded = 1;
// The terrain file cannot be opened or read, names no known kind, or sets no
// projection. Below every result of map_overlap.
inline constexpr int terrain_not_loaded = -2;

// Loads the terrain: the window around the flight plan's task (each
// turnpoint's zone, held inside the landscape), sized by the reach grid and
// the airspace margin of the settings; in the generation modes (qgenmap,
// qgentrn) the whole landscape, with zmin and zmax of trn001 from
// fix_altitudes (m MSL). terrain_loaded; map_overlap's result (0 or less)
// when no window was chosen; or terrain_not_loaded. Whenever the result is
// not terrain_loaded no window is held (trn001.ni_00 = nj_00 = 0): every
// ground lookup answers "outside".
int geogra(std::span<const float> fix_altitudes = {});

// Drops the height window: every lookup answers "outside" from here on.
void release_height_window();
