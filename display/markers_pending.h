#pragma once
// TEMPORARY: the marker and pass routines of the window keys, until the map
// layers that own them land. Each does nothing.

void add_marker();              // a marker at the cursor
void add_saddle_marker(int k);  // a marker on the pass the help shows
void remove_last_marker();
void find_real_pass();          // the actual pass near the cursor
// 1 when the terrain cell at map metres (x, y) is a pass.
int is_saddle(float x, float y);
