/*
 * Computes the reach on a grid of n1 x n2 cells laid over the terrain window, one call of
 * get_reach_p at a time. Call 1 resets the three work arrays, finds the start cell and fix, shifts
 * the grid along the recent track, marks candidate cells that a straight glide from the start
 * clears with the safety margin, and clips the box onto the lattice of step ngri. Negative nex
 * then runs the direct glides in parallel row blocks. nex 0 and above runs one neighbour pass,
 * followed by a check that sends cells short of the margin back to candidates. A program-wide
 * atomic counts the rows started.
 */
#include "reach/reach_compute.h"

#include "airspace/derogation.h"
#include "platform/fs/host_path.h"
#include "reach/airspace_containment.h"
#include "reach/airspace_shortlist.h"
#include "reach/direct_glides.h"
#include "reach/neighbour_sweeps.h"
#include "reach/slope_escape.h"
#include "reach/straight_glide.h"
#include "support/elapsed.h"
#include "support/files.h"
#include "support/log.h"
#include "support/text.h"
#include "terrain/ground_height.h"
#include "terrain/reach_guard.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace {

// Terrain cell size: the centre of window cell i lies at 90 * (i_00 + i - 1) - 45 m.
constexpr float cell_m = 90.0f;
constexpr float arrived = 0.9f;          // m of distance left
constexpr float off_terrain = -100.0f;   // m: ground at or below this is outside the terrain
constexpr float decentre_age = 60.0f;    // s back to the reference fix
constexpr int decentre_fixes = 61;       // fixes looked at
constexpr float decentre_min_path = 500.0f; // m
constexpr float decentre_full_speed = 80.0f; // m/s
// Rings tabled for the neighbour passes; the 17-wide tables are indexed offset + 8.
constexpr int sweep_rings = 4;

// Only summed and read, so relaxed increments suffice.
std::atomic<long long> rows_started{0};

// std::lround rounds halves away from zero, so nint(2.5f) is 3 and nint(-2.5f) is -3.
int nint(float v) { return static_cast<int>(std::lround(v)); }

// Also false for NaN and infinity, since fabs of NaN compares false; this guards the int
// conversions that follow.
bool placeable_m(float v) { return std::fabs(v) < 1.0e9f; }

// Terrain-window cell containing the landscape point, or cell_outside.
void start_cell(float x00, float y00, int& i, int& j) {
  i = j = cell_outside;
  if (!placeable_m(x00) || !placeable_m(y00)) return;
  const int ic = static_cast<int>(x00 / cell_m) - trn001.i_00 + 2;
  const int jc = static_cast<int>(y00 / cell_m) - trn001.j_00 + 2;
  if (ic >= 1 && ic <= trn001.ni_00 && jc >= 1 && jc <= trn001.nj_00) i = ic, j = jc;
}

bool in_window(int i, int j) { return i >= 1 && i <= trn001.ni_00 && j >= 1 && j <= trn001.nj_00; }

// Index of the fix at the start time t0, 0 without fixes.
int start_fix(const reach_snapshot& in, float t0) {
  const int ntot = static_cast<int>(in.fixes.size()) - 1;
  if (ntot < 1) return 0;
  auto t = [&](int k) { return in.fixes[static_cast<std::size_t>(k)][0]; };
  int n = ntot;
  const float spacing = ntot > 1 ? (t(ntot) - t(1)) / static_cast<float>(ntot - 1) : 0.0f;
  if (spacing > 0.0f) {
    const float est = (t0 - t(1)) / spacing;
    n = std::clamp(placeable_m(est) ? nint(est) : ntot, 1, ntot);
  }
  for (;;) {
    if (n < ntot && t(n + 1) < t0) ++n;
    else if (n > 1 && t(n) > t0) --n;
    else break;
  }
  return n;
}

