#pragma once
// Inputs of the map layers that their owners have not brought yet: the
// display toggles of the map, the markers and the other pilots' list mode
// (the pointer's read-out is state/map_pointer.h; the barogram cursor, the
// reach's verdict and the start's proximity are the reach worker's). Plain display globals, main
// thread only; the toggles, the mouse, the workers and tests write them.

#include "state/map_pointer.h"
#include "state/reach_worker_state.h"
#include "state/other_pilots_display.h" // k_cnb, CnbError

extern int ShoCIR;     // task and turnpoint labels shown
extern int ShoGGR;     // glide-ratio labels: 0 off, 1 every landing area, 2 markers only
extern int SaddleHelp; // pass-help mode
extern int nb_mkr;     // markers the pilot set

// Start values, the pointer's included (tests).
void reset_map_layer_inputs();
