#pragma once
// The phases of a recorded flight, found once on its fixes before the flight
// is checked moment by moment: take-off, start airfield, release from the
// tow, arrival at the finish point, landing airfield, ground roll,
// touch-down and entry into the landing circuit. Recordings of other
// recorders than the simulator have their altitudes compared with the ground
// (the ground baselines) and, on request, shifted by the offset found; last,
// the start and finish lines are judged (analysis/start_finish_lines.h).
//
// Fixes are quenthaler_mod::ppsec 1..loca02.ntot. Every finding is also a
// trace line on standard output.

#include "navigation/task_progress_records.h"
#include "terrain/altitude.h"

// What the search found; fix indices 1..ntot.
struct flight_phases {
  int n_to = 1;        // take-off; 1 when the recording starts in the air or none is seen
  int n_rel = 1;       // release from the tow; n_to when none is seen
  int n_fin = 0;       // arrival at the finish point; 0 when not looked for or not arrived
  int n_stop_roll = 0; // last fix reached at 3 m/s or more before the glider stopped; ntot when none
  int n_touch = 0;     // touch-down; ntot when none
  int n_circ = 0;      // first fix of the landing circuit; ntot when none
  float z_start = 0.0f; // altitude of fix 1, m MSL
  float z_lnd = 0.0f;   // mean altitude of the stopped glider, m MSL; 0 when it never stopped
  float z_recal = 0.0f; // altitude offset of the recorder, m (recorded minus true)
  bool qbase_st = false, qbase_fi = false; // a start or finish baseline was found
  bool airborne = false; // the recording starts more than 150 m above the ground
  int start_zone = 0, landing_zone = 0; // landing zones (1..nb_lnd) at the ends; 0 when none
  float dt_ave = 0.0f;  // mean fix interval, s
  float urf = 0.0f;     // weight of the vertical-speed filter (time constant 20 s)
  float urf_cap = 0.0f; // weight of the turn-rate filter (time constant 2.5 s)
};

// The whole analysis; may shift ppsec's altitudes (once per opened flight)
// and fills lin000. With fewer than 2 fixes: n_rel 1, n_circ ntot, n_fin 0.
flight_phases find_flight_phases(fix_history& ppsec, const height_window& zp);

// The same, handing back the release, the circuit entry and the finish arrival.
void start_end(fix_history& ppsec, const height_window& zp, int& n_rel, int& n_circ, int& n_fin);
