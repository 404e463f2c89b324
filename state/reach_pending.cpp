#include "state/reach_pending.h"

float XRch = 0.0f, YRch = 0.0f, ZRch = 0.0f, TRch = 0.0f;
int N_TRch = 0;
int ShoRch = 1;
int RchDbg = 0;
int Computing = 0;
float CurrentTime = 0.0f;
int GotUDP = 0;

void reset_pending_inputs() {
  CurrentTime = 0.0f;
  GotUDP = 0;
  ZRch = 0.0f;
  N_TRch = 0;
}
