#pragma once
// The reset after airspace checking was switched: the route profile starts
// again, the airspace is loaded when it is shown or checked and not there
// yet, every zone's proximity state is cleared and the map's view is
// recomputed, under the wait cursor. Main thread only.

void ReCompute(int window);

// How ReCompute sets the window's cursor: the window kit's set_cursor
// unless a test puts its own in; nullptr restores it.
using set_cursor_fn = void (*)(int window, int cursor);
void set_recompute_cursor_hook(set_cursor_fn hook);
