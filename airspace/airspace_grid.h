#pragma once
// The cell index of the loaded zones: a grid of nearly square cells over the
// box of every zone, each cell wholly outside, wholly inside or crossed by the
// zone's outline. The reach asks "is this point inside?" millions of times per
// run and answers from the index with one lookup and at most one segment test.
//
// Layout (airspace_mod): as_gr_dim[z] = {offset, nx, ny}; cell (i, j) of zone
// z, i = 1..nx along x, j = 1..ny along y, is as_gr[offset + (j - 1) nx + i].
// Node (i, j), i = 1..nx + 1, lies at x = xmin + (i - 1) dx, y = ymin + (j - 1) dy
// (as_grid_node_x/_y). Corners of a cell: 1 node (i, j), 2 (i + 1, j),
// 3 (i + 1, j + 1), 4 (i, j + 1). A cell takes 4 bytes (as_grid_cell: both
// entries packed, edges of every point index fit), so the budget of
// as_maxmeg x 262144 cells is as_maxmeg megabytes.
//
// corner(): as_cell_outside (all corners outside), as_cell_inside (all inside),
// or 1..4 for a crossed cell: the highest-numbered inside corner. edge() of a
// crossed cell: the first point n of an outline edge (n to n + 1) crossing one
// of its sides, as_cell_no_edge when none was found.

#include <cstdint>
#include <string>

inline constexpr int as_cell_outside = 0;
inline constexpr int as_cell_inside = -1;
inline constexpr int as_cell_no_edge = -1;
inline constexpr int as_grid_spare_cells = 128;
inline constexpr double as_grid_start_size = 30.0;   // m, the finest common cell size
inline constexpr double as_grid_warn_size = 100.0;   // m, coarser cells raise a warning
inline constexpr long long as_grid_cells_per_mb = 262144;
inline constexpr int as_grid_min_mb = 1;             // smaller budgets are raised to it, with a warning
inline constexpr float as_grid_min_box = 1.0f;       // m, a narrower box is laid over this width

// The common cell size for nz zones (as_lim rows 1..4) under a budget of
// budget_mb megabytes (at least as_grid_min_mb). Counts are 64-bit; the total
// stops growing past 2^61 rather than wrap round.
struct as_grid_sizing {
  double g = as_grid_start_size; // m
  long long cells = 0;           // N, all zones
  int smallest = 0, largest = 0; // of every nx and ny
};
as_grid_sizing size_airspace_grid(int nz, long long budget_mb);

// Cells of a box side of w metres at the common size g: w / g rounded, halves
// away from zero, at least 2.
int as_grid_cells_along(float w, double g);

// The warning text for a size g and a count of cells, empty when g <= 100 m.
std::string as_grid_warning(double g, long long cells);

// Builds the index for zones 0..nbzon - 1 of airspace_mod and as0001 (rows
// 7..13 of as_lim too). Progress -6 then tenths through prg_bar. On a failed
// allocation reports the error and releases the index: false; the caller then
// keeps no airspace.
bool airspace_grid(int nbzon);

// Node positions of zone z (rows 7 and 9 of as_lim must be set).
float as_grid_node_x(int z, int i);
float as_grid_node_y(int z, int j);

// Inside flags of the nodes of zone z, nx + 1 by ny + 1, i fastest, by
// winding number: the definition (reference) and the row-scan fill the index
// uses, which gives the same flags.
void as_grid_nodes_reference(int z, int nx, int ny, std::uint8_t* flags);
void as_grid_nodes_rowscan(int z, int nx, int ny, std::uint8_t* flags);
