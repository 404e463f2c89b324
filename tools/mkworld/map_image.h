#pragma once
// The landscape's map image (Demo.bmp): a coloured relief of the terrain,
// one pixel per cell, with the lake and a few roads between the airfields.
// An uncompressed 24-bit BMP, rows from south to north, each row from west
// to east, as the map background expects.

#include "tools/mkworld/landscape.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// grid: the heights in landscape_grid's order and size. False with a reason.
bool write_map_bmp(const std::filesystem::path& file, const landscape_options& o,
                   const std::vector<std::int16_t>& grid, std::string& error);
