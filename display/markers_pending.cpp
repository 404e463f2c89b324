#include "display/markers_pending.h"

// Empty marker and pass routines; is_saddle always answers 0.
void add_marker() {}
void add_saddle_marker(int) {}
void remove_last_marker() {}
void find_real_pass() {}
int is_saddle(float, float) { return 0; }
