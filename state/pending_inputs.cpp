#include "state/pending_inputs.h"

// declared here until the Parameters command lands
int ndeg;
int PrmChng;
