/*
 * Resets the side bar's inputs through their owners' own resets.
 */
#include "state/sidebar_inputs.h"

void reset_sidebar_inputs() {
  reset_command_state();
  AheadProfile = 0;
  reset_reach_worker_state();
}
