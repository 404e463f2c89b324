#include "state/pending_inputs.h"

// declared here until the mouse and the Parameters command land
float xcur = -1.0f;
int ndeg;
int PrmChng;
