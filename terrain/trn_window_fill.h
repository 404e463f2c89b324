#pragma once
// The heights of a .trn window straight from the file into the window of
// reals: tiles of a few columns by many rows are read (never the whole grid)
// and turned from the file's column-major 16-bit heights into the window's
// row-major reals, the tiles in parallel. Each height is converted exactly,
// so the window is the same whatever the thread count.

#include "terrain/altitude.h"

#include <cstddef>
#include <cstdint>

// A rectangle of global cells: columns i0..i0 + ni - 1 (from the east),
// rows j0..j0 + nj - 1 (from the south), both from 1.
struct trn_cells {
  int i0 = 1, j0 = 1, ni = 0, nj = 0;
};

// Where the grid lies in the file and how much of it the file holds.
struct trn_grid_place {
  int fd = -1;                 // open for reading
  long long offset = 0;        // bytes before the first height
  int ni = 0, nj = 0;          // grid columns and rows
  long long whole_columns = 0; // columns the file holds entirely, 0..ni
};

struct trn_window_result {
  bool memory_ok = true;      // false: a tile buffer could not be had (the window is incomplete)
  std::size_t cells_read = 0; // whole columns from the grid's start the file gave, in cells
  float altmax = 0.0f;        // highest height of `inner`, m, at least 0
};

// Reads the cells `window` into zp (already sized window.ni x window.nj),
// cells beyond what the file holds as 0; altmax over `inner` (within
// window). Threads: the OpenMP default (init_mp).
trn_window_result fill_trn_window(const trn_grid_place& grid, const trn_cells& window, const trn_cells& inner,
                                  height_window& zp);

// Narrows the window held in zp from the cells `from` to the cells `to`
// inside it, in place: each row moves to its new start (never forward).
// Bands of rows move in parallel; the few rows whose old place a later band
// overwrites are set aside first.
void narrow_trn_window(height_window& zp, const trn_cells& from, const trn_cells& to);
// The same one row after the other.
void narrow_trn_window_plain(height_window& zp, const trn_cells& from, const trn_cells& to);

// n columns of m heights each (column c from tile + c column) into the
// reals out[j stride + c] for j < m, c < n: the fast conversion, and the
// plain one it must match bit for bit.
void convert_tile(const std::int16_t* tile, std::size_t column, int n, int m, float* out, std::size_t stride);
void convert_tile_plain(const std::int16_t* tile, std::size_t column, int n, int m, float* out, std::size_t stride);
