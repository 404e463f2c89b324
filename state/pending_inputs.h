#pragma once
// Declared here until the Parameters command lands: the pending settings
// change as the frame reads it. The pointer lives in state/map_pointer.h.

#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/reach_display.h"
#include "state/reach_worker_state.h"

extern int ndeg;
extern int PrmChng; // a settings change waits to be applied
