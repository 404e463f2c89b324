#pragma once

#include "state/pending_inputs.h" // XPla, YPla
// TEMPORARY: live values the reach reads that other work declares (the
// flight computer's position snapshot and glider position, the start-up's
// display switches). Declared here until those land; the lead removes this
// file at the merge and points the includes at the owners.

extern float XRch, YRch, ZRch, TRch; // position snapshot of the last run: map X, y (m), m MSL, s
extern int N_TRch;                   // fix count of the snapshot
extern float ZPla;                   // glider now: m MSL
extern int ShoRch;                   // reach shown
extern int RchDbg;                   // reach debug: 1 watch each pass, 2 finest step only
extern int Computing;                // a long computation runs on the main thread
