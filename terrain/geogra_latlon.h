#pragma once
// The lat/lon half of the terrain load: resampling a latitude/longitude grid
// onto the window's 90 m cells, and writing the result out as a .trn file.

#include "terrain/altitude.h"
#include "terrain/geogra_grid.h"

#include <string>

inline constexpr float no_grid_data = -1.0f; // zp of a cell the grid does not cover, m

// Fills zp (already ni_00 x nj_00) from the grid, each cell sampled at its
// centre by bilinear interpolation between the four samples around it;
// altmax = the highest value, at least 0. Progress through prg_bar (or a
// line on standard output in batch and generation runs).
void resample_latlon(const terrain_grid& g, height_window& zp, float& altmax);

// Writes zp as a .trn file at `file` (a path text): the window's size, cells
// of 90 m, its east and south edges as origin, the projection's zone and
// hemisphere; heights rounded, cells below 0 (no data among them) as 0.
// Written under a temporary name in the same folder and renamed. False, after
// an error message, when the file cannot be written.
bool export_trn(const std::string& file, const height_window& zp);
