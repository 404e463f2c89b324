#pragma once
// The user-facing side of the ground baselines: which altitude an IGC file
// of another recorder carries, and the shift of every recorded altitude by
// the offset a baseline found (asked, or automatic with "Calibrate_Alt"),
// at most once per opened flight. A batch run asks and shows nothing.

#include "navigation/task_progress_records.h"

// For an IGC file of another recorder with more than 20 fixes: the notice
// "altitude=GPS" or "altitude=baro" (none in a batch); one trace line always.
void show_altitude_source(int ntot);

struct recorder_offset {
  bool qbase_st = false; // found on the start baseline
  bool qbase_fi = false; // found on the finish baseline
  float z_recal = 0.0f;  // recorded minus true altitude, m
};

// Subtracts the offset from the altitudes of fixes 1..ntot when the user
// agrees (or "Calibrate_Alt" is on), the offset is above 1 m and the flight
// was not shifted yet; sets quenth00.qrecal_done then.
void recalibrate_altitudes(fix_history& ppsec, int ntot, const recorder_offset& offset);
