#pragma once
// Ground baselines of a recorded flight: a run of 20 fixes at the start or
// the end of the recording, its extents and mean altitude against the ground
// under its centre. A run that stays within 30 m of altitude was recorded
// standing on the ground, which tells how far the recorder's altitudes are
// off.

#include "navigation/task_progress_records.h"
#include "terrain/altitude.h"

#include <string_view>

inline constexpr int baseline_fixes = 20;
inline constexpr float baseline_on_ground_dz = 30.0f; // altitude range below it: standing, m

struct ground_baseline {
  float xx = 0.0f, yy = 0.0f, zz = 0.0f; // centre of the run's box: landscape m, m MSL
  float zave = 0.0f;                     // mean altitude, m MSL
  float zg = 0.0f;                       // ground height under (xx, yy), m MSL (z_outside_window outside)
  float dx = 0.0f, dy = 0.0f, dz = 0.0f; // extents of the box, m
  bool on_ground() const { return dz < baseline_on_ground_dz; }
};

// The baseline of fixes first .. first + 19 (all of them in the table).
ground_baseline ground_baseline_of(const fix_history& ppsec, int first, const height_window& zp);

// Its two trace lines under label.
void trace_ground_baseline(std::string_view label, const ground_baseline& b);

// Traces the start and end baselines of the opened flight (fixes 1..20 and
// the last 20) when it has more than 20 fixes; changes nothing.
void baselines(const fix_history& ppsec, const height_window& zp);