// Sets the grid origin so cell (i, j) sits at the grid centre, moved by s1, s2 in the direction of
// travel when qdecentr is set. Example: n1 = 201, ux = 1, f = 1, max_gri = 8 give nint(50) / 8 * 8
// = 48 cells, so the shift stays on the coarsest lattice.
void place_grid(reach_run& run, int n, int i, int j) {
  const reach_snapshot& in = run.in;
  const int n1 = run.g.n1, n2 = run.g.n2;
  const int h1 = (n1 - 1) / 2, h2 = (n2 - 1) / 2;
  int s1 = 0, s2 = 0;
  run.xdcnt = run.ydcnt = 0.0f;
  const int ntot = static_cast<int>(in.fixes.size()) - 1;
  if (in.qdecentr && ntot > 2 && n >= 1) {
    auto fix = [&](int k) { return in.fixes[static_cast<std::size_t>(k)]; };
    int k = n - 1, looked = 0;
    // Walks back from fix n - 1 to the first fix more than 60 s before t0. Reaching fix 1 uses fix
    // 1; 61 fixes without one uses fix n.
    for (;;) {
      if (k < 1) {
        k = 1;
        break;
      }
      if (looked >= decentre_fixes) {
        k = n;
        break;
      }
      if (in.t0 - fix(k)[0] > decentre_age) break;
      --k;
      ++looked;
    }
    const float vx = run.x00 - fix(k)[1], vy = run.y00 - fix(k)[2];
    const float len = std::hypot(vx, vy), dt = in.t0 - fix(k)[0];
    // A short path or no elapsed time leaves the grid centred and xdcnt, ydcnt at 0. f grows with
    // ground speed up to 1 at 80 m/s.
    if (len > decentre_min_path && dt > 0.0f) {
      const float f = std::min(len / dt / decentre_full_speed, 1.0f);
      const float ux = vx / len, uy = vy / len;
      s1 = nint(0.25f * static_cast<float>(n1 - 1) * ux * f) / in.max_gri * in.max_gri;
      s2 = nint(0.25f * static_cast<float>(n2 - 1) * uy * f) / in.max_gri * in.max_gri;
      run.xdcnt = -ux * f;
      run.ydcnt = uy * f;
    }
  }
  run.rch001.irch_1 = i - (h1 - s1);
  run.rch001.jrch_1 = j - (h2 - s2);
}

// Every row polls the cancel flag: a cancelled run marks no further row.
void mark_candidates(reach_run& run) {
  reach_grid& g = run.g;
  const int n1 = g.n1, n2 = g.n2, i1 = run.rch001.irch_1, j1 = run.rch001.jrch_1;
  int imin = n1, imax = 1, jmin = n2, jmax = 1;
  const float sfty = run.in.sfty_g;
  std::atomic<bool> stop{false};
#pragma omp parallel for schedule(static) num_threads(std::max(1, run.in.num_threads)) \
    reduction(min : imin, jmin) reduction(max : imax, jmax)
  for (int jj = 1; jj <= n2; ++jj) {
    // An OpenMP loop cannot break, so once stopped the remaining iterations only skip.
    if (stop.load(std::memory_order_relaxed)) continue;
    if (reach_cancel_requested()) {
      stop.store(true, std::memory_order_relaxed);
      continue;
    }
    count_reach_row();
    const int j = jj + j1 - 1;
    // The - 45 puts the point at the cell centre. The grid stores x mirrored against x_scn_mx,
    // like run.x00.
    const float yc = cell_m * static_cast<float>(trn001.j_00 + j - 1) - 45.0f;
    for (int ii = 1; ii <= n1; ++ii) {
      const int i = ii + i1 - 1;
      const float xc = cell_m * static_cast<float>(trn001.i_00 + i - 1) - 45.0f;
      g.x(ii, jj) = trn001.x_scn_mx - xc;
      g.y(ii, jj) = yc;
      if (!in_window(i, j)) continue;
      const float dx = xc - run.x00, dy = yc - run.y00, d = std::sqrt(dx * dx + dy * dy);
      // At the start cell there is no direction, so the still-air sink is used.
      const float sink = d > 0.0f ? run.sink_per_m(dx / d, dy / d) : run.in.wind.fcalc_inv;
      const float z_est = run.z00 - d * sink;
      if (z_est > altitude::zp(i, j) + sfty && z_est > 0.0f) {
        g.state(ii, jj) = rch_candidate;
        imin = std::min(imin, ii), imax = std::max(imax, ii);
        jmin = std::min(jmin, jj), jmax = std::max(jmax, jj);
      }
    }
  }
  run.rch001.irch_min = imin, run.rch001.irch_max = imax;
  run.rch001.jrch_min = jmin, run.rch001.jrch_max = jmax;
  // Read after the parallel region, so every thread's store is seen.
  if (stop.load()) run.cancelled = true;
}

