/*
 * Empty bodies: each call, whatever its arguments, returns without any effect.
 */
#include "support/display_entry_points.h"

void draw_VWnd() {}
void get_next_dup() {}
void get_prev_dup() {}
void set_dup_keep(int, int) {}
