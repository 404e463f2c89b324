#pragma once
// Counts the changes of the published reach buffers (ppp_rch, n_rch): the
// worker's publish and the synchronous recomputation each add one, so that
// the map rebuilds the reach picture only when the grid it shows changed.
// Main thread only.

extern unsigned reach_generation;
