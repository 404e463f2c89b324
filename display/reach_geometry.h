#pragma once
// The reach picture as vertex arrays, planned from the published grid
// without a display: the cells shaded by their arrival margin, the grid
// window's outline and the boundary of the reachable area. The drawer keeps
// the arrays and plans them again only when the grid or the style changes;
// the grey runs of the unreachable area also follow the view.
//
// The lattice is the cells (i, j), i and j multiples of the step g, with
// i <= n1 - g and j <= n2 - g (counted from 0); a cell's z is its arrival
// margin above the ground (m): above 0 reached, 0 or below not.

#include "display/map_shapes.h"

#include <cstddef>
#include <vector>

// Reach display styles (setting "Display_Reachable").
inline constexpr int reach_style_grey = 2;       // the unreachable area grey
inline constexpr int reach_style_green = 3;      // the reachable area green
inline constexpr int reach_style_grey_bands = 4; // grey, then orange and yellow
inline constexpr int reach_style_bands = 5;      // orange and yellow
inline constexpr int reach_style_all_bands = 6;  // orange, yellow and green
inline constexpr float reach_band_width = 100.0f; // m above the safety height that stay yellow

// The published grid: n1 cells per row, x, y, z per cell (map metres, m).
struct reach_grid_view {
  const float* ppp = nullptr;
  std::size_t ppp_size = 0; // floats
  const int* state = nullptr;
  std::size_t state_size = 0;
  int n1 = 0, n2 = 0, step = 0;

  // A lattice of at least one cell that the buffers hold.
  bool usable() const;
  const float* cell(int i, int j) const { return ppp + 3 * (static_cast<std::size_t>(j) * n1 + i); }
  int cell_state(int i, int j) const { return state[static_cast<std::size_t>(j) * n1 + i]; }
  // Half the lattice spacing along each axis (negative where the map axis
  // runs against the index).
  float half_x() const { return (cell(step, 0)[0] - cell(0, 0)[0]) / 2.0f; }
  float half_y() const { return (cell(0, step)[1] - cell(0, 0)[1]) / 2.0f; }
};

// Map metres of the world window.
struct reach_view {
  float x_min = 0.0f, x_max = 0.0f, y_min = 0.0f, y_max = 0.0f;
};

// x, y pairs: 4 vertices a quad, 2 a line segment.
using vertex_list = std::vector<float>;

struct reach_cells_picture {
  vertex_list reachable;             // style 3: runs of reached cells
  vertex_list orange, yellow, green; // styles 4..6: runs of one band merged into one quad
  vertex_list outline;               // the grid window, one line loop of 4 vertices
  vertex_list boundary;              // segments between reached and unreached cells
};

enum class reach_band { none, orange, yellow, green };
// The band of a margin z for a style above 3 and a safety height (m).
reach_band band_of(float z, int style, int safety_height);

// Everything but the grey runs; the shading only when the grid is complete.
reach_cells_picture plan_reach_cells(const reach_grid_view& g, int style, int safety_height, bool done);

// Styles 2 and 4 with a complete grid: runs of unreached cells whose centres
// lie in the view; cells outside are skipped without ending a run, and a run
// still open at the row's end ends at the last visible cell's far edge.
vertex_list plan_grey_runs(const reach_grid_view& g, const reach_view& view, int style, bool done);
