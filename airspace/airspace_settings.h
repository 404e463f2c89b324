#pragma once
// Airspace selection, proximity and switches, set from the settings file.

#include <array>
#include <string>

inline constexpr int n_airspace_classes = 20;

struct as0001_t {
  // class i active; entries 0..13 true but 4 (class E), 14..19 false
  std::array<bool, n_airspace_classes> qseltyp{true, true, true, true, false, true, true,
                                               true, true, true, true, true, true, true};
};
extern as0001_t as0001;

struct as0002_t {
  // Work rectangle: airspaces reaching into it are kept. Landscape m; set by
  // the terrain window as the task's box widened by the airspace margin.
  float as_xmin = 0.0f, as_xmax = 0.0f, as_ymin = 0.0f, as_ymax = 0.0f;
  float as_ver_near = 100.0f;        // m
  float as_hor_near = 1000.0f;       // m
  float as_near_fact = 1.0f;         // 1..5
  float as_near_lis_dist = 10000.0f; // m
};
extern as0002_t as0002;

struct as0003_t {
  bool qcheckas = true;
  bool qcheckas_trj = true;
  bool qshowas = false;
  bool qshowas_act = false;
  bool qvexil = false;
  int as_maxmeg = 64; // MB
  bool qcoarsedist = false;
  bool qshow_unreach_as = false;
};
extern as0003_t as0003;

struct as000c_t {
  std::array<std::string, n_airspace_classes> typ0{"A", "B", "C", "D", "E", "F", "G",
                                                   "P", "Q", "R", "GSEC", "GP", "CTR", "UNC"};
  std::string aspfile; // up to 260 characters
};
extern as000c_t as000c;
