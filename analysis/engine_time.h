#pragma once
// Engine running time of a recorded flight between the start-line crossing
// and the finish crossing, from the engine value of each fix (row 4 of the
// fix table: an engine-noise level, 999 where the IGC reader saw the engine
// run). Results in lin000.q_engine, t_eng_start and t_engine, added to what
// they hold (the line analysis clears them).

#include "navigation/task_progress_records.h"

inline constexpr float engine_running_level = 100.0f; // engine values above it: running

void check_engine(const fix_history& ppsec);

// A trace line with the point's values when xx is negative; ct is not written.
void bidon(const float& xx, const float& yy, const float& zz, const int& ii, const int& jj, const float& dist,
           const float& ddh, const float& dhg, const float& rlat, const float& rlon, const float& sfty_g,
           const float& ct);
