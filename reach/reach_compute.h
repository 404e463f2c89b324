#pragma once
// The reach computation at one grid step: call 1 (reset, start point, grid
// placement, candidates, direct glides), repeats of the direct glides after
// a refinement, and the neighbour passes that let the reach flow around
// obstacles, each ending with a consistency check.

#include "reach/reach_run.h"

#include <vector>

// Row chunks of the direct glides: first and last row of each of nthreads
// chunks over jmin..jmax at step ngri (the last takes the remainder; with a
// negative share every chunk but the last is empty).
struct row_chunk {
  int j1, j2;
};
std::vector<row_chunk> split_rows(int jmin, int jmax, int nthreads, int ngri);

// Clips a window of grid indices to the grid and the terrain window, then onto
// the lattice of step ngri.
void adjust_limits(int nrcdim1, int nrcdim2, int ni_00, int nj_00, int irch_1, int jrch_1, int ngri, int& imin,
                   int& imax, int& jmin, int& jmax);

// Lattice rows the runs have started (candidate marking and direct glides),
// counted over the program's life. Every row polls the cancel flag first,
// so once it is raised each thread starts at most one more row (tests).
void count_reach_row();
long long reach_rows_started();

// One call: nex nex_first_call, another negative value (direct glides again),
// or 0 and more (one neighbour pass). Returns in nex the cells reached by the
// call; 0 means converged. xdcnt, ydcnt are written by call 1. A cancel leaves
// run.cancelled set.
void get_reach_p(reach_run& run, int& nex, int ngri, float x0, float y0, float z0, float t0, int nt0);

// Improves cell (ii, jj), terrain cell (i, j), from its reached neighbours in
// rings 1..nvmax (tables of the pass). Exposed for tests.
struct neighbour_tables {
  float dd[17][17]{}, dx[17][17]{}, dy[17][17]{}, ff[17][17]{}, dz[17][17]{}; // offsets -8..8
};
void build_neighbour_tables(const reach_run& run, int ngri, neighbour_tables& t);
void rech_vois(reach_run& run, int ii, int jj, int i, int j, int ngri, int nvmax, const neighbour_tables& t);
