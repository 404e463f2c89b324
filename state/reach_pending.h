#pragma once

#include "state/flight_display.h" // XPla, YPla, ZPla
// TEMPORARY: live values the reach reads that other work declares (the
// flight computer's position snapshot and glider position, the start-up's
// display switches). Declared here until those land; the lead removes this
// file at the merge and points the includes at the owners.

extern float XRch, YRch, ZRch, TRch; // position snapshot of the last run: map X, y (m), m MSL, s
extern int N_TRch;                   // fix count of the snapshot
extern int ShoRch;                   // reach shown
extern int RchDbg;                   // reach debug: 1 watch each pass, 2 finest step only
extern int Computing;                // a long computation runs on the main thread
extern float CurrentTime;            // wall-clock seconds of the tick
extern int GotUDP;                   // UDP telemetry is arriving

void reset_pending_inputs();
