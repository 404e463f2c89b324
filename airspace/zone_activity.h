#pragma once
// A zone's activity on the computing side, kept in step with the display
// store's AS_Act when the menus activate or deactivate zones: the menus set
// AS_Act[i] first and pass that value here. An inactive zone is left out of
// the inside and proximity tests (the grid test of the reach ignores it).

// as_act of zone i = (j != 0). Zones without airspace_mod entries (none
// loaded, or i out of range) are ignored with a log line.
void set_as_act(int i, int j);
