/*
 * Defines the view inputs' storage, zero-initialized as globals, with no reset.
 */
#include "state/map_inputs.h"

float xmin_WP, xmax_WP, ymin_WP, ymax_WP, xcen_WP, ycen_WP, dx_WP, dy_WP;
float xwrk1, xwrk2, ywrk1, ywrk2;
float p2deg[profile_capacity][2];
int np_deg;
float p2gnd[profile_capacity][6];
int np_gnd;
