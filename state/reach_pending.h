#pragma once

#include "state/flight_display.h"     // XPla, YPla, ZPla
#include "state/reach_worker_state.h" // XRch .. N_TRch, RchDbg, Computing
// TEMPORARY: live values the reach reads that the start-up declares (its
// display switches and clocks). Declared here until that lands; the lead
// removes this file at the merge and points the includes at the owner.

extern int ShoRch;        // reach shown
extern float CurrentTime; // wall-clock seconds of the tick
extern int GotUDP;        // UDP telemetry is arriving

void reset_pending_inputs();
