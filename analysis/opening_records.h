#pragma once
// What opening a recorded flight shares with the rest of the analysis mode:
// the flight's latitude and longitude box and the map area the map-setup
// exchange returns, the track with its clearance paths, and the capacities
// of the display's track and path rows.

#include "navigation/task_progress_records.h"

inline constexpr int opening_npt_mx = 20000; // display track rows (pptrj)
inline constexpr int opening_ndeg_mx = 10000; // display path rows (ppdeg)

// Degrees, north and east positive.
struct mapmap02_t {
  float min_lat = 0.0f, max_lat = 0.0f, min_lon = 0.0f, max_lon = 0.0f; // the flight's fixes
  float min_lat_map = 0.0f, max_lat_map = 0.0f, min_lon_map = 0.0f, max_lon_map = 0.0f; // the map area
};
inline mapmap02_t mapmap02;

// quenthaler_mod::ppsec_dg, the track with the clearance paths inserted
// (loca02.ntot_dg points, dropped at each opening), is in
// analysis/clearance_path_records.h.
