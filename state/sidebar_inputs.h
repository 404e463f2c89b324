#pragma once
// The side bar's inputs whose owners live elsewhere, gathered for the side
// bar's files: the chat lock and the degradation, the other-pilots status,
// the reach worker's values and the start-up state.

#include "state/command_state.h"         // ChatActive, PerfDegrPC
#include "state/display_fonts.h"
#include "state/other_pilots_display.h" // CnbError
#include "state/reach_worker_state.h"
#include "state/startup_state.h"

// The command state, the reach worker's route and arrivals, and AheadProfile.
void reset_sidebar_inputs();
