/*
 * Measures a run of baseline_fixes fixes: the box its rows 1..3 span, the mean of row 3, and the
 * ground height from z_ground_p under the box's centre. baselines traces one such run at each end
 * of the flight.
 */
#include "analysis/ground_baselines.h"

#include "analysis/fix_segments.h"
#include "analysis/igc_records.h"
#include "analysis/phase_trace.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <cassert>

ground_baseline ground_baseline_of(const fix_history& ppsec, int first, const height_window& zp) {
  assert(first >= 1 && first + baseline_fixes - 1 <= ppsec.fixes());
  float lo[3], hi[3];
  for (int r = 0; r < 3; ++r) lo[r] = hi[r] = ppsec(r + 1, first);
  float sum = 0.0f;
  for (int n = first; n < first + baseline_fixes; ++n) {
    for (int r = 0; r < 3; ++r) {
      lo[r] = std::min(lo[r], ppsec(r + 1, n));
      hi[r] = std::max(hi[r], ppsec(r + 1, n));
    }
    sum += ppsec(3, n);
  }
  ground_baseline b;
  b.zave = sum * (1.0f / baseline_fixes);
  // The centre is the middle of the box, not the mean position.
  b.xx = 0.5f * (lo[0] + hi[0]);
  b.yy = 0.5f * (lo[1] + hi[1]);
  b.zz = 0.5f * (lo[2] + hi[2]);
  b.zg = z_ground_p(b.xx, b.yy, zp);
  b.dx = hi[0] - lo[0];
  b.dy = hi[1] - lo[1];
  b.dz = hi[2] - lo[2];
  return b;
}

void trace_ground_baseline(std::string_view label, const ground_baseline& b) {
  phase_trace(label, {b.xx, b.yy, b.zz, b.zave, b.zg});
  // The second line holds the extents and the mean's height over the ground.
  phase_trace(label, {b.dx, b.dy, b.dz, b.zave - b.zg});
}

void baselines(const fix_history& ppsec, const height_window& zp) {
  const int ntot = recorded_fix_count(ppsec);
  phase_trace("baselines ", {ntot, logical_text(rdigc001.qgps_alt)});
  if (ntot <= baseline_fixes) return;
  trace_ground_baseline("START BASELINE : ", ground_baseline_of(ppsec, 1, zp));
  // With 25 fixes the end run is fixes 6..25, overlapping the start run.
  trace_ground_baseline("END BASELINE : ", ground_baseline_of(ppsec, ntot - baseline_fixes + 1, zp));
}
