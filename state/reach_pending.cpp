/*
 * Defines the reach's live inputs; the reset also clears the snapshot height and index.
 */
#include "state/reach_pending.h"

int ShoRch = 1;
float CurrentTime = 0.0f;
int GotUDP = 0;

void reset_pending_inputs() {
  CurrentTime = 0.0f;
  GotUDP = 0;
  ZRch = 0.0f;
  N_TRch = 0;
}