// False when the run was cancelled meanwhile.
bool first_call(reach_run& run, int ngri, float x0, float y0, float z0, float t0, float call_start) {
  reach_grid& g = run.g;
  const long long cells = static_cast<long long>(g.n1) * static_cast<long long>(g.n2);
#pragma omp parallel for schedule(static) num_threads(std::clamp(run.in.num_threads, 1, max_reach_chunks))
  // ppp holds three floats per cell; the three arrays are cleared by the same index k.
  for (long long k = 0; k < cells; ++k) {
    g.ppp[3 * k] = g.ppp[3 * k + 1] = g.ppp[3 * k + 2] = rch_z_reset;
    g.n[k] = rch_not_candidate;
    g.lc[k] = rch_no_pred;
  }
  if (run.cancel()) return false;
  run.nex_tot = 0;
  run.x00 = trn001.x_scn_mx - x0;
  run.y00 = y0;
  run.z00 = z0;
  run.posi00.x_rch = x0, run.posi00.y_rch = y0, run.posi00.z_rch = z0, run.posi00.t_rch = t0;

  const int n = start_fix(run.in, t0);
  // A ground speed needs the fix before n, so n must be at least 2.
  if (n > 1) {
    const auto& a = run.in.fixes[static_cast<std::size_t>(n - 1)];
    const auto& b = run.in.fixes[static_cast<std::size_t>(n)];
    const float dt = b[0] - a[0];
    // Without a time step there is no ground speed: no escape.
    if (dt > 0.0f && std::hypot(b[1] - a[1], b[2] - a[2]) / dt > run.in.vfmax) {
      float dhg;
      int nslope;
      slope(run.x00, run.y00, run.z00, run.in.sfty_g, altitude::zp, dhg, nslope, run.in.qwind, run.in.wind);
    }
  }
  int i, j;
  start_cell(run.x00, run.y00, i, j);
  place_grid(run, n, i, j);
  run.rch001.s_tim_0 = call_start;
  run.nr1 = 0;
  mark_candidates(run);
  std::printf("P0   %g\n", elapsed_time() - call_start);
  if (run.cancelled) return false;
  rch001_t& r = run.rch001;
  adjust_limits(g.n1, g.n2, trn001.ni_00, trn001.nj_00, r.irch_1, r.jrch_1, ngri, r.irch_min, r.irch_max, r.jrch_min,
                r.jrch_max);
  r.xrch_min = cell_m * static_cast<float>(r.irch_1 + trn001.i_00 + r.irch_min - 2) - 45.0f;
  r.xrch_max = cell_m * static_cast<float>(r.irch_1 + trn001.i_00 + r.irch_max - 2) + 45.0f;
  r.yrch_min = cell_m * static_cast<float>(r.jrch_1 + trn001.j_00 + r.jrch_min - 2) - 45.0f;
  r.yrch_max = cell_m * static_cast<float>(r.jrch_1 + trn001.j_00 + r.jrch_max - 2) + 45.0f;
  run.rch003.as_nb_shortlist = 0;
  if (run.in.qnav) nav_airspace(run.x00, run.y00, run.z00, r, run.in.qwind, run.in.wind, run.rch003);
  return true;
}

