#pragma once
// The window of ground heights held in memory.

#include <cassert>
#include <cstddef>
#include <vector>

// ni x nj heights in metres MSL, one per cell, at the cell's centre. Indexes
// from 1: i along x (westward), j along y (northward); zp(i, j) is the height
// of global cell (i + i_00 - 1, j + j_00 - 1) of trn001. Stored with i
// fastest; a .trn file runs j fastest within each column, so the load transposes.
struct height_window {
  int ni = 0, nj = 0;
  std::vector<float> z;

  void assign(int ni_cells, int nj_cells, float fill = 0.0f) {
    ni = ni_cells;
    nj = nj_cells;
    z.assign(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj), fill);
  }
  void clear() { assign(0, 0); }

  std::size_t at(int i, int j) const {
    assert(i >= 1 && i <= ni && j >= 1 && j <= nj);
    return static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ni);
  }
  float operator()(int i, int j) const { return z[at(i, j)]; }
  float& operator()(int i, int j) { return z[at(i, j)]; }
};

namespace altitude {
extern height_window zp;
}
