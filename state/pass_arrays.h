#pragma once
// The picture of a mountain pass that the map draws around the cell under the
// cursor: the block lattice with its colours, the two ridge and two valley
// lines, and the contour lines. The pass test (reach/mountain_pass.h) writes
// them on the main thread; the map drawing reads them on the same thread.
//
// Positions are map coordinates of the display side (X eastward = landscape
// width - landscape x, Y northward), metres. Heights in metres MSL.
// Accessors take the indexes in the order and ranges given beside each array.

#include <array>
#include <cassert>

inline constexpr int pass_lattice_half = 3;      // blocks -3..3 along each index
inline constexpr int pass_lattice_side = 7;
inline constexpr int pass_contour_points = 2000; // cntr_pp points 0..1999
inline constexpr int pass_contour_lines = 50;    // nbpt_cntr lines 0..49
inline constexpr int pass_no_line = -1;          // nbpt_cntr entry of a line not stored

// Per block (a, b), a and b in -3..3, `n` values (component c in 0..n-1).
template <int n>
struct pass_block_values {
  std::array<float, n * pass_lattice_side * pass_lattice_side> v{};
  float& operator()(int c, int a, int b) { return v[index(c, a, b)]; }
  float operator()(int c, int a, int b) const { return v[index(c, a, b)]; }
  static int index(int c, int a, int b) {
    assert(c >= 0 && c < n && a >= -pass_lattice_half && a <= pass_lattice_half && b >= -pass_lattice_half &&
           b <= pass_lattice_half);
    return c + n * ((a + pass_lattice_half) + pass_lattice_side * (b + pass_lattice_half));
  }
};

// The three points of the two ridge (valley) lines: (c, p, r), c 0 X / 1 Y,
// p 0 the pass block, 1 the first step, 2 the second step; r line 1 or 2.
struct pass_line_points {
  std::array<float, 2 * 3 * 2> v{};
  float& operator()(int c, int p, int r) { return v[index(c, p, r)]; }
  float operator()(int c, int p, int r) const { return v[index(c, p, r)]; }
  static int index(int c, int p, int r) {
    assert(c >= 0 && c <= 1 && p >= 0 && p <= 2 && r >= 1 && r <= 2);
    return c + 2 * (p + 3 * (r - 1));
  }
};

inline pass_block_values<3> saddle_pp; // X, Y of the block's centre cell, mean height of its 9 cells
inline pass_block_values<4> saddle_cc; // red, green, blue, opacity of the block, 0..1
inline pass_line_points rdg_pp;        // the ridge lines
inline pass_line_points val_pp;        // the valley lines
inline std::array<int, 3> nn_hi{};     // [r], r 1..2: 1 when ridge line r is complete, else 0
inline std::array<int, 3> nn_lo{};     // the same for the valley lines

// Contour points (c, k): c 0 X / 1 Y, point k 0..1999.
inline std::array<std::array<float, 2>, pass_contour_points> cntr_pp{};
// Per contour line l (0..49): [l][0] its point count, [l][1] the index of its
// first point in cntr_pp, [l][2] its level tag (-10..10, below 0 under the
// pass height); pass_no_line where no line is stored.
inline std::array<std::array<int, 3>, pass_contour_lines> nbpt_cntr{};
inline int nb_cntr = 0; // contour lines stored
