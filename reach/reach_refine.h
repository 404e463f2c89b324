#pragma once
// Halving the grid step: the new cells of the finer lattice get an arrival
// altitude and a predecessor estimated from the coarse cells around them
// (state 3), so the next computation starts from a filled grid.

#include "reach/reach_run.h"

// Position (landscape x, y) and altitude of predecessor k: the start point
// (x00 landscape, y00, z00) for 0, else its cell.
void get_xyz(int k, float x00, float y00, float z00, reach_grid& g, float& xx, float& yy, float& zz);

// ngri: the new, halved step. nex += cells filled. x0, y0 map X, y; z0 m MSL.
void refine_reach(reach_run& run, int& nex, int ngri, float x0, float y0, float z0);
