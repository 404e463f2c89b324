/*
 * Halves the grid step of a finished computation by filling the new lattice cells from the coarse
 * ones. refine_reach walks the coarse lattice (step 2·ngri). From each reached corner it fills the
 * midpoints of the right and lower edges and the square's centre with an altitude, a predecessor
 * and state 3. get_xyz turns a predecessor code back into a position and altitude.
 */
#include "reach/reach_refine.h"

#include "support/elapsed.h"
#include "terrain/terrain_records.h"

#include <cmath>
#include <cstdio>

// Any code of zero or below, rch_no_pred too, gives the start point. Otherwise k = i + (j − 1)·n1,
// so with n1 = 10, k = 23 is cell (3, 3), and its map X is flipped to landscape x.
void get_xyz(int k, float x00, float y00, float z00, reach_grid& g, float& xx, float& yy, float& zz) {
  if (k <= 0) {
    xx = x00, yy = y00, zz = z00;
    return;
  }
  const int j = (k - 1) / g.n1 + 1, i = k - (j - 1) * g.n1;
  xx = trn001.x_scn_mx - g.x(i, j);
  yy = g.y(i, j);
  zz = g.z(i, j);
}

void refine_reach(reach_run& run, int& nex, int ngri, float x0, float y0, float z0) {
  const float t0 = elapsed_time();
  reach_grid& g = run.g;
  run.ngri_cur = ngri;
  const int big = 2 * ngri;
  const float xs = trn001.x_scn_mx - x0;
  int ninter = 0;
  auto reached = [&](int ii, int jj) { return g.state(ii, jj) >= 1; };
  // Altitude at cell (ii, jj) flying straight from corner (ci, cj)'s predecessor.
  auto candidate = [&](int ci, int cj, int ii, int jj) {
    float px, py, pz;
    get_xyz(g.pred(ci, cj), xs, y0, z0, g, px, py, pz);
    const float dx = (trn001.x_scn_mx - g.x(ii, jj)) - px, dy = g.y(ii, jj) - py, d = std::hypot(dx, dy);
    // A zero distance has no direction, so fcalc_inv alone is the sink.
    const float sink = d > 0.0f ? run.sink_per_m(dx / d, dy / d) : run.in.wind.fcalc_inv;
    return pz - d * sink;
  };
  auto set = [&](int ii, int jj, float z, int pred) {
    g.z(ii, jj) = z;
    g.pred(ii, jj) = pred;
    g.state(ii, jj) = rch_interpolated;
    ++ninter;
  };
  // New cell (ni, nj) between corner A (ai, aj) and corner B (bi, bj).
  auto edge = [&](int ai, int aj, int bi, int bj, int ni, int nj) {
    const int ka = g.pred(ai, aj), kb = g.pred(bi, bj);
    // A shared predecessor means one straight glide serves both corners, so the mean altitude is
    // taken; otherwise the higher arrival from either corner's predecessor wins.
    if (ka == kb) return set(ni, nj, 0.5f * (g.z(ai, aj) + g.z(bi, bj)), ka);
    const float za = candidate(ai, aj, ni, nj), zb = candidate(bi, bj, ni, nj);
    if (za > zb) set(ni, nj, za, ka);
    else set(ni, nj, zb, kb);
  };
  auto centre = [&](int ii, int jj) {
    const int ci = ii + ngri, cj = jj + ngri;
    const int k00 = g.pred(ii, jj), k20 = g.pred(ii + big, jj), k02 = g.pred(ii, jj + big),
              k22 = g.pred(ii + big, jj + big);
    if (k00 == k20 && k00 == k02 && k00 == k22)
      return set(ci, cj,
                 0.25f * (g.z(ii, jj) + g.z(ii + big, jj) + g.z(ii, jj + big) + g.z(ii + big, jj + big)), k00);
    float z = candidate(ii + big, jj, ci, cj);
    int k = k20;
    const float z00 = candidate(ii, jj, ci, cj);
    // Between the first two corners, a tie or a NaN goes to (ii, jj); the later corners replace
    // the choice only when strictly higher.
    if (!(z > z00)) z = z00, k = k00;
    const float z22 = candidate(ii + big, jj + big, ci, cj);
    if (z22 > z) z = z22, k = k22;
    const float z02 = candidate(ii, jj + big, ci, cj);
    if (z02 > z) z = z02, k = k02;
    set(ci, cj, z, k);
  };
  for (int jj = 1; jj <= g.n2; jj += big)
    for (int ii = 1; ii <= g.n1; ii += big) {
      const int i = ii + run.rch001.irch_1 - 1, j = jj + run.rch001.jrch_1 - 1;
      if (i < 1 || i > trn001.ni_00 || j < 1 || j > trn001.nj_00 || !reached(ii, jj)) continue;
      const bool has20 = ii + big <= g.n1 && reached(ii + big, jj);
      const bool has02 = jj + big <= g.n2 && reached(ii, jj + big);
      // The right edge needs the right corner reached, the lower edge the lower corner, and the
      // centre all four corners.
      if (has20) {
        edge(ii, jj, ii + big, jj, ii + ngri, jj);
        if (has02) {
          if (reached(ii + big, jj + big)) centre(ii, jj);
          edge(ii, jj, ii, jj + big, ii, jj + ngri);
        }
      } else if (has02) {
        edge(ii, jj, ii, jj + big, ii, jj + ngri);
      }
    }
  nex += ninter;
  const float dt = elapsed_time() - t0;
  std::printf("G:%1d->G:%1d%7d%7d %8.2Es (%8.2Es/pt) tot:%8.2Es\n", big, ngri, ninter, nex, dt,
              nex >= 1 && ninter > 0 ? dt / ninter : 0.0, elapsed_time() - run.rch001.s_tim_0);
}
