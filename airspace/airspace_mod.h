#pragma once
// The computing side's per-zone arrays of the loaded airspace, allocated at
// each load at its size (zones and points of that load) and read by the reach
// and proximity code. Point i and zone k are point i and zone k of the
// display store, but the points here keep landscape x (the display store's
// are mirrored to map X at the end of a load).
//
// The flags are one byte per zone rather than a packed bit vector: the reach
// threads write the flags of different zones at the same time.

#include "support/uninitialised_allocator.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One cell of the index in 4 bytes, as the memory budget counts it: the
// corner code (outside 0, inside -1, or 1..4) in the low 4 bits and the edge's
// first point (-1 for none, else 0 .. 2^27 - 1) above them, both signed. All
// bits 0 is an outside cell. Made without a value it stays unset, so fresh
// storage is not filled before the build writes every cell.
struct as_grid_cell {
  std::int32_t bits;

  as_grid_cell() = default;
  constexpr as_grid_cell(int corner, int edge)
      : bits(static_cast<std::int32_t>(static_cast<std::uint32_t>(edge) << 4 |
                                       (static_cast<std::uint32_t>(corner) & 0xFu))) {}
  constexpr int corner() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) << 28) >> 28; }
  constexpr int edge() const { return bits >> 4; }
};
inline constexpr int as_grid_max_edge = (1 << 27) - 1;
using as_grid_cells = std::vector<as_grid_cell, uninitialised_allocator<as_grid_cell>>;

struct airspace_mod_t {
  std::vector<float> as_pp;                // x, y of every point, landscape m: 2 floats per point
  std::vector<std::array<int, 3>> as_nb;   // per zone: class code, first point, number of points
  std::vector<std::string> as_nm;          // per zone: long display name
  std::vector<std::uint8_t> as_act;        // per zone: 1 active (counts in the inside and proximity tests)
  std::vector<std::uint8_t> as_in;         // per zone: 1 while the glider is inside
  std::vector<std::uint8_t> as_near;       // per zone: 1 while the glider is near
  std::vector<std::uint8_t> as_is_derog;   // per zone: 1 for classes G and GSEC
  std::vector<float> as_dt;                // per zone: time spent inside, s
  // The cell index (airspace/airspace_grid.h): per zone the offset of its
  // cells, their count along x and along y; then per cell its code and edge,
  // entries 1..cells + 128 (entry 0 unused).
  std::vector<std::array<int, 3>> as_gr_dim;
  as_grid_cells as_gr;
};
extern airspace_mod_t airspace_mod;

// Releases every array and sets nb_zon to 0: no airspace on the computing
// side. The cell index's storage is kept aside for the next build (see
// take_spare_cell_index), since a reload mostly builds one of the same size.
void release_airspace_mod();

// The storage kept by the last release (empty when none), for the next cell
// index to fill again without asking the system for it anew.
as_grid_cells take_spare_cell_index();
// Gives that storage back to the system.
void drop_spare_cell_index();
