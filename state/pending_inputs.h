#pragma once
// Declared here until the mouse and the Parameters command land: the
// cursor and the pending settings change as the frame reads them.

#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/reach_display.h"
#include "state/reach_worker_state.h"

extern float xcur; // cursor's map X, m; -1 when none

extern int ndeg;
extern int PrmChng; // a settings change waits to be applied
