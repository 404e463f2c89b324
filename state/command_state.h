#pragma once
// State that the map's commands keep between keys: the chat lock of the
// configured keys, the performance degradation the keys step, the window
// keys' modifiers, the fixed screen position and the window's place. The
// side bar shows the chat lock and the degradation. Main thread only; flags
// are 0 or 1.

extern int ChatActive;     // the simulator's chat input is open: the configured keys are ignored
extern int PerfDegrPC;     // performance degradation, percent 0..90
extern int ControlKeyDown; // Ctrl held, as the last window key told
extern int ShiftKeyDown;   // Shift held, likewise
extern int FixScrPos;      // a fixed screen position is saved (preset view 4 may be chosen)
extern int PosX, PosY;     // the window's left and top on the screen, px, as "e" last read them

// Every value above back to its start value (tests).
void reset_command_state();
