#pragma once
// Loads the landscape's airspace (as000c.aspfile) once into the display
// store and, through the file reader, into the computing side's records and
// cell index. The timer tick, the airspace toggle, the menus and the
// recompute command call it; while the store is loaded (AS_Loaded 1) it does
// nothing, and clearing AS_Loaded asks for a reload.
//
// A load that keeps no zone (no file, an unreadable file, no zone in the
// work rectangle, an index that cannot be built) switches airspace display
// and checking off, on both sides, and unticks the menu's airspace entry, so
// that the tick does not try again; AS_Loaded stays 0.
//
// A reload replaces the arrays the reach worker reads without a lock, so it
// first waits until no reach run is active. Main thread only.

void load_airspace();
