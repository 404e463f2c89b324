#pragma once
// The window of ground heights held in memory.

#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Leaves new elements of a vector uninitialised where they are made without
// a value: a load that writes every height does not first fill the window.
template <class T>
struct uninitialised_allocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = uninitialised_allocator<U>;
  };
  uninitialised_allocator() = default;
  template <class U>
  uninitialised_allocator(const uninitialised_allocator<U>&) noexcept {}
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    if constexpr (sizeof...(A) == 0) ::new (static_cast<void*>(p)) U;
    else ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

// ni x nj heights in metres MSL, one per cell, at the cell's centre. Indexes
// from 1: i along x (westward), j along y (northward); zp(i, j) is the height
// of global cell (i + i_00 - 1, j + j_00 - 1) of trn001. Stored with i
// fastest; a .trn file runs j fastest within each column, so the load transposes.
struct height_window {
  int ni = 0, nj = 0;
  std::vector<float, uninitialised_allocator<float>> z;

  void assign(int ni_cells, int nj_cells, float fill = 0.0f) {
    ni = ni_cells;
    nj = nj_cells;
    z.assign(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj), fill);
  }
  // ni x nj heights of no value yet, for a load that writes every one.
  void assign_unset(int ni_cells, int nj_cells) {
    ni = ni_cells;
    nj = nj_cells;
    z.clear();
    z.resize(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj));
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
