#pragma once
// The two drivers of the reach: the live run on the worker after every new
// position (grid step from the last run's time, optional refinement, into a
// result of its own that the main thread publishes), and the synchronous
// recomputation on the main thread after a settings change (into the display
// buffers, refined to the finest step).
//
// Every run start, live or synchronous, is on the main thread: it waits for
// an active run (raising its cancel flag), makes the display buffers match
// RcDim1 x RcDim2, then counts the run (terrain/reach_guard.h).

#include "reach/reach_run.h"

inline constexpr float rch_fast_run = 0.3f;  // s: the next run starts a step finer
inline constexpr float rch_slow_run = 0.9f;  // s: the next run starts a step coarser; refinement stops

// State of the live driver between runs.
struct reach_driver_state {
  int start_gri = 2;   // step the next run starts with
  float rchtim = 0.0f; // s from the start of the last completed run to the end of its last pass
};
extern reach_driver_state reach_driver;

// Makes the display buffers match RcDim1 x RcDim2 (main thread). A failed
// allocation ends the program with status 1.
void alloc_Rch();

// Main thread, before a live run starts: wait, buffers, count the run.
void begin_reach_run();

enum class reach_status { done, cancelled, no_memory };

// The live run (any thread) from the snapshot into result: the computation,
// then heights above ground, extents, statistics row and landing areas. The
// result's work grids are used again when they have the run's size. The
// caller ends the run's count (reach_run_end) when it returns.
reach_status run_live_reach(const reach_snapshot& in, reach_result& result);

// Main thread: the finished run's result becomes the published grid.
void publish_reach_result(reach_result& result);

// Synchronous recomputation at the snapshot of the last run, into the
// display buffers (main thread). Starts and ends its own count. The caller
// passes take_reach_snapshot of the live values.
// A grid the reach can run on: at least min_reach_dim cells each way (the
// settings always give one; a zero size would otherwise ask for huge
// buffers). False with a log line.
inline constexpr int min_reach_dim = 3;
bool reach_grid_usable();

void Compute_Rch(const reach_snapshot& in);

// Calls of get_reach_p made by the last run (tests).
int reach_calls_last_run();
