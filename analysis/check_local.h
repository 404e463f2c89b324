#pragma once
// The local-flight check of a recorded flight: from the release to the
// start of the landing circuit, at every checked moment, is a landing zone
// still reachable in a glide with the working glide ratio, the wind and the
// safety heights? Fills row 4 of the fix history (998 before the release,
// 995 after the last checked fix, between them minus the best arrival margin
// when OK or plus the missing height, at most 900, when NOT OK; 999, the
// engine mark, stays), the clearance-path records, the track with paths, the
// display copies and the reports. Main thread.

#include "analysis/check_report_values.h"

#include <span>
#include <vector>

// nrcmp: 0 on the first check of a freshly opened flight (the task geometry
// is rebuilt for the display), 1 on a re-run (the landing zones are rebuilt,
// the terrain too when quenth00.qfc_chg). trj_c: display track rows of 7
// floats; deg_c: display path rows of 6 floats; xw1..yw2: the work
// rectangle in map coordinates, set only when the terrain is rebuilt.
// 1 when the check ran to its end; 0 with no flight, a flight too short or
// memory lacking.
int check_local(int nrcmp, int& ntrj_c, std::span<float> trj_c, int& ndeg_c, std::span<float> deg_c, float& xw1,
                float& xw2, float& yw1, float& yw2);

// What the last run found, for the callers that report it.
struct check_outcome {
  int n_rel = 0, n_circ = 0, n_fin = 0; // fixes: release, landing circuit, finish
  int last_checked = 0;                 // fix of the last checked moment
  int last_marked = 0;                  // last fix the moments marked; the later ones are after the check
  int n_deg = 0, ndegmax = 0;           // path records used and their capacity
  int ldmax = 0;                        // most points of one zone's path
  check_report_values figures;
  std::vector<int> trk_col;             // per fix [j - 1]: 1 OK, 2 NOT OK, 3 not checked
  std::vector<int> assec;               // per fix [j - 1]: airspace code, -999 none
};
const check_outcome& last_check_outcome();