// The calculation window is the reach box. When refining at a step of at most twice min_gri it
// becomes a square around the start cell: a third of the grid each side at 2 * min_gri, a sixth at
// min_gri.
void direct_pass(reach_run& run, int& nex, int ngri) {
  rch001_t& r = run.rch001;
  reach_grid& g = run.g;
  run.ical_min = r.irch_min, run.ical_max = r.irch_max, run.jcal_min = r.jrch_min, run.jcal_max = r.jrch_max;
  if (run.refining && ngri <= 2 * run.in.min_gri) {
    int i, j;
    start_cell(run.x00, run.y00, i, j);
    const int ii_s = i - r.irch_1 + 1, jj_s = j - r.jrch_1 + 1;
    const int di = ngri <= run.in.min_gri ? g.n1 / 6 : g.n1 / 3, dj = ngri <= run.in.min_gri ? g.n2 / 6 : g.n2 / 3;
    run.ical_min = ii_s - di, run.ical_max = ii_s + di, run.jcal_min = jj_s - dj, run.jcal_max = jj_s + dj;
  }
  adjust_limits(g.n1, g.n2, trn001.ni_00, trn001.nj_00, r.irch_1, r.jrch_1, ngri, run.ical_min, run.ical_max,
                run.jcal_min, run.jcal_max);
  run.npa = 0;
  run.nr1 = 0;
  const int nthreads = std::clamp(run.in.num_threads, 1, max_reach_chunks);
  const std::vector<row_chunk> chunks = split_rows(run.jcal_min, run.jcal_max, nthreads, ngri);
  int nr_para[max_reach_chunks] = {};
  std::atomic<bool> stop{false};
  const int imin = run.ical_min, imax = run.ical_max;
  // The rows of each chunk go out in blocks of a few, taken by whichever
  // thread is free, so that a chunk of long glides does not hold up the
  // run; each block's cells count for its chunk.
  struct row_block {
    int j1, j2, chunk;
  };
  std::vector<row_block> blocks;
  // A block spans four lattice rows, j to j + 3 * ngri. Example: ngri = 2 and chunk 1..21 give
  // blocks 1..7, 9..15 and 17..21.
  const int block_rows = 4 * ngri;
  for (int k = 0; k < nthreads; ++k)
    for (int j = chunks[static_cast<std::size_t>(k)].j1; j <= chunks[static_cast<std::size_t>(k)].j2; j += block_rows)
      blocks.push_back({j, std::min(j + block_rows - ngri, chunks[static_cast<std::size_t>(k)].j2), k});
  // Each block writes only its own slot; the chunk sums are taken after the loop, so no counter is
  // shared between threads.
  std::vector<int> reached(blocks.size(), 0);
  const int n_blocks = static_cast<int>(blocks.size());
#pragma omp parallel for schedule(dynamic, 1) num_threads(nthreads)
  for (int b = 0; b < n_blocks; ++b) {
    const row_block& rows = blocks[static_cast<std::size_t>(b)];
    reached[static_cast<std::size_t>(b)] = direct_glides_in_rows(run, rows.j1, rows.j2, imin, imax, ngri, stop);
  }
  for (std::size_t b = 0; b < blocks.size(); ++b) nr_para[blocks[b].chunk] += reached[b];
  if (stop.load()) run.cancelled = true;
  for (int k = 0; k < nthreads; ++k) run.nr1 += nr_para[k];
  run.nex_tot += run.nr1;
  nex = run.nr1;
  std::printf("END P1 %d %d %d\n", run.npa, run.nr1, nex);
}

// The stamp comes from localtime_r, so it is local time to the second; the prefix in the pattern
// is left as written.
std::string report_name() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char name[96];
  std::snprintf(name, sizeof name, "%%INST%%\\Logs\\QuenthalerBug_%04d_%02d_%02d_%02d_%02d_%02d.txt", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return name;
}

