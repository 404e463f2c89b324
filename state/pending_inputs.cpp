#include "state/pending_inputs.h"

// declared here until the flight computer and the reach land
float XPla = -1.0f, YPla;
float dx_th, dy_th;
float pptrj[trajectory_capacity][7];
int ntrj;
int Next_WP;
float* ppp_rch;
int* n_rch;
int RcDim1_00, RcDim2_00, RchAllocated, RchGri = 1;
float XDcnt, YDcnt;
float ppp_rch_lim[3][2];
int ReachDone;
float ZPla;
int NPla = -1;
float DXPla, DYPla;
float xcur = -1.0f;
float ppman[route_capacity][3];
int nman = -1;
int Is_WPman[2];
int ManDeg, RchDeg, ndeg, ndeg_sel, na_deg = -1;
int PrmChng;
