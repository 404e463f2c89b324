#pragma once
// The fixture landscape "Demo" and small writers of the three terrain file
// kinds. Heights in metres MSL; landscape x grows westward from the south-east
// corner, y northward, as everywhere on the computing side.
//
// The relief, laid out on the default 92.16 x 69.12 km and stretched to any
// other size: a plain at 150-300 m in the south-west; a ridge chain from
// south-west to north-east rising to 2500 m, with two saddles at 1200 m and
// 1500 m; a deep valley north of the ridge and hills beyond it; a lake at 0 m
// in the east; rolling foothills; a plateau whose west face is a cliff. Flat
// pads are left for a home field in the plain (220 m) and a strip on the
// ridge's south-east flank (1800 m). The same seed gives the same heights.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct landscape_options {
  int columns = 1024;                 // cells along x (westward)
  int rows = 768;                     // cells along y (northward)
  float cell = 90.0f;                 // cell size, m
  double origin_easting = 500000.0;   // UTM easting of the east edge, m
  double origin_northing = 5000000.0; // UTM northing of the south edge, m (10000000 added in the south)
  int zone = 32;
  char hemisphere = 'N';
  std::uint64_t seed = 1;
  friend bool operator==(const landscape_options&, const landscape_options&) = default;
};

// Ground height at landscape (x, y), m MSL (0 on the lake).
float landscape_height(const landscape_options& o, double x, double y);

// Heights at the cell centres, column after column, column 1 the easternmost,
// each column from south to north (the .trn order).
std::vector<std::int16_t> landscape_grid(const landscape_options& o);

// Named places of the relief, landscape m.
struct landscape_place {
  double x, y;
};
struct landscape_places {
  landscape_place home_field;  // the flat pad in the plain, 220 m
  landscape_place saddle_low;  // the first saddle of the ridge, about 1200 m
  landscape_place saddle_high; // the second saddle, about 1500 m
  landscape_place ridge_strip; // the flat pad on the ridge's flank, 1800 m
  landscape_place valley;      // the valley floor north of the ridge
  landscape_place lake;        // the lake's centre, 0 m
  landscape_place lake_shore;  // on the lake's western shore
  landscape_place cliff_top;   // on the plateau, just east of its cliff
  landscape_place cliff_foot;  // just west of the cliff
};
landscape_places landscape_places_of(const landscape_options& o);

// A .trn file: header from the options, then the grid (landscape_grid's order
// and size). Written under a temporary name and renamed. False with a reason.
bool write_trn(const std::filesystem::path& file, const landscape_options& o,
               const std::vector<std::int16_t>& grid, std::string& error);
// The fixture landscape as a .trn file.
bool write_landscape_trn(const std::filesystem::path& file, const landscape_options& o,
                         std::string& error);

// A latitude/longitude grid for the .dem and .asc writers. heights: rows x
// columns, row after row from the north, each row from west to east; empty
// writes zeros.
struct lat_lon_grid {
  double lonmin = 0.0, lonmax = 0.0, latmin = 0.0, latmax = 0.0; // degrees
  double cell = 0.0;                                             // degrees
  int columns = 0, rows = 0;
  std::vector<std::int16_t> heights;
};
// .dem stores all four limits; .asc stores the south-west corner and the cell
// size (its east and north limits follow from the counts).
bool write_dem(const std::filesystem::path& file, const lat_lon_grid& g, std::string& error);
bool write_asc(const std::filesystem::path& file, const lat_lon_grid& g, std::string& error);
