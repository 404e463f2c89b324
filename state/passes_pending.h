#pragma once
// TEMPORARY: the pass test's shared arrays and the pass walk, as the map
// needs them, until the pass search lands; then its own header replaces
// this one. Until then nothing finds a pass: find_saddle leaves the cell as
// it is and the arrays stay clear.
//
// Positions are map X and Y (m) of block centres; a lattice row r is the
// blocks of one northward offset, r = 0..6 from the south, k = 0..6 along
// the first cell index.

inline constexpr int saddle_side = 7;         // blocks per lattice row
inline constexpr int contour_points = 2000;   // cntr_pp capacity
inline constexpr int contour_lines = 50;      // nbpt_cntr capacity

extern float saddle_pp[saddle_side][saddle_side][3]; // map X, Y, mean height (m)
extern float saddle_cc[saddle_side][saddle_side][4]; // red, green, blue, opacity
extern float rdg_pp[2][3][2];                 // two ridge lines of three points: map X, Y
extern float val_pp[2][3][2];                 // two valley lines
extern int nn_hi[2], nn_lo[2];                // 1 where ridge (valley) line 1 or 2 is complete
extern float cntr_pp[contour_points][2];      // contour points: map X, Y
extern int nbpt_cntr[contour_lines][3];       // per line: point count, first point, level tag -10..10
extern int nb_cntr;                           // contour lines stored

// The walk from window cell (is00, js00) to the true pass nearby: always 1;
// the cell and z00 (m) are replaced only when the walk reaches a pass.
int find_saddle(int& is00, int& js00, float& z00);

// Clears the arrays (tests).
void reset_passes_pending();