// After the sweeps, each lattice cell of the window that a neighbour improved is checked against
// its own ground plus the margin. Cells that pass become confirmed and count in nex. The others
// are written to the report and reset to candidates with a withdrawn height, so a later pass can
// reach them again. nex 0 means no cell was confirmed.
void neighbour_pass(reach_run& run, int& nex, int ngri, float x0, float y0, float z0, float t0) {
  ++run.npa;
  const int nr1_start = run.nr1;
  neighbour_tables t;
  build_neighbour_tables(run, ngri, t);
  reach_grid& g = run.g;
  const int i1 = run.rch001.irch_1, j1 = run.rch001.jrch_1;
  const float t_sweeps = elapsed_time();
  neighbour_sweeps(run, ngri, t);
  std::printf("P2   %d %g\n", ngri, elapsed_time() - t_sweeps);
  if (run.cancelled) return;

  const float tc = elapsed_time();
  std::ofstream report;
  bool report_tried = false;
  // Starting at 1 with step ngri visits only lattice cells; the window limits were snapped onto
  // the same lattice by adjust_limits.
  for (int jj = 1; jj <= g.n2; jj += ngri) {
    if (jj < run.jcal_min || jj > run.jcal_max) continue;
    for (int ii = 1; ii <= g.n1; ii += ngri) {
      if (ii < run.ical_min || ii > run.ical_max) continue;
      const int i = ii + i1 - 1, j = jj + j1 - 1;
      if (!in_window(i, j) || g.state(ii, jj) != rch_neighbour) continue;
      if (g.z(ii, jj) >= altitude::zp(i, j) + run.in.sfty_g) {
        g.state(ii, jj) = rch_confirmed;
        ++run.nr1;
        continue;
      }
      // The report is opened at most once per pass, at the first failing cell. If it cannot be
      // created, the failing cells are still withdrawn, only not written.
      if (!report_tried) {
        report_tried = true;
        std::string name = report_name();
        std::printf("%s\n", escape_controls(name).c_str());
        locate_file(name, false);
        report.open(platform::host_path(name), std::ios::trunc);
        if (!report) {
          log_message_f("{W}Reach consistency report not written: cannot create " + name);
        } else {
          report << trim_right(run.in.infile) << "\n" << x0 << " " << y0 << " " << z0 << " " << t0 << " " << to_hms(t0)
                 << "\n";
        }
      }
      if (report) {
        // Decodes the 1-based linear predecessor (jn - 1) * n1 + in_. Example: n1 = 101, k = 205
        // give jp = 3, ip = 3.
        const int k = g.pred(ii, jj);
        int ip = 0, jp = 0;
        if (k >= 1) {
          jp = (k - 1) / g.n1 + 1;
          ip = k - (jp - 1) * g.n1;
        }
        report << ii << " " << jj << " " << i << " " << j << " " << g.x(ii, jj) << " " << g.y(ii, jj) << " "
               << g.z(ii, jj) - altitude::zp(i, j) << " " << ip << " " << jp << " "
               << (k >= 1 ? g.x(ip, jp) : 0.0f) << " " << (k >= 1 ? g.y(ip, jp) : 0.0f) << "\n";
      }
      g.z(ii, jj) = rch_z_withdrawn;
      g.state(ii, jj) = rch_candidate;
    }
  }
  std::printf("%g\n", elapsed_time() - tc);
  nex = run.nr1 - nr1_start;
  run.nex_tot += run.nr1;
  std::printf("END PN %d %d %d 4\n", run.npa, run.nr1, nex);
}

} // namespace

void count_reach_row() { rows_started.fetch_add(1, std::memory_order_relaxed); }
long long reach_rows_started() { return rows_started.load(); }

// Sticky: once set, cancelled stays true even if the request is later cleared.
bool reach_run::cancel() {
  if (reach_cancel_requested()) cancelled = true;
  return cancelled;
}

