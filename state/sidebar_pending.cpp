#include "state/sidebar_pending.h"

int PerfDegrPC = 0;
int ChatActive = 0;

void reset_sidebar_pending() {
  PerfDegrPC = ChatActive = 0;
  AheadProfile = 0;
  reset_reach_worker_state();
}
