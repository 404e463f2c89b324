#pragma once
// The start-up stages, the start-up error, the screen messages, the exit
// request and the worker flags of the live map: plain display globals that
// the timer tick advances, the frame draws and the stop routines set. Main
// thread only, except the worker flags, which the workers set from their own
// threads (atomics).
//
// Times: "wall seconds" are seconds since 1970 (platform::epoch_seconds);
// "ms" are elapsed_ms values. Flags are 0 or 1.

#include "state/reach_worker_state.h" // the reach worker's flags and snapshot

#include <atomic>

// ----- start-up stages -------------------------------------------------------
extern int GotFPL;      // 0 waiting for the flight plan, 1 ready (set-up pending), 2 set up
extern int CondorReady; // the simulator was seen flying
extern int Initialized; // the flight is set up
extern int GotNMEA;     // the first position data came
extern int GotUDP;      // the last datagram was longer than 10 bytes
extern int TWait;       // seconds shown in the wait text
extern int CondorStarted; // position data flows; re-armed by the stop question
extern int ReDraw;      // redraw at the end of the tick
extern int Progress;    // last percentage (or negative stage code) given to prg_bar

// ----- clocks ----------------------------------------------------------------
extern long long CurrentTime; // wall seconds, taken at the start of every tick
extern long long StartTime;   // wall seconds at the display start

// ----- start-up error --------------------------------------------------------
extern int ErrorStatus;     // 0 none, else udp_error or nmea_error
extern long long ErrorTime; // wall seconds at which it was set
extern int NbErr, NbWarn;   // error and warning counts of the messages

// ----- exit ------------------------------------------------------------------
extern int WeAreClosing;           // an exit was asked for; the next redrawing tick exits
extern int Closing;                // the same, for the key listener
extern long long TimeCondorStopped; // wall seconds the simulator was first seen stopped; 0 not yet
extern int KbdHookEnabled;         // the key listener is installed at start and released at exit
extern long long KbdTime;          // wall seconds of the last listener installation

// ----- screen messages -------------------------------------------------------
inline constexpr int screen_text_size = 128; // WaitMsg and TmpMsg, with their NUL
extern char WaitMsg[screen_text_size]; // the status screen's line and the map's wait line
extern int WaitTime;                   // ms the wait line was posted; 0 none
extern char TmpMsg[screen_text_size];  // the map's message line
extern int MsgLevel;                   // its level 0..3
extern int MsgTime;                    // ms it was posted; 0 none
extern int MsgLines;                   // lines of it

// ----- boxes of the frame ----------------------------------------------------
extern int FPLInfoBox;  // the flight-plan box is shown
extern int FPLViewDur;  // how long it stays, ms: 30000 the first time, then 15000
extern int HLPViewTime; // ms the help box was opened; -30000: not at start
extern int CycleWXZ;    // weather-zone stepping index; -1 off
extern int NavAid;      // live navigation mode: always 1 in the live map
extern int ShoRch;      // the reach layer is shown
extern int AheadProfile; // the ahead profile replaces the route profile

// ----- map background refreshes ----------------------------------------------
extern long long SunShadingTime, WindShadingTime; // wall seconds of the last refresh, 0 at start

// ----- workers ---------------------------------------------------------------
extern std::atomic<int> ThreadCNBDone; // 1 when no other-pilots fetch is active
extern long long CnbTime;              // wall seconds the last fetch ended

// Puts every global above back to its start value (tests).
extern int PrmChng; // a settings change waits to be saved: the barogram greys until then
extern int ndeg;    // profile points shown; 0 at navigation start

void reset_startup_state();
