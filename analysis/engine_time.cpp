/*
 * Adds up engine running time between the start line and the finish from each fix's engine value;
 * bidon is a trace hook for one point's values.
 */
#include "analysis/engine_time.h"

#include "analysis/fix_segments.h"
#include "analysis/phase_trace.h"

#include <algorithm>

void check_engine(const fix_history& ppsec) {
  const int ntot = recorded_fix_count(ppsec);
  // Without a start-line fix the scan starts at fix 2. Without a finish it stops one fix before
  // the last.
  const int first = lin000.n_line < 1 ? 2 : lin000.n_line;
  const int last = lin000.n_fini < 1 ? ntot - 1 : std::min(lin000.n_fini, ntot);
  phase_trace("Eng Test", {first, last});
  for (int n = std::max(first, 1); n <= last; ++n) {
    // The negated comparison also skips NaN values.
    if (!(ppsec(4, n) > engine_running_level)) continue;
    if (!lin000.q_engine) {
      lin000.t_eng_start = ppsec(0, n);
      lin000.q_engine = true;
      phase_trace("ENGINE START", {lin000.t_eng_start});
    }
    // Each running fix adds its half_interval share. The first one also sets the start time, which
    // stays until lin000 is cleared.
    lin000.t_engine += half_interval(ppsec, n, ntot);
  }
  phase_trace("ENGINE TIME", {logical_text(lin000.q_engine), lin000.t_eng_start, lin000.t_engine});
}

void bidon(const float& xx, const float& yy, const float& zz, const int& ii, const int& jj, const float& dist,
           const float& ddh, const float& dhg, const float& rlat, const float& rlon, const float& sfty_g,
           const float& /*ct*/) {
  if (xx < 0.0f) phase_trace("", {xx, yy, zz, ii, jj, dist, ddh, dhg, rlat, rlon, sfty_g});
}
