#pragma once
// The work arrays of one run of the local-flight check: the state of every
// landing zone at the current checked moment, the two path stores, and per
// fix the position for the GeoJSON report, the OK / NOT OK colour and the
// airspace code. Allocated at the start of a run, released at its end.

#include "analysis/path_store.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Zone status at a moment (za_sta).
inline constexpr int zone_not_selected = -999999;
inline constexpr int zone_out_of_glide = -1;
inline constexpr int zone_not_examined = -99;
inline constexpr int zone_path_on_ground = 0;
inline constexpr int zone_reached = 1;
inline constexpr int zone_reached_low = 2;
inline constexpr float zone_no_value = -999999.0f; // za_dis, za_dhg of a zone not selected

// Fix colours (trk_col): a fix no moment judged (the tow before the release,
// the circuit and landing after the last moment) is neither OK nor NOT OK.
inline constexpr int fix_ok = 1;
inline constexpr int fix_not_ok = 2;
inline constexpr int fix_not_checked = 3;

// Latitude of a fix whose position did not convert (no projection); the
// reports leave such a fix out.
inline constexpr float unconverted_latitude = -419.0f;

struct check_work {
  // Per landing zone, [na - 1].
  std::vector<int> za_sta;
  std::vector<float> za_dis; // m to the zone (from the end of a path that met the ground)
  std::vector<float> za_dhg; // height margin, m
  std::vector<std::uint8_t> za_crb; // 1: the zone's path is a crest or valley path
  path_store curved;   // nst_c, nof_c, pppst_c
  path_store straight; // nst_d, nof_d, pppst_d
  // Per fix, [j - 1].
  std::vector<std::array<float, 3>> trk_pos; // latitude, longitude (degrees), altitude (m MSL)
  std::vector<int> trk_col;                  // fix_ok, fix_not_ok or fix_not_checked
  std::vector<int> assec;                    // airspace code, -999 none

  void release();
};

// Sizes of one run.
struct check_work_sizes {
  int nb_lnd = 0;
  int ndegmax = 0;
  int ntot = 0;
  int nb_trj = 0; // airspace codes; never fewer than ntot
};

// Allocates and clears every array (trk_col fix_not_checked, assec -999). On failure the
// log gets the line naming the array ("Allocate za_dhg failed", ...), every
// array is released and the name comes back; an empty name on success.
std::string allocate_check_work(check_work& w, const check_work_sizes& s);
