#pragma once
// The start line, the start gate and the finish of a recorded flight, judged
// when lin000.qcheckline is on: the start-line crossing (time, altitude,
// ground speed; a restart before the first turnpoint replaces it), the time
// on the course side before the gate and the right-turning circles before it
// (when lin000.qchecksgp is on and a gate time is set), the finish-line
// crossing or finish-cylinder entry after the last turnpoint, and the lowest
// altitude from the last turnpoint to the finish. Results go to lin000.
//
// A start line needs the start (turnpoint 1) and the first turnpoint after it
// (2): tasks of fewer than 3 turnpoints have no start judged. The finish is
// turnpoint nwp - 1 and needs the last turnpoint before it: fewer than 2
// turnpoints have no finish judged.

#include "navigation/task_progress_records.h"

// What the flight phases hand over; fixes 1..ntot.
struct line_analysis_input {
  int ntot = 0;
  int n_to = 1;          // take-off fix; the scans start after it
  int n_touch = 0;       // touch-down fix; the start scan stops before it
  float urf_cap = 0.0f;  // weight of the turn-rate filter
};

// Clears the start, finish and engine results of lin000.
void clear_line_results();

// Clears the start and finish results, then judges the start and finish when
// the switch is on (needs ntot >= 2).
void judge_start_finish(const fix_history& ppsec, const line_analysis_input& in);
