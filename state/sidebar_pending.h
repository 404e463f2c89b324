#pragma once
// TEMPORARY: values the side bar reads whose owners are still to come (the
// performance degradation of the telemetry, the chat key of the key
// commands). The rest it reads from their
// owners, included here for the side bar's files.

#include "state/display_fonts.h"
#include "state/other_pilots_display.h" // CnbError
#include "state/reach_worker_state.h"
#include "state/startup_state.h"

extern int PerfDegrPC; // performance degradation, percent
extern int ChatActive; // the chat key has blocked the key commands

// These two, the reach worker's route and arrivals, and AheadProfile.
void reset_sidebar_pending();
