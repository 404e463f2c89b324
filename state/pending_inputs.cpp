#include "state/pending_inputs.h"

// declared here until the reach worker lands
float xcur = -1.0f;
float ppman[route_capacity][3];
int nman = -1;
int Is_WPman[2];
int ManDeg, RchDeg, ndeg;
int PrmChng;
