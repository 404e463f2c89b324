#pragma once
// Contour lines through the 19 x 19 cells around a cell of the pass mode:
// up to six levels around the cell's height, each traced as lines from one
// end to the other through the crossings of the grid's edges. Lines that
// close on themselves are not traced. Fills cntr_pp, nbpt_cntr and nb_cntr
// (state/pass_arrays.h).

#include <array>

inline constexpr int contour_square_dim = 21;      // local indexes 1..21
inline constexpr int contour_level_points = 201;  // crossings kept per level, 0..200
inline constexpr int contour_max_neighbours = 6;
inline constexpr int contour_edge_i = 1; // a crossing on the edge towards the next i
inline constexpr int contour_edge_j = 2; // towards the next j

// The crossings of one level.
struct contour_crossings {
  int count = 0;
  std::array<std::array<float, 2>, contour_level_points> tmp_pp{}; // map X, Y
  std::array<std::array<int, 3>, contour_level_points> ijk{};      // local i, local j, edge kind
  // Crossing index on edge kind (1, 2) of local node (ii, jj), each 1..21; -1 none.
  std::array<std::array<std::array<int, contour_square_dim + 1>, contour_square_dim + 1>, 3> npc{};
  std::array<bool, contour_level_points> qtouch{}; // already part of a line
};

// The crossings sharing a grid square with crossing ns, in a fixed order,
// into kvois; their number (0..6).
int nbvois(int ns, const contour_crossings& c, std::array<int, contour_max_neighbours>& kvois, int sqdim);

// The crossings of `level` (m MSL) among the nodes around (is0, js0), which
// must lie at least 10 cells inside the window: nodes row by row (j rising),
// each with its edge to the next i, then to the next j.
void find_level_crossings(int is0, int js0, float level, contour_crossings& c);

// Clears the contour arrays, then traces only when 11 <= is0 <= ni_00 - 10 and
// 11 <= js0 <= nj_00 - 10.
void contours(int is0, int js0);
