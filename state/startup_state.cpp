/*
 * Defines the start-up, clock, message, exit, frame-box and worker globals, and puts them back to
 * their start values for tests. The non-zero starts are set both in the definitions and in the
 * reset: the flight-plan box's 30000 ms, the help time of -30000 ms, NavAid 1 and ThreadCNBDone 1.
 */
#include "state/startup_state.h"

int GotFPL, CondorReady, Initialized, GotNMEA, GotUDP, TWait, CondorStarted, ReDraw, Progress;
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
long long SunShadingTime, WindShadingTime;
std::atomic<int> ThreadCNBDone{1};
long long CnbTime;

int PrmChng;
int ndeg;

void reset_startup_state() {
  PrmChng = 0;
  ndeg = 0;
  GotFPL = CondorReady = Initialized = GotNMEA = GotUDP = TWait = CondorStarted = 0;
  ReDraw = Progress = 0;
  CurrentTime = StartTime = 0;
  ErrorStatus = 0;
  ErrorTime = 0;
  NbErr = NbWarn = 0;
  WeAreClosing = Closing = 0;
  TimeCondorStopped = 0;
  KbdHookEnabled = 0;
  KbdTime = 0;
  // Clearing the first character is enough to make each NUL-terminated text empty.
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
  ThreadCNBDone = 1;
  CnbTime = 0;
  // The reach worker's values are reset as well, through their own reset.
  reset_reach_worker_state();
}