// In still air, fcalc_inv is used directly. With wind, the direction's own fcalc_inv is scaled by
// its factor, as in the neighbour tables' dz.
float reach_run::sink_per_m(float dxu, float dyu) const {
  if (!in.qwind) return in.wind.fcalc_inv;
  const glide_over_wind w = fmod_f(dxu, dyu, in.wind);
  return w.fcalc_inv * w.factor;
}

// p is the share per thread, rounded down onto the lattice, less one step; each chunk starts ngri
// after the previous end. Example: rows 1..100, 4 threads, ngri = 2 give p = 22 and chunks 1..23,
// 25..47, 49..71, 73..100.
std::vector<row_chunk> split_rows(int jmin, int jmax, int nthreads, int ngri) {
  std::vector<row_chunk> chunks;
  if (nthreads <= 1) return {{jmin, jmax}};
  const int p = (((jmax - jmin + 1) / nthreads) / ngri - 1) * ngri;
  int start = jmin;
  for (int k = 1; k <= nthreads; ++k) {
    const int end = k == nthreads ? jmax : start + p;
    chunks.push_back({start, end});
    start = end + ngri;
  }
  return chunks;
}

// clip turns a grid index into a terrain index, clamps it to 1..n, and turns it back. An inverted
// range means the whole grid. Finally, minima round up and maxima round down to 1 + k * ngri.
// Example: ngri = 4 moves imin 6 to 9 and imax 14 to 13.
void adjust_limits(int nrcdim1, int nrcdim2, int ni_00, int nj_00, int irch_1, int jrch_1, int ngri, int& imin,
                   int& imax, int& jmin, int& jmax) {
  auto clip = [](int idx, int first, int n) { return std::max(1, std::min(idx + first - 1, n)) + 1 - first; };
  imin = clip(imin, irch_1, ni_00), imax = clip(imax, irch_1, ni_00);
  jmin = clip(jmin, jrch_1, nj_00), jmax = clip(jmax, jrch_1, nj_00);
  if (imax < imin) imin = 1, imax = nrcdim1;
  else imax = std::min(imax, nrcdim1);
  if (jmax < jmin) jmin = 1, jmax = nrcdim2;
  else jmax = std::min(jmax, nrcdim2);
  imin = std::max(1, std::min(imin, nrcdim1));
  jmin = std::max(1, std::min(jmin, nrcdim2));
  imax = std::max(imax, 1);
  jmax = std::max(jmax, 1);
  if (ngri > 1) {
    imin = (imin - 1 + ngri - 1) / ngri * ngri + 1;
    jmin = (jmin - 1 + ngri - 1) / ngri * ngri + 1;
    imax = (imax - 1) / ngri * ngri + 1;
    jmax = (jmax - 1) / ngri * ngri + 1;
  }
}

// The tables are reset first, so offsets beyond ring 4 stay 0. For each offset, d is the distance
// from neighbour to cell, (ux, uy) the unit vector from the neighbour back to the cell, and dz the
// height lost over d. Example: ngri = 2, offset (1, 0) give d = 180 and ux = -1.
void build_neighbour_tables(const reach_run& run, int ngri, neighbour_tables& t) {
  t = neighbour_tables{};
  for (int dj = -sweep_rings; dj <= sweep_rings; ++dj)
    for (int di = -sweep_rings; di <= sweep_rings; ++di) {
      if (di == 0 && dj == 0) continue;
      const float d = cell_m * static_cast<float>(ngri) * std::sqrt(static_cast<float>(di * di + dj * dj));
      const float ux = static_cast<float>(-di) * cell_m * static_cast<float>(ngri) / d;
      const float uy = static_cast<float>(-dj) * cell_m * static_cast<float>(ngri) / d;
      float f = 1.0f, inv = run.in.wind.fcalc_inv;
      if (run.in.qwind) {
        const glide_over_wind w = fmod_f(ux, uy, run.in.wind);
        f = w.factor;
        inv = w.fcalc_inv;
      }
      t.dd[di + 8][dj + 8] = d;
      t.dx[di + 8][dj + 8] = ux;
      t.dy[di + 8][dj + 8] = uy;
      t.ff[di + 8][dj + 8] = f;
      t.dz[di + 8][dj + 8] = d * inv * f;
    }
}

