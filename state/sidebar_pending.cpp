/*
 * Resets the command state, AheadProfile and the reach worker's values.
 */
#include "state/sidebar_pending.h"

void reset_sidebar_pending() {
  reset_command_state();
  AheadProfile = 0;
  reset_reach_worker_state();
}
