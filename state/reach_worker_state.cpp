/*
 * Defines the reach worker's shared values and gives them their start values.
 */
#include "state/reach_worker_state.h"

float XRch, YRch, ZRch, TRch;
int N_TRch, CloseToStart;
std::atomic<int> ThreadDone{1};
int Thread1, ThreadKilled, Computed, Computing;
float RchTim, t_Thread;
int RchDbg;
route_points ppman;
int nman;
std::array<int, route_capacity> Is_WPman;
int ndeg_sel, na_deg, ManDeg, RchDeg, Next_TP_Reachable;
float z_TgtWP, dd_TgtWP, z_FinWP, zBf_Tgt, zBf_Fin;
int xbaro;

namespace {
// Runs the reset during this file's static initialisation, after the values above are defined.
// Every value then holds its start value, with ThreadDone at 1 and both profile picks at
// no_profile_selected, before anything calls the reset itself.
[[maybe_unused]] const bool reach_worker_start_values = (reset_reach_worker_state(), true);
}

void reset_reach_worker_state() {
  XRch = YRch = ZRch = TRch = 0.0f;
  N_TRch = CloseToStart = 0;
  ThreadDone.store(1);
  Thread1 = ThreadKilled = Computed = Computing = 0;
  RchTim = t_Thread = 0.0f;
  RchDbg = 0;
  ppman = {};
  nman = 0;
  Is_WPman = {};
  ndeg_sel = na_deg = no_profile_selected;
  ManDeg = RchDeg = Next_TP_Reachable = 0;
  z_TgtWP = dd_TgtWP = z_FinWP = zBf_Tgt = zBf_Fin = 0.0f;
  xbaro = 0;
}
