#pragma once
// The display's stepping through the flight plan's weather zones.

// One step. nnn below 0 ends the stepping (qcyclewx false) and does nothing
// else; 0 starts again at the base zone; each call from 0 on hands the next
// zone's weather and name to the display side, back to zone 0 after the
// last.
void cycle_wxzone(int nnn);
