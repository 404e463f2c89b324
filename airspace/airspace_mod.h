#pragma once
// The computing side's per-zone arrays of the loaded airspace, allocated at
// each load at its size (zones and points of that load) and read by the reach
// and proximity code. Point i and zone k are point i and zone k of the
// display store, but the points here keep landscape x (the display store's
// are mirrored to map X at the end of a load).
//
// The flags are one byte per zone rather than a packed bit vector: the reach
// threads write the flags of different zones at the same time.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
  std::vector<std::array<std::int32_t, 2>> as_gr;
};
extern airspace_mod_t airspace_mod;

// Releases every array and sets nb_zon to 0: no airspace on the computing
// side. The cell index's storage is kept aside for the next build (see
// take_spare_cell_index), since a reload mostly builds one of the same size.
void release_airspace_mod();

// The storage kept by the last release (empty when none), for the next cell
// index to fill again without asking the system for it anew.
std::vector<std::array<std::int32_t, 2>> take_spare_cell_index();
// Gives that storage back to the system.
void drop_spare_cell_index();
