/*
 * Empty bodies for the pending map layers; each returns at once.
 */
#include "display/map_layers_pending.h"

void draw_apt() {}
void draw_markers() {}
void draw_reachable() {}
void draw_loc_alt() {}
void draw_reach_alt_scale() {}
void draw_arrival_altitude() {}
void draw_GGR(float, float, float) {}
