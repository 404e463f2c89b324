/*
 * Defines the pending display globals; reset_flight_pending_inputs gives their start values, which
 * are applied once at static initialization.
 */
#include "state/flight_pending_inputs.h"

int PresetView;
float zoomf;
int LockView;
float CurrentTime;
int GotUDP;
float ZRch;
int N_TRch;

namespace {
[[maybe_unused]] const bool start_values_stored = (reset_flight_pending_inputs(), true);
}

void reset_flight_pending_inputs() {
  PresetView = 2;
  zoomf = 1.0f;
  LockView = 1;
  CurrentTime = 0.0f;
  GotUDP = 0;
  ZRch = 0.0f;
  N_TRch = 0;
}
