#pragma once
// Reading a terrain file for the terrain load: its header, kept open, then
// its whole grid as 16-bit heights, read in large blocks straight into the
// grid (the files are little-endian; a big-endian host swaps in one pass).

#include "terrain/trn_window_fill.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

enum class terrain_kind { none, trn, dem, asc };

// By the first of ".trn", ".TRN", ".dem", ".DEM", ".asc", ".ASC" found in the name.
terrain_kind terrain_kind_of(std::string_view name);

// Grids beyond this many cells are refused (1 GiB of heights): no landscape
// comes near it, and a damaged header must not ask for any memory it likes.
inline constexpr long long max_grid_cells = 1LL << 29;

// What a header gives. For a .trn: cell sizes (absolute) and origin; for a
// lat/lon grid: its limits and cell size in degrees.
struct grid_header {
  int ni = 0, nj = 0; // columns (westward for .trn, eastward for lat/lon), rows (northward / southward)
  float rew = 90.0f, rns = 90.0f;
  float ori = 0.0f, orig_e = 0.0f, orig_n = 0.0f;
  int zone = 0;
  char hemisphere = 'N';
  float lonmin = 0.0f, lonmax = 0.0f, latmin = 0.0f, latmax = 0.0f, dlatlon = 0.0f;
};

// The whole grid in the file's order:
//  .trn  column after column (column 1 the easternmost), each from the south;
//  .dem, .asc  row after row from the north, each from the west.
// Cells the file does not hold (it ends early) are 0.
struct terrain_grid {
  terrain_kind kind = terrain_kind::none;
  int ni = 0, nj = 0;
  std::unique_ptr<std::int16_t[]> h;
  std::size_t cells_read = 0; // cells the file held; the rest are 0

  std::size_t cells() const { return static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj); }
  // .trn: global cell (i, j), i from the east, j from the south, both from 1.
  const std::int16_t* trn_column(int i) const { return h.get() + static_cast<std::size_t>(i - 1) * nj; }
  // lat/lon: the row m from the south (1..nj), its column 1 the westernmost.
  const std::int16_t* latlon_row(int m) const { return h.get() + static_cast<std::size_t>(nj - m) * ni; }
};

inline constexpr int grid_ok = 0;
inline constexpr int grid_open_failed = 1;
inline constexpr int grid_bad_header = 2;  // short, or sizes out of range
inline constexpr int grid_no_memory = 3;
inline constexpr int grid_short_file = 4;  // the file cannot hold the grid its header claims

// Cell sizes a .trn header may give, m.
inline constexpr float min_trn_cell = 1.0f, max_trn_cell = 10000.0f;

// An open terrain file whose header has been read.
class terrain_file {
public:
  terrain_file() = default;
  ~terrain_file();
  terrain_file(const terrain_file&) = delete;
  terrain_file& operator=(const terrain_file&) = delete;

  // Opens a host path of the given kind and reads its header: grid_ok,
  // grid_open_failed, grid_bad_header, or grid_short_file when the rest of
  // the file is too short for the grid (checked before anything is
  // allocated).
  int open(const std::string& path, terrain_kind kind);
  const grid_header& header() const { return hdr_; }

  // Reads the grid after the header: grid_ok (also when the file ends early:
  // whole records read are kept, the rest is 0; cells_read counts the
  // heights read) or grid_no_memory.
  int read_grid(terrain_grid& g);
  // Of an open .trn: where its grid lies and how many whole columns the
  // file holds now.
  trn_grid_place trn_place() const;
  void close();

private:
  int read_trn_header();
  int read_dem_header();
  int read_asc_header();
  std::size_t read_binary(terrain_grid& g, std::size_t record_cells, std::size_t records);
  std::size_t read_asc(terrain_grid& g);

  std::FILE* f_ = nullptr;
  terrain_kind kind_ = terrain_kind::none;
  grid_header hdr_;
};
