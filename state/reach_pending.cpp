#include "state/reach_pending.h"

float XRch = 0.0f, YRch = 0.0f, ZRch = 0.0f, TRch = 0.0f;
int N_TRch = 0;
float ZPla = 0.0f;
int ShoRch = 1;
int RchDbg = 0;
int Computing = 0;
