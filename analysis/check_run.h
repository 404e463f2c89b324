#pragma once
// One run of the local-flight check: what it reads once at its start, the
// state the fix loop carries from checked moment to checked moment, and
// the values of the current moment. Internal to the check's units.
//
// Fixes are quenthaler_mod::ppsec 1..ntot; positions landscape metres,
// altitudes m MSL, times s.

#include "analysis/check_work_arrays.h"
#include "analysis/clearance_path_records.h"
#include "analysis/check_report_values.h"
#include "reach/straight_glide.h"

#include <span>
#include <string>

inline constexpr float no_zone_missing_height = 1111.0f; // dhmismin of a moment with no zone, m
inline constexpr float max_marked_missing = 900.0f;      // m added to a NOT OK fix's value at most
inline constexpr float before_release_value = 998.0f;
inline constexpr float after_check_value = 995.0f;
inline constexpr float engine_running_value = 999.0f;
inline constexpr float unmarked_value = 1000000.0f; // a row-4 value that a moment may still mark
inline constexpr float no_slope_height = 10000.0f;  // dhg_min while no fix came close to a slope, m
inline constexpr int outlanding_field = 3;          // surface type stl of a field that is no airfield
inline constexpr std::size_t list_line_limit = 256;

struct check_run {
  // Read once.
  int ntot = 0, n_rel = 1, n_circ = 1, n_fin = 0;
  float dt_chk = 20.0f, dt_as = 5.0f, dt_wri = 40.0f;
  int ndegmax = 0;
  float z_fin = 0.0f;
  float fcalc = 20.0f, sfty_f = 0.0f, sfty_g = 150.0f, sfty_h = 300.0f, vfmax = 25.0f;
  bool qtez = false, qcalcdeg = false, qcheckas = false, qbatch = false, qsort = false, qdir_fin = false;
  bool qnav = false, qdbg_0 = false, qdbg_1 = false, qwrsum = false;
  glide_settings gs;
  std::string tna; // flight name
  int ndeg_mx = 0; // display path rows
  int* ndeg_c = nullptr;
  std::span<float> deg_c;

  check_work w;
  path_buffer ppp;
  int nndd = 0;

  // Carried between moments.
  float t_chk = 0.0f, t_as = 0.0f, t_mid_0 = 0.0f, t_wri = 0.0f;
  int n_chk_0 = 0, n_mid_0 = 0, last_checked = 0;
  bool qloc_old = false;
  float xc00 = -1.0e6f, yc00 = -1.0e6f, dc00 = 0.0f;
  int ns00 = 0;
  int n_deg = 0, ldmax = 0, n_dg = 0;
  int n_tim = 0, ncomp = 1;
  float xcomp = 0.0f;
  check_report_values fig;
  float dh_noloc = 0.0f;

  // The current fix and moment.
  int n_dt = 0, n_mid = 0;
  float t_cur = 0.0f, t_mid = 0.0f;
  std::string time_text;
  float xx00 = 0.0f, yy00 = 0.0f, zz00 = 0.0f;
  float xx01 = 0.0f, yy01 = 0.0f, zz01 = 0.0f;
  int nslope = 0;
  int nb_ok = 0, nb_lo = 0, nb_gd = 0, nb_ko = 0, nb_ae = 0;
  float distmin = 1.0e10f, dhmismin = no_zone_missing_height;
  int na_ok = 0, na_lo = 0, na_gd = 0;
  float dhg_ok = 0.0f;
  bool qloc = false;
  std::string list_line;
};

// Altitude of fix j, or its total-energy altitude with qtez.
float fix_altitude(const check_run& r, int j);

// The loop over fixes n_rel..n_circ.
void run_fix_loop(check_run& r);

// Every zone of the table at the current moment, then the representative
// zone of the moment.
void examine_zones(check_run& r);
void choose_zone(check_run& r);

// The path of the moment into the records, the track with paths and the
// display rows (at the path interval; t_wri advances). True when the
// excursion, which ends with the moment's fix, went into the track with paths.
bool record_moment_path(check_run& r);
// One landing-zone entry per zone for the GeoJSON file.
void append_zone_entries(check_run& r);