// Rings are visited from the inside out, each in a fixed order around the cell. A neighbour must
// beat the best height so far strictly, so on equal heights the first one visited wins. The sweeps
// rely on that fixed order for bit-identical results.
void rech_vois(reach_run& run, int ii, int jj, int i, int j, int ngri, int nvmax, const neighbour_tables& t) {
  reach_grid& g = run.g;
  const rch001_t& r = run.rch001;
  float zc = g.z(ii, jj);
  const float zcell = altitude::zp(i, j), c = run.in.sfty_g;
  auto visit = [&](int di, int dj) {
    const int in_ = ii + di * ngri, jn = jj + dj * ngri;
    if (in_ < r.irch_min || in_ > r.irch_max || jn < r.jrch_min || jn > r.jrch_max) return;
    // Only neighbours with a positive state, reached in an earlier pass or earlier in this one,
    // serve as sources.
    if (g.state(in_, jn) <= 0) return;
    const float zn = g.z(in_, jn), dz = t.dz[di + 8][dj + 8], dd = t.dd[di + 8][dj + 8];
    const float zt = zn - dz;
    // A cheap test from the table: the straight loss alone must already beat zc and clear the
    // cell's ground by the margin before the glide is walked.
    if (!(zc < zt && zt - zcell > c)) return;
    const float ux = t.dx[di + 8][dj + 8], uy = t.dy[di + 8][dj + 8], per_m = dz / dd;
    float px = trn001.x_scn_mx - g.x(in_, jn), py = g.y(in_, jn), z = zn, rem = dd;
    for (;;) {
      const float gnd = z_ground_p(px, py, altitude::zp);
      // Every point of the walk is tested, from the neighbour itself to the last point. Example:
      // dd = 180 tests the points at 0, 90 and 180 m, where rem is 180, 90 and 0.
      if (z <= gnd + c || gnd <= off_terrain) return;
      if (run.in.qcheckas_trj) {
        int k_typ;
        if (!check_as_gr(px, py, z, notinderog(px, py), k_typ, run.rch003, run.in.as_in.data())) return;
      }
      if (rem < arrived) break;
      const float s = std::min(90.0f, rem);
      px += s * ux;
      py += s * uy;
      // The height falls at dz / dd per metre, so the whole walk loses exactly the table's dz.
      z -= s * per_m;
      rem -= s;
    }
    if (z > zc) {
      zc = z;
      g.z(ii, jj) = z;
      g.state(ii, jj) = rch_neighbour;
      // 1-based linear index of the neighbour, as decoded in neighbour_pass.
      g.pred(ii, jj) = (jn - 1) * g.n1 + in_;
    }
  };
  for (int rr = 1; rr <= nvmax; ++rr) {
    for (int di = -rr; di <= rr; ++di) visit(di, -rr);
    for (int dj = -rr + 1; dj <= rr; ++dj) visit(rr, dj);
    for (int di = rr - 1; di >= -rr; --di) visit(di, rr);
    for (int dj = rr - 1; dj >= -rr + 1; --dj) visit(-rr, dj);
  }
}

// nex_first_call is negative, so call 1 goes on into the direct glides once first_call succeeds.
void get_reach_p(reach_run& run, int& nex, int ngri, float x0, float y0, float z0, float t0, int /*nt0*/) {
  run.ngri_cur = ngri;
  const float call_start = elapsed_time();
  if (nex == nex_first_call && !first_call(run, ngri, x0, y0, z0, t0, call_start)) return;
  if (nex < 0) direct_pass(run, nex, ngri);
  else neighbour_pass(run, nex, ngri, x0, y0, z0, t0);
}
