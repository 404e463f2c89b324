#pragma once
// What one run of the local-flight check hands to its reports. Plain data.
// Times in seconds, heights in metres (converted to the user's unit only
// where a report shows them).

inline constexpr float no_slope_approach = 10000.0f; // dhg_min: never closer than sfty_f to the slope

struct check_report_values {
  float dt_noloc = 0.0f;     // time NOT OK
  float dt_fly = 0.0f;       // release to the landing circuit
  float dh_noloc_moy = 0.0f; // time-weighted mean missing height of the NOT OK moments
  float dh_noloc_max = 0.0f; // largest missing height of a NOT OK moment
  float dt_flat = 0.0f;      // time closer than sfty_f above the slope
  float dhg_min = no_slope_approach; // smallest height above the slope during dt_flat
  float as_dt_tot = 0.0f;    // time inside airspace zones
};
