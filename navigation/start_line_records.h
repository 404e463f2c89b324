#pragma once
// The start line, start gate and finish line record. The live telemetry sets
// the gate time from the race-start countdown and the flight computer reads
// it; the analysis of a recorded flight fills the rest from the flight's fixes
// (analysis/start_finish_lines.h) and reads the engine time beside it.

struct lin000_t {
  float t_line = 0.0f;  // start-line crossing, s on the fixes' time scale
  float z_line = 0.0f;  // altitude at the start crossing, m MSL
  float v_line = 0.0f;  // ground speed at the start crossing, km/h
  float t_fini = 0.0f;  // finish crossing, s
  float z_fini = 0.0f;  // altitude at the finish crossing, m MSL
  float v_fini = 0.0f;  // ground speed at the finish crossing, km/h
  float z_fi_mi = 0.0f; // lowest altitude from the last turnpoint to the finish, m MSL; 9999 when none
  // Start-gate time. Live: hours of the day, below 0.001 none known yet.
  // Recorded flights: s on the fixes' time scale; above 0 the gate is analysed.
  float t_gate = 0.0f;
  float dt_xtdline = 0.0f; // how long before the gate the course-side time counts, s
  float dt_wrside = 0.0f;  // result: s on the course side from then to the start crossing
  float dt_rturn = 0.0f;   // how long before the gate the right turns are examined, s
  float mxrtrn = 0.0f;     // total right turn that makes a circle, degrees
  float pcrtrn = 0.0f;     // share (0..1) that classifies a circle as in the sector, before the gate
  float t_eng_start = 0.0f; // first fix with the engine running, s
  float t_engine = 0.0f;    // engine running time, s
  int n_line = 0;       // fix just after the start crossing; 0 when none
  int n_fini = 0;       // fix just after the finish crossing; 0 when none
  int nb_rturn = 0;     // right-turning circles counted
  int nb_rturn_chk = 0; // of them, mostly in the start sector but not counted below
  int nb_rturn_100 = 0; // of them, flown in the start sector before the gate
  bool q_fini = false;  // the finish was crossed
  bool q_line = false;  // the start line was crossed
  bool qcheckline = false; // switch: judge the start and finish (no key sets it)
  bool qchecksgp = false;  // switch: analyse the gate and the right turns (no key sets it)
  bool q_engine = false;   // the engine ran
};
inline lin000_t lin000;
