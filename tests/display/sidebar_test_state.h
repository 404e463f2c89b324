#pragma once
// Start values of everything the side bar reads, for its display tests: no
// list read yet, the telemetry flowing, no airspace near.

#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layout.h"
#include "state/sidebar_inputs.h"

namespace sidebar_test {

inline void reset_sidebar_state() {
  reset_display_globals();
  reset_flight_display();
  reset_sidebar_inputs();
  reset_map_layout();
  quenth00 = {};
  quenth01 = {};
  my_task = {};
  AS_hdist = AS_vdist = -4.0e7f;
  GotUDP = 1;
}

} // namespace sidebar_test
