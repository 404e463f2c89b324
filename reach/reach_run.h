#pragma once
// One reach run: the snapshot it reads (taken on the main thread at its
// start), the grid it writes, and its own state between the calls of
// get_reach_p. A live run computes into a result of its own, which the main
// thread publishes; the synchronous recomputation computes into the display
// buffers. The terrain window and the airspace arrays are read in place:
// loads wait for the run (terrain/reach_guard.h).

#include "reach/reach_records.h"
#include "reach/wind_factor.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A landing area of the display list: map X, y, elevation (m); difficulty
// class (5 a marker placed by the user); selected.
struct reach_landing {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  int di = 0;
  bool sel = false;
  std::string nam;
};
inline constexpr int landing_marker_class = 5;

struct reach_snapshot {
  // Start: map X, y (m), m MSL, s, fix count.
  float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f, t0 = 0.0f;
  int nt0 = 0;
  // The glider's position snapshot (map X, y): the view extents start there
  // even when the reach starts at the next turnpoint.
  float x_glider = 0.0f, y_glider = 0.0f;
  int n1 = 1121, n2 = 1121; // grid size, cells
  // Fix history 1..ntot: time (s), landscape x, y (m), altitude (m); entry 0 unused.
  std::vector<std::array<float, 4>> fixes{{}};
  std::vector<std::uint8_t> as_in; // per zone: the glider is inside now
  glide_wind_inputs wind;
  bool qwind = false;
  float sfty_g = 150.0f, sfty_h = 300.0f; // m
  float vfmax = 25.0f;                    // speed of best glide, m/s
  int num_threads = 1;                    // 1..32
  int min_gri = 2, max_gri = 8;           // terrain cells
  bool qdecentr = false, qnav = true, qrefgri = false;
  bool qcheckas_trj = false, qchk_posas = false;
  bool qdbg_l_0 = false;
  bool killed = false; // the previous run was terminated
  // Results step: the glider now (map X, y, m MSL), working glide ratio,
  // wind speed (km/h), arrival-height mode, reach shown, landing areas.
  float XPla = 0.0f, YPla = 0.0f, ZPla = 0.0f, WGR = 40.0f, WindSpeed = 0.0f;
  int N_ArrHei = 0, ShoRch = 1;
  std::vector<reach_landing> landings; // entries 0..nb_apt - 1 = apt_rch entries 1..nb_apt
  int nb_mkr = 0;                      // the pilot's markers among them
  std::string infile; // named in the consistency report
  std::array<float, max_landing_areas + 1> apt_rch_prev{}; // entries not processed keep these
};

// The snapshot from the live globals and records (main thread): the
// position snapshot, settings, wind, airspace flags, the glider now and the
// map's landing list (the landing areas, then the pilot's markers). The fix history comes in from its owner
// (quenthaler_mod::ppsec with loca02.ntot), which lives above the reach.
class fix_history;
reach_snapshot take_reach_snapshot(const fix_history& ppsec, int ntot);

// A grid the computation writes: n1 x n2 cells over caller-owned arrays.
struct reach_grid {
  int n1 = 0, n2 = 0;
  float* ppp = nullptr; // 3 per cell
  int* n = nullptr;
  int* lc = nullptr;

  std::size_t k(int ii, int jj) const {
    return static_cast<std::size_t>(ii - 1) + static_cast<std::size_t>(jj - 1) * static_cast<std::size_t>(n1);
  }
  float& x(int ii, int jj) { return ppp[3 * k(ii, jj)]; }
  float& y(int ii, int jj) { return ppp[3 * k(ii, jj) + 1]; }
  float& z(int ii, int jj) { return ppp[3 * k(ii, jj) + 2]; }
  int& state(int ii, int jj) { return n[k(ii, jj)]; }
  int& pred(int ii, int jj) { return lc[k(ii, jj)]; }
};

// Owned arrays of one grid.
struct reach_arrays {
  std::vector<float> ppp;
  std::vector<int> n, lc;
  // False when the memory is not there.
  bool create(int n1, int n2);
  // For a run, whose first call resets every cell: the arrays of the last
  // run when they have this size, else new ones. False when the memory is
  // not there.
  bool reuse(int n1, int n2);
  reach_grid view(int n1, int n2) { return {n1, n2, ppp.data(), n.data(), lc.data()}; }
};

// What a live run hands to the main thread.
struct reach_result {
  int n1 = 0, n2 = 0;
  reach_arrays grid;
  rch001_t rch001;
  posi00_t posi00;
  int ngri = 0; // final step
  float xdcnt = 0.0f, ydcnt = 0.0f;
  std::array<float, 6> lim{};
  std::array<float, max_landing_areas + 1> apt_rch{};
  // Map X, y of the landing list apt_rch was computed for (entry k is
  // apt_rch k + 1); empty when the run computed none.
  std::vector<std::array<float, 2>> landing_xy;
  bool apt_written = false;
};

// The computation's state between calls (one per run).
struct reach_run {
  const reach_snapshot& in;
  reach_grid g;
  rch001_t rch001;
  posi00_t posi00;
  rch003_t rch003;
  float x00 = 0.0f, y00 = 0.0f, z00 = 0.0f; // start after the slope escape, landscape m
  int ical_min = 1, ical_max = 0, jcal_min = 1, jcal_max = 0;
  int nr1 = 0, nex_tot = 0, npa = 0;
  bool refining = false;
  int ngri_cur = 0;
  bool cancelled = false;
  float xdcnt = 0.0f, ydcnt = 0.0f;
  std::vector<float> z_reached; // the neighbour sweeps' arrival altitudes

  reach_run(const reach_snapshot& s, reach_grid grid) : in(s), g(grid) {}
  // Polls the cancel flag (terrain/reach_guard.h); remembers a cancel.
  bool cancel();
  // Height lost per metre of ground track along the unit direction (dxu, dyu).
  float sink_per_m(float dxu, float dyu) const;
};
