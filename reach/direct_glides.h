#pragma once
// The direct glides of the reach: from the start point straight to the
// centre of every candidate cell, over the terrain by adaptive steps.

#include "reach/reach_run.h"

#include <atomic>

// One glide to the cell centre (xt, yt), landscape m. True with the arrival
// altitude. The plain form of the glides; direct_glides_in_rows gives the
// same result for every cell.
bool direct_glide(const reach_run& run, float xt, float yt, float& z_arrival);

// Glides to every candidate cell of the lattice rows j1..j2 and columns
// imin..imax (step ngri) that lies more than 90 m from the start; a reached
// cell takes state 1, its arrival altitude and the start as predecessor.
// Several glides advance side by side, so the steps of one overlap the
// ground lookups of the others. Polls the cancel flag at every row and
// raises stop, which it also obeys. Returns the cells reached.
int direct_glides_in_rows(reach_run& run, int j1, int j2, int imin, int imax, int ngri, std::atomic<bool>& stop);

// Whether the glides go eight to a register where the processor allows it
// (the default) or four; returns what is in force. Both give the same grid.
bool wide_glide_lanes(bool on);
