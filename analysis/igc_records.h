#pragma once
// What reading an IGC file adds to the flight-plan records: the declared
// task points of its C records, the engine threshold and where the file came
// from.

#include "simulator/flight_plan_records.h"

inline constexpr int igc_fix_rows = 5; // fix table: rows 0..4 per fix (igc_reader.h)
inline constexpr float igc_engine_on = 999.0f; // row 4 of a fix whose engine runs
inline constexpr float igc_enl_threshold_default = 500.0f;

struct rdigc001_t {
  // C-record points 0..30: [1] latitude, [2] longitude, degrees north and east
  // positive; row 3 is the height the opening sets (m MSL).
  float wp_pp[4][tp_count] = {};
  float enl_thr = igc_enl_threshold_default; // engine noise at or above it: engine on ("ENL_Threshold")
  int nb_igcwp = 0;       // C points read, 0..31
  bool qgps_alt = false;  // B-record altitudes are the GNSS ones
  bool qcndr = false;     // written by the simulator
  bool qcndrtrk = false;  // written by the simulator's tracker
};
inline rdigc001_t rdigc001;
