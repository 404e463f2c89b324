#pragma once
// The computing side's airspace records: the class table, the per-zone limits
// and boxes, the work rectangle and proximity distances, and the switches set
// from the settings file.
//
// Zones are numbered from 0 in the order they are stored; zone k here is zone
// k of the display store (state/airspace_store.h). Positions are landscape
// metres (x grows westward, y northward). A height of 0 or more is metres
// above mean sea level; a negative height -h means h metres above the ground.

#include <array>
#include <string>

inline constexpr int n_airspace_classes = 20; // class codes 0..19 (mxtyp)
inline constexpr int mxtyp = n_airspace_classes;
inline constexpr int mxzon = 3000;            // zones a load may hold

// Class codes, the indices of typ0.
inline constexpr int typ_a = 0, typ_b = 1, typ_c = 2, typ_d = 3, typ_e = 4, typ_f = 5, typ_g = 6,
                     typ_p = 7, typ_q = 8, typ_r = 9, typ_gsec = 10, typ_gp = 11, typ_ctr = 12,
                     typ_unc = 13;

// Classes G and GSEC do not forbid flight.
inline bool is_derogation_class(int code) { return code == typ_g || code == typ_gsec; }

// Rows of as_lim for each zone.
inline constexpr int lim_xmin = 1, lim_xmax = 2, lim_ymin = 3, lim_ymax = 4; // box, m
inline constexpr int lim_floor = 5, lim_ceiling = 6;                         // m, see above
// Rows 7..13 (cell sizes, box centre, half diagonal) belong to the grid index.
inline constexpr int lim_rows = 13;

struct as0001_t {
  // class i active; entries 0..13 true but 4 (class E), 14..19 false
  std::array<bool, n_airspace_classes> qseltyp{true, true, true, true, false, true, true,
                                               true, true, true, true, true, true, true};
  // as_lim[k][row]: rows 1..13 of zone k (0..3000); row 0 unused.
  std::array<std::array<float, lim_rows + 1>, mxzon + 1> as_lim{};
  int nb_zon = 0; // zones in airspace_mod; 0 means no airspace
};
inline as0001_t as0001;

struct as0002_t {
  // Work rectangle: airspaces reaching into it are kept. Landscape m; set by
  // the terrain window as the task's box widened by the airspace margin.
  float as_xmin = 0.0f, as_xmax = 0.0f, as_ymin = 0.0f, as_ymax = 0.0f;
  float as_ver_near = 100.0f;        // m
  float as_hor_near = 1000.0f;       // m
  float as_near_fact = 1.0f;         // 1..5
  float as_near_lis_dist = 10000.0f; // m
};
inline as0002_t as0002;

struct as0003_t {
  bool qcheckas = true;
  bool qcheckas_trj = false; // follows qcheckas after every settings read
  bool qshowas = false;
  bool qshowas_act = false;
  bool qvexil = false;
  int as_maxmeg = 64; // MB
  bool qcoarsedist = false;
  bool qshow_unreach_as = false;
  bool qchk_posas = false;  // cleared at every load
  bool qcnvalt = true;      // zone names show their limits in the display altitude unit
  bool qfplinfobox = false; // the flight-plan box is shown
  bool qwriteas = false;    // a duplicate-review read also writes the copy and the duplicates list
  bool qdeldup = false;     // duplicates are left out of the copy (else kept as comment lines)
};
inline as0003_t as0003;

struct as000c_t {
  std::array<std::string, n_airspace_classes> typ0{"A", "B", "C", "D", "E", "F", "G",
                                                   "P", "Q", "R", "GSEC", "GP", "CTR", "UNC"};
  std::string aspfile;     // up to 260 characters
  std::string new_aspfile; // the copy a duplicate review writes, up to 260 characters
  std::string asp_d_file;  // its list of duplicates, up to 260 characters
};
inline as000c_t as000c;
