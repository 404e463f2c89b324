/*
 * Improves the reach grid by gliding into each reachable cell from the lattice cells up to four
 * rings around it. It does this in four sweeps whose row and column directions alternate, so
 * improvements spread every way. neighbour_sweeps copies each cell's arrival altitude into
 * run.z_reached, and one_sweep orders the cells and shares the rows among threads.
 * sweep_context::improve either tests and glides itself, when the four rings stay inside the
 * window, or falls back on rech_vois. Each improvement goes into the grid and z_reached at once,
 * so later cells of the same sweep build on it.
 */
#include "reach/neighbour_sweeps.h"

#include "airspace/derogation.h"
#include "reach/airspace_containment.h"
#include "reach/terrain_sampler.h"
#include "support/elapsed.h"
#include "terrain/reach_guard.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

constexpr int rings = 4;
// A 9 x 9 block of lattice cells, which without the centre holds 80 neighbours.
constexpr int span = 2 * rings + 1;    // lattice cells along a side of the neighbourhood
constexpr float not_reached = -1.0e30f; // altitude that no estimate beats
constexpr float arrived = 0.9f;         // m of distance left
constexpr float off_terrain = -100.0f;  // m: ground at or below this is outside the terrain
constexpr float cell_step = 90.0f;      // m between the checks of a neighbour glide

typedef float v4f __attribute__((vector_size(16)));
typedef int v4i __attribute__((vector_size(16)));

// One neighbour in rech_vois's visiting order.
struct neighbour {
  int di, dj;
  std::ptrdiff_t offset; // cells from the improved cell
  // dd is the glide length, ux and uy are the px, py steps per metre, and dz is the altitude lost
  // over dd, all read from the tables at index + 8.
  float dd, ux, uy, dz;
};

// What the sweeps share: the run, the tables in visiting order, and the
// arrival altitude of every reached cell (not_reached elsewhere) in one
// plain array, so the neighbourhood of a cell is looked over in a few loads.
struct sweep_context {
  reach_run& run;
  const neighbour_tables& t;
  int ngri;
  terrain_sampler ground{altitude::zp};
  std::vector<float>& z_reached;
  neighbour order[span * span - 1];
  float dz_rows[span][12]; // by row (dj), then di; padded with 0
  std::ptrdiff_t row_cells;

  sweep_context(reach_run& r, const neighbour_tables& tables, int step)
      : run(r), t(tables), ngri(step), z_reached(r.z_reached), row_cells(static_cast<std::ptrdiff_t>(r.g.n1) * step) {
    int m = 0;
    auto add = [&](int di, int dj) {
      const int a = di + 8, b = dj + 8;
      order[m++] = {di, dj, static_cast<std::ptrdiff_t>(di) * step + static_cast<std::ptrdiff_t>(dj) * row_cells,
                    t.dd[a][b], t.dx[a][b], t.dy[a][b], t.dz[a][b]};
    };
    // Ring rr is walked along its dj = -rr row, up its di = rr side, back along dj = rr and down
    // di = -rr. That gives 8 rr cells per ring, 80 over the four rings.
    for (int rr = 1; rr <= rings; ++rr) {
      for (int di = -rr; di <= rr; ++di) add(di, -rr);
      for (int dj = -rr + 1; dj <= rr; ++dj) add(rr, dj);
      for (int di = rr - 1; di >= -rr; --di) add(di, rr);
      for (int dj = rr - 1; dj >= -rr + 1; --dj) add(-rr, dj);
    }
    // dz_rows[dj + 4][di + 4] is the loss from neighbour (di, dj), laid out for the row loads of
    // worth_a_look.
    for (int dj = -rings; dj <= rings; ++dj)
      for (int c = 0; c < 12; ++c) dz_rows[dj + rings][c] = c < span ? t.dz[c - rings + 8][dj + 8] : 0.0f;
  }

