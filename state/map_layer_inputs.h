#pragma once
// Inputs of the map layers that their owners have not brought yet: the
// display toggles of the map, the mouse cursor's read-out, the markers and
// the other pilots' list mode (the barogram cursor, the reach's verdict and
// the start's proximity are the reach worker's). Plain display globals, main
// thread only; the toggles, the mouse, the workers and tests write them.

#include "state/reach_worker_state.h"
#include "state/other_pilots_display.h" // k_cnb, CnbError

extern int ShoCIR;     // task and turnpoint labels shown
extern int ShoGGR;     // glide-ratio labels: 0 off, 1 every landing area, 2 markers only
extern int SaddleHelp; // pass-help mode
extern int IsSaddle;   // pass test at the cursor: negative none, 0 no pass, 1 a pass
extern int nb_mkr;     // markers the pilot set

// The mouse cursor over the map.
extern float ycur;   // cursor, map px from the bottom (xcur beside it, state/pending_inputs.h)
extern int cur_apt;  // landing area under the cursor; -1 none
extern float cur_alt; // ground altitude under the cursor, m; negative when none
extern int ialt, jalt; // terrain cell under the cursor, counted from 1

// Start values (tests).
void reset_map_layer_inputs();
