#pragma once
// Declared here until the reach worker lands: the route of the profile
// panel, the cursor and the pending settings change as the frame reads them.

#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/reach_display.h"

extern float xcur; // cursor's map X, m; -1 when none

// The route shown in the profile panel: nman vertices (-1 none) of map X, Y
// and altitude; whether each end is a turnpoint; which profile is shown.
inline constexpr int route_capacity = 1000;
extern float ppman[route_capacity][3];
extern int nman;
extern int Is_WPman[2];
extern int ManDeg, RchDeg;  // a hand-drawn route, a reach route is shown
extern int ndeg;
extern int PrmChng; // a settings change waits to be applied