  // Whether any neighbour's estimate beats the cell now: the test rech_vois
  // makes first, over the whole neighbourhood at once. The cell's own entry
  // (dz 0) never passes: its estimate equals zc.
  bool worth_a_look(std::size_t k, float zc, float zcell, float c) const {
    const float* z = z_reached.data();
    // With step 1, a row's nine neighbours are contiguous: two four-lane loads cover di -4..3 and
    // a scalar tail covers di 4. Lane compares give all-ones where true, so OR-ing them flags any
    // pass. not_reached entries never beat zc.
    if (ngri == 1) {
      const v4f zcv = {zc, zc, zc, zc}, zcellv = {zcell, zcell, zcell, zcell}, cv = {c, c, c, c};
      v4i any = {0, 0, 0, 0};
      bool tail = false;
      for (int dj = -rings; dj <= rings; ++dj) {
        // Reads from k - 4 row_cells to k + 4 row_cells, which is valid only when the four rings
        // lie inside the grid; improve checks this.
        const float* row = z + k + dj * row_cells - rings;
        const float* dz = dz_rows[dj + rings];
        for (int q = 0; q < 8; q += 4) {
          v4f zn, dzv;
          __builtin_memcpy(&zn, row + q, sizeof zn);
          __builtin_memcpy(&dzv, dz + q, sizeof dzv);
          const v4f zt = zn - dzv;
          any |= (zcv < zt) & (zt - zcellv > cv);
        }
        const float zt = row[8] - dz[8];
        tail |= zc < zt && zt - zcell > c;
      }
      return tail || (any[0] | any[1] | any[2] | any[3]);
    }
    bool any = false;
    for (int dj = -rings; dj <= rings; ++dj) {
      const float* row = z + k + dj * row_cells - rings * ngri;
      const float* dz = dz_rows[dj + rings];
      for (int di = 0; di < span; ++di) {
        const float zt = row[di * ngri] - dz[di];
        any |= zc < zt && zt - zcell > c;
      }
    }
    return any;
  }

  // rech_vois for a cell whose whole neighbourhood lies in the candidate
  // window: the same neighbours in the same order with the same arithmetic.
  void improve_inside(int ii, int jj, int i, int j) {
    reach_grid& g = run.g;
    const std::size_t k = g.k(ii, jj);
    float zc = g.ppp[3 * k + 2];
    const float zcell = ground.cell(i, j), c = run.in.sfty_g;
    if (!worth_a_look(k, zc, zcell, c)) return;
    const float x_scn_mx = trn001.x_scn_mx;
    const bool airspace = run.in.qcheckas_trj;
    for (const neighbour& nb : order) {
      const std::size_t kn = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(k) + nb.offset);
      const float zn = z_reached[kn];
      const float zt = zn - nb.dz;
      // The same test as worth_a_look, but against zc as raised by earlier neighbours in this
      // loop.
      if (!(zc < zt && zt - zcell > c)) continue;
      const float per_m = nb.dz / nb.dd;
      // The glide starts at the neighbour's point, with x taken back from x_scn_mx, at the
      // neighbour's arrival altitude. Ground clearance, terrain edge and airspace are checked at
      // every point, including the first.
      float px = x_scn_mx - g.ppp[3 * kn], py = g.ppp[3 * kn + 1], z = zn, rem = nb.dd;
      bool ok = true;
      for (;;) {
        const float gnd = ground(px, py);
        if (z <= gnd + c || gnd <= off_terrain) {
          ok = false;
          break;
        }
        if (airspace) {
          int k_typ;
          if (!check_as_gr(px, py, z, notinderog(px, py), k_typ, run.rch003, run.in.as_in.data())) {
            ok = false;
            break;
          }
        }
        // Steps are at most 90 m, so for dd = 300 the checks fall at 0, 90, 180, 270 and 300 m.
        // The loop ends once less than 0.9 m remains.
        if (rem < arrived) break;
        const float s = std::min(cell_step, rem);
        px += s * nb.ux;
        py += s * nb.uy;
        z -= s * per_m;
        rem -= s;
      }
      // The glide's own arrival must still beat zc. It then becomes the cell's arrival, with the
      // neighbour as predecessor, numbered (row - 1) * n1 + column. It is also copied into
      // z_reached for later cells.
      if (ok && z > zc) {
        zc = z;
        g.ppp[3 * k + 2] = z;
        g.n[k] = rch_neighbour;
        g.lc[k] = (jj + nb.dj * ngri - 1) * g.n1 + ii + nb.di * ngri;
        z_reached[k] = z;
      }
    }
  }

  void improve(int ii, int jj) {
    reach_grid& g = run.g;
    const int st = g.state(ii, jj);
    // Only candidate and neighbour-reached cells are improved; i, j is the window cell of grid
    // cell (ii, jj).
    if (st != rch_candidate && st != rch_neighbour) return;
    const rch001_t& r = run.rch001;
    const int i = ii + r.irch_1 - 1, j = jj + r.jrch_1 - 1, reach = rings * ngri;
    // The fast path needs all four rings, 4 ngri cells each way, inside the candidate window.
    // Otherwise rech_vois handles the cell, and its result is copied into z_reached when it
    // reached the cell.
    if (ii - reach >= r.irch_min && ii + reach <= r.irch_max && jj - reach >= r.jrch_min && jj + reach <= r.jrch_max) {
      improve_inside(ii, jj, i, j);
      return;
    }
    rech_vois(run, ii, jj, i, j, ngri, rings, t);
    if (g.state(ii, jj) == rch_neighbour) z_reached[g.k(ii, jj)] = g.z(ii, jj);
  }
};

