#pragma once
// The reach worker: after a fix the tick starts one run on a thread of its
// own from a snapshot of the glider, the reach settings and the task; the
// run computes the reach, the route to the target with its profile and
// arrival heights, and the final-glide aim point, all into buffers of its
// own. The main thread publishes them together once the run has set
// ThreadDone, and only there runs the view updates. A watchdog cancels a
// run older than reach_watchdog_s; a run that does not stop is abandoned:
// it publishes nothing and no new run starts until it has ended.
//
// The tick calls, in this order, on the main thread:
//   start_reach_worker_if_due (after the serial read),
//   watch_reach_worker, then publish_reach_if_done (ReDraw = 1 when it
//   returns true);
// the exit calls stop_reach_worker_bounded.

#include "reach/reach_driver.h"

inline constexpr float reach_watchdog_s = 10.0f;    // a run older than this is cancelled
inline constexpr int reach_start_min_bytes = 21;    // serial bytes of a tick that start a run
inline constexpr int reach_kill_join_ms = 10;       // how long the watchdog waits for a cancelled run
inline constexpr int reach_exit_join_ms = 2000;     // how long the exit waits
inline constexpr long worker_not_ended = 1460;      // code of the failed-termination message (a time-out)

// Tick step after the serial read: with serial_bytes of this tick, the tick
// time ttt (s), a run starts when no run is active, the flight plan allows
// the position output and the trajectory holds 3 points. True when started.
bool start_reach_worker_if_due(int serial_bytes, float ttt);

// Watchdog: clears ThreadKilled, then cancels a run older than
// reach_watchdog_s (one warning; ThreadKilled = 1).
void watch_reach_worker(float ttt);

// With ThreadDone set: publishes a finished run (not an abandoned or a
// cancelled one) and copies the side bar's arrivals. True when ThreadDone
// is set, i.e. the map wants a redraw.
bool publish_reach_if_done();

// Exit: cancels a run and waits at most ms for it; true when none is left.
bool stop_reach_worker_bounded(int ms = reach_exit_join_ms);

// Tests: the computation a run makes (nullptr: the live reach).
using reach_compute_fn = reach_status (*)(const reach_snapshot& in, reach_result& result);
void set_reach_compute(reach_compute_fn fn);
// Tests: the number of the last run started.
int reach_runs_started();
