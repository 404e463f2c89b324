#include "state/pending_inputs.h"

// declared here until the flight computer and the reach land
float XPla = -1.0f, YPla;
float dx_th, dy_th;
float pptrj[trajectory_capacity][7];
int ntrj;
int Next_WP;
