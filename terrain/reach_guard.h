#pragma once
// Keeps the terrain window still while a reach run reads it. The reach worker
// reads trn001 and altitude::zp without a lock; a terrain load replaces both.
// So every reach run is counted from its start to its end, and a load first
// waits until no run is active.
//
// Runs start on the main thread (the tick, or a synchronous recomputation),
// which is also the thread that loads the terrain: no run starts while a load
// is under way, so the count cannot rise again behind the wait.

// Marks one run active for the lifetime of the object (any thread may end it).
class reach_run_scope {
public:
  reach_run_scope();
  ~reach_run_scope();
  reach_run_scope(const reach_run_scope&) = delete;
  reach_run_scope& operator=(const reach_run_scope&) = delete;
};

// The same by hand: every begin is matched by one end.
void reach_run_begin();
void reach_run_end();

// The cancel flag beside the count: any waiter raises it so that the active
// run stops at its next poll (a lattice row, a sweep row, a refinement pass)
// and publishes nothing; each run start clears it.
void request_reach_cancel();
bool reach_cancel_requested();

// Number of reach runs active now.
int reach_runs_active();

// Raises the cancel flag when a run is active, then returns once no reach run
// is active. A cancelled run ends within a lattice row (the watchdog cancels
// one that takes too long), so the wait is bounded by the runs; a caller that
// had to wait says so in the log under its name (e.g. "Terrain load").
void wait_until_no_reach_run(const char* who);
