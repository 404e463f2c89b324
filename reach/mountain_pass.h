#pragma once
// Mountain passes, for the map's pass mode (main thread, mouse and key
// handlers): whether a terrain cell is a pass, the picture drawn around it
// (state/pass_arrays.h) and a walk to the true pass nearby.
//
// A pass is found on smoothed terrain: a 7 x 7 lattice of 3 x 3-cell blocks
// around the cell, blocks (a, b) with a, b in -3..3 centred on cell
// (i0 + 3a, j0 + 3b). Two ridges must rise on opposite sides of the centre
// block and two valleys fall on the two other sides. Cells are window cells
// of altitude::zp (i westward, j northward, from 1).

#include "reach/pass_records.h"

#include <array>

// Directions 1..8 as offsets (a, b) along the first and second index:
// 1 (0,+1), 2 (+1,+1), 3 (+1,0), 4 (+1,-1), 5 (0,-1), 6 (-1,-1), 7 (-1,0), 8 (-1,+1).
int pass_direction_a(int k);
int pass_direction_b(int k);
// The direction opposite k.
int no_opp(int k);
// The fan of direction k is k - 1, k, k + 1 (8 next to 1), m = -1, 0, 1:
// the offsets of its member m.
int idd(int m, int k);
int jdd(int m, int k);

// is_saddle results.
inline constexpr int pass_found = 1;
inline constexpr int pass_not_found = 0;
inline constexpr int pass_too_near_edge = -1; // closer than 10 cells to the window's edge

// 1 pass, 0 no pass, -1 too near the edge. Fills the pass arrays and sad001
// (the lines are drawn also when the result is 0).
int is_saddle(int is0, int js0);

// The lattice of blocks around (i0, j0): positions, mean heights and colours
// (higher blocks red, lower ones blue, the pass level grey). The cell must lie
// at least 10 cells inside the window.
void saddle_smooth(int i0, int j0);

// Walks from a pass along its ridge to the lowest point and along its valley
// to the highest, four times. Always 1; the cell and z00 (m MSL) are replaced
// only when both walks of the last cycle succeed on a pass.
int find_saddle(int& is00, int& js00, float& z00);
