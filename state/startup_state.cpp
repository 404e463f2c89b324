#include "state/startup_state.h"

int GotFPL, CondorReady, Initialized, Computed, GotNMEA, GotUDP, TWait, CondorStarted, ReDraw,
    Computing, Progress;
long long CurrentTime, StartTime;
int ErrorStatus;
long long ErrorTime;
int NbErr, NbWarn;
int WeAreClosing, Closing;
long long TimeCondorStopped;
int KbdHookEnabled;
long long KbdTime;
char WaitMsg[screen_text_size], TmpMsg[screen_text_size];
int WaitTime, MsgLevel, MsgTime, MsgLines;
int FPLInfoBox, FPLViewDur = 30000, HLPViewTime = -30000, CycleWXZ, NavAid = 1, ShoRch, AheadProfile;
int RchDbg;
long long SunShadingTime, WindShadingTime;
std::atomic<int> ThreadDone{1};
std::atomic<int> ThreadCNBDone{1};
int ThreadKilled;
long long CnbTime;
float XRch, YRch, ZRch, TRch;
int N_TRch;
float z_TgtWP, z_FinWP, zBf_Tgt, zBf_Fin;

void reset_startup_state() {
  GotFPL = CondorReady = Initialized = Computed = GotNMEA = GotUDP = TWait = CondorStarted = 0;
  ReDraw = Computing = Progress = 0;
  CurrentTime = StartTime = 0;
  ErrorStatus = 0;
  ErrorTime = 0;
  NbErr = NbWarn = 0;
  WeAreClosing = Closing = 0;
  TimeCondorStopped = 0;
  KbdHookEnabled = 0;
  KbdTime = 0;
  WaitMsg[0] = TmpMsg[0] = '\0';
  WaitTime = MsgLevel = MsgTime = MsgLines = 0;
  FPLInfoBox = 0;
  FPLViewDur = 30000;
  HLPViewTime = -30000;
  CycleWXZ = 0;
  NavAid = 1;
  ShoRch = 0;
  AheadProfile = 0;
  SunShadingTime = WindShadingTime = 0;
  ThreadDone = 1;
  ThreadCNBDone = 1;
  ThreadKilled = 0;
  CnbTime = 0;
  XRch = YRch = ZRch = TRch = 0.0f;
  N_TRch = 0;
  z_TgtWP = z_FinWP = zBf_Tgt = zBf_Fin = 0.0f;
}
