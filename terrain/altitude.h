#pragma once
// The window of ground heights held in memory.

#include "support/uninitialised_allocator.h"

#include <cassert>
#include <cstddef>
#include <vector>

// ni x nj heights in metres MSL, one per cell, at the cell's centre. Indexes
// from 1: i along x (westward), j along y (northward); zp(i, j) is the height
// of global cell (i + i_00 - 1, j + j_00 - 1) of trn001. Stored with i
// fastest; a .trn file runs j fastest within each column, so the load transposes.
//
// The storage outlives a clear and is taken again by the next window that
// fits in it: a reload of the same landscape (about 100 MB for 5000 x 5000
// cells) asks the system for nothing. `allocations` counts the times it had
// to be taken anew.
struct height_window {
  int ni = 0, nj = 0;
  std::vector<float, uninitialised_allocator<float>> z;
  long long allocations = 0;

  void assign(int ni_cells, int nj_cells, float fill = 0.0f) {
    take(ni_cells, nj_cells);
    z.assign(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj), fill);
  }
  // ni x nj heights of no value yet, for a load that writes every one.
  void assign_unset(int ni_cells, int nj_cells) {
    take(ni_cells, nj_cells);
    z.resize(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj));
  }
  // No heights; the storage stays for the next window.
  void clear() {
    ni = nj = 0;
    z.clear();
  }

  std::size_t at(int i, int j) const {
    assert(i >= 1 && i <= ni && j >= 1 && j <= nj);
    return static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ni);
  }
  float operator()(int i, int j) const { return z[at(i, j)]; }
  float& operator()(int i, int j) { return z[at(i, j)]; }

private:
  // Empties the window and makes room for ni x nj heights, in the storage
  // held when it is large enough, else in storage of exactly that size (the
  // old storage goes back first, so the two are never held at once).
  void take(int ni_cells, int nj_cells) {
    ni = ni_cells;
    nj = nj_cells;
    z.clear();
    const std::size_t n = static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj);
    if (n <= z.capacity()) return;
    z = {};
    z.reserve(n);
    ++allocations;
  }
};

namespace altitude {
extern height_window zp;
}