// A row's count of finished cells, on a cache line of its own.
struct alignas(64) row_progress {
  // Aligned so that the counters of adjacent rows, spun on by different threads, do not share a
  // cache line.
  std::atomic<int> done{0};
};

void one_sweep(sweep_context& ctx, bool rows_up, bool cols_up, int nthreads, std::atomic<bool>& stop) {
  reach_run& run = ctx.run;
  const int ngri = ctx.ngri;
  const int rows = (run.jcal_max - run.jcal_min) / ngri + 1, cols = (run.ical_max - run.ical_min) / ngri + 1;
  if (rows < 1 || cols < 1) return;
  auto row_jj = [&](int rj) { return rows_up ? run.jcal_min + rj * ngri : run.jcal_min + (rows - 1 - rj) * ngri; };
  auto col_ii = [&](int ci) { return cols_up ? run.ical_min + ci * ngri : run.ical_min + (cols - 1 - ci) * ngri; };
  // One thread, or a single row, runs in plain order and polls for cancellation once per row.
  if (nthreads <= 1 || rows < 2) {
    for (int rj = 0; rj < rows; ++rj) {
      if (reach_cancel_requested()) {
        stop.store(true);
        return;
      }
      const int jj = row_jj(rj);
      for (int ci = 0; ci < cols; ++ci) ctx.improve(col_ii(ci), jj);
    }
    return;
  }
  std::unique_ptr<row_progress[]> progress(new row_progress[static_cast<std::size_t>(rows)]);
#pragma omp parallel for schedule(static, 1) num_threads(nthreads)
  // Rows are dealt one at a time round the threads. Row rj works on column ci only after row rj -
  // 1 has finished ci + 5 columns, so earlier rows stay at least five columns ahead and later rows
  // five behind. Within the four-column reach, each cell therefore sees earlier rows done and
  // later rows not yet started, as in the single-thread order.
  for (int rj = 0; rj < rows; ++rj) {
    std::atomic<int>& mine = progress[static_cast<std::size_t>(rj)].done;
    if (reach_cancel_requested()) stop.store(true);
    if (stop.load(std::memory_order_relaxed)) {
      // A stopped row reports itself complete so that the row after it never waits on it.
      mine.store(cols, std::memory_order_release);
      continue;
    }
    const std::atomic<int>* before = rj > 0 ? &progress[static_cast<std::size_t>(rj - 1)].done : nullptr;
    int ahead = before ? before->load(std::memory_order_acquire) : cols;
    const int jj = row_jj(rj);
    for (int ci = 0; ci < cols; ++ci) {
      // Near the end of the row, the whole previous row is required.
      const int need = std::min(ci + rings + 1, cols);
      for (int spins = 0; ahead < need; ++spins) {
        if (stop.load(std::memory_order_relaxed)) break;
        // Spins briefly, then yields the processor while waiting.
        if (spins > 64) std::this_thread::yield();
        ahead = before->load(std::memory_order_acquire);
      }
      if (ahead < need) break; // stopped
      ctx.improve(col_ii(ci), jj);
      mine.store(ci + 1, std::memory_order_release);
    }
    // Also reached after a break, which releases the next row.
    mine.store(cols, std::memory_order_release);
  }
}

} // namespace

void neighbour_sweeps(reach_run& run, int ngri, const neighbour_tables& t) {
  reach_grid& g = run.g;
  const int nthreads = std::clamp(run.in.num_threads, 1, max_reach_chunks);
  const std::size_t cells = static_cast<std::size_t>(g.n1) * static_cast<std::size_t>(g.n2);
  run.z_reached.resize(cells);
  float* zr = run.z_reached.data();
  const long long n_cells = static_cast<long long>(cells);
#pragma omp parallel for schedule(static) num_threads(nthreads)
  // Cells with g.n > 0 start at their arrival altitude and all others at not_reached.
  for (long long k = 0; k < n_cells; ++k) zr[k] = g.n[k] > 0 ? g.ppp[3 * k + 2] : not_reached;

  sweep_context ctx(run, t, ngri);
  struct sweep {
    bool rows_up, cols_up;
  };
  // Rows up and columns up first, then rows down, then both down, then rows up with columns down:
  // the four corners in turn.
  const sweep sweeps[4] = {{true, true}, {false, true}, {false, false}, {true, false}};
  std::atomic<bool> stop{false};
  // A stop ends the sweep in progress and skips the rest; each sweep's time is printed.
  for (int s = 0; s < 4 && !stop.load(); ++s) {
    const float ts = elapsed_time();
    one_sweep(ctx, sweeps[s].rows_up, sweeps[s].cols_up, nthreads, stop);
    std::printf("P2.%d %d %g\n", s + 1, ngri, elapsed_time() - ts);
  }
  if (stop.load()) run.cancelled = true;
}
