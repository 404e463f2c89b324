#pragma once
// The four sweeps of a neighbour pass: every unreached candidate (state 0)
// and every cell reached in the pass (state 10) is improved from its reached
// neighbours (rech_vois), row by row in the sweep's order, each improvement
// serving the cells after it.
//
// With several threads the rows of a sweep run as a wavefront: a row may
// improve its cell p once the row before it has finished its cells up to
// p + 4 (the reach of a neighbour), and the row after it waits likewise, so
// every cell sees exactly the neighbours it sees in the one-thread order and
// the result is the same bit for bit.

#include "reach/reach_compute.h"

// The sweeps over the run's calculation window at step ngri. Polls the cancel
// flag at every row; a cancel leaves run.cancelled set.
void neighbour_sweeps(reach_run& run, int ngri, const neighbour_tables& t);
