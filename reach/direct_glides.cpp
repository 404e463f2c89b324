#include "reach/direct_glides.h"

#include "airspace/derogation.h"
#include "reach/airspace_containment.h"
#include "reach/straight_glide.h"
#include "reach/terrain_sampler.h"
#include "terrain/reach_guard.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float skip_radius = 90.0f;   // m: cells this close are left to the neighbour sweeps
constexpr float arrived = 0.9f;        // m of distance left
constexpr float off_terrain = -100.0f; // m: ground at or below this is outside the terrain
constexpr float first_step = 90.0f;    // m
constexpr float trend_guard = 0.1f;    // m added to the step in the clearance trend
constexpr int groups = 2;              // of four glides advanced side by side
constexpr int lanes = 4 * groups;

// Four lanes in one register (the compiler's vector extension: SSE, NEON).
typedef float v4f __attribute__((vector_size(16)));
typedef int v4i __attribute__((vector_size(16)));
inline v4f splat(float v) { return v4f{v, v, v, v}; }
inline v4i splat_i(int v) { return v4i{v, v, v, v}; }

// adaptive_step without branches on the heights, so that glides side by side
// do not stall each other on mispredictions. Same operations, same result.
inline float next_step(float h, float hp, float s, float c) {
  const float r = (h - hp) / (trend_guard + s);
  const float r_div = r != 0.0f ? r : 1.0f;
  const float d = (2.0f * c - h) / r_div;
  const float top = h < 3.0f * c ? 180.0f : 540.0f;
  const float within = std::clamp(d, first_step, top);
  const float trend = (r == 0.0f || d < 0.0f) ? top : within;
  const float cand = h < 2.0f * c ? first_step : trend;
  return std::min(cand, s + 90.0f);
}

bool airspace_free(const reach_run& run, float x, float y, float z) {
  int k_typ;
  return check_as_gr(x, y, z, notinderog(x, y), k_typ, run.rch003, run.in.as_in.data());
}

// One glide in progress.
struct glide_lane {
  float px, py, z, r, s, hp, g, ux, uy, sink;
  bool first;
  int ii, jj;
};

} // namespace

bool direct_glide(const reach_run& run, float xt, float yt, float& z_arrival) {
  const float dx = xt - run.x00, dy = yt - run.y00;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float ux = dx / d, uy = dy / d;
  const float sink = run.sink_per_m(ux, uy);
  const float c = run.in.sfty_g;
  const terrain_sampler ground(altitude::zp);
  float px = run.x00, py = run.y00, z = run.z00, r = d;
  float g = ground(px, py);
  if (z <= g + c) return false;
  float s = first_step, h_prev = z - g;
  bool first = true;
  for (;;) {
    if (g <= off_terrain) return false;
    if (run.in.qcheckas_trj && !airspace_free(run, px, py, z)) return false;
    if (std::fabs(r) < arrived) {
      z_arrival = z;
      return true;
    }
    const float h = z - g;
    if (!first) s = adaptive_step(h, h_prev, s, c, trend_guard);
    first = false;
    h_prev = h;
    s = std::min(s, r);
    px += s * ux;
    py += s * uy;
    z -= s * sink;
    r -= s;
    g = ground(px, py);
    if (z <= g + c) return false;
  }
}

int direct_glides_in_rows(reach_run& run, int j1, int j2, int imin, int imax, int ngri, std::atomic<bool>& stop) {
  reach_grid& grid = run.g;
  const terrain_sampler ground(altitude::zp);
  const float c = run.in.sfty_g, x00 = run.x00, y00 = run.y00, z00 = run.z00;
  const float x_scn_mx = trn001.x_scn_mx;
  const bool airspace = run.in.qcheckas_trj;
  const float g00 = ground(x00, y00);
  // Every glide starts with the same checks at the start point.
  if (z00 <= g00 + c || g00 <= off_terrain || (airspace && !airspace_free(run, x00, y00, z00))) return 0;
  int reached = 0;

  // The cells still to glide to, row by row.
  int jj_next = j1, ii_next = imin;
  bool rows_left = j1 <= j2 && imin <= imax;
  if (rows_left && reach_cancel_requested()) stop.store(true);

  // The lanes in groups of four, one vector per value; a lane without a
  // glide flies nowhere (no direction, far from its end) and is not looked at.
  v4f px[groups], py[groups], z[groups], r[groups], s[groups], hp[groups], g[groups];
  v4f ux[groups], uy[groups], sink[groups];
  v4i first[groups];
  bool busy[lanes];
  int cell_i[lanes], cell_j[lanes];

  auto feed = [&](int l) {
    const int q = l / 4, e = l % 4;
    while (rows_left && !stop.load(std::memory_order_relaxed)) {
      const int ii = ii_next, jj = jj_next;
      ii_next += ngri;
      if (ii_next > imax) {
        ii_next = imin;
        jj_next += ngri;
        rows_left = jj_next <= j2;
        if (rows_left && reach_cancel_requested()) stop.store(true);
      }
      if (grid.state(ii, jj) != rch_candidate) continue;
      const float xt = x_scn_mx - grid.x(ii, jj), yt = grid.y(ii, jj);
      if (std::hypot(xt - x00, yt - y00) <= skip_radius) continue;
      const float dx = xt - x00, dy = yt - y00;
      const float d = std::sqrt(dx * dx + dy * dy);
      ux[q][e] = dx / d, uy[q][e] = dy / d;
      sink[q][e] = run.sink_per_m(ux[q][e], uy[q][e]);
      px[q][e] = x00, py[q][e] = y00, z[q][e] = z00, r[q][e] = d;
      g[q][e] = g00, s[q][e] = first_step, hp[q][e] = z00 - g00;
      first[q][e] = -1;
      cell_i[l] = ii, cell_j[l] = jj;
      return busy[l] = true;
    }
    ux[q][e] = uy[q][e] = sink[q][e] = 0.0f;
    px[q][e] = x00, py[q][e] = y00, z[q][e] = z00, r[q][e] = 1.0e6f;
    g[q][e] = g00, s[q][e] = first_step, hp[q][e] = z00 - g00;
    first[q][e] = -1;
    return busy[l] = false;
  };

  int active = 0;
  for (int l = 0; l < lanes; ++l) active += feed(l);
  const v4i i_shift = splat_i(1 - ground.i_00), j_shift = splat_i(1 - ground.j_00);
  const v4i ni = splat_i(ground.ni), nj = splat_i(ground.nj), one = splat_i(1);
  const v4f cv = splat(c);
  const std::size_t north = ground.north;
  while (active > 0) {
    bool events = false;
    for (int q = 0; q < groups; ++q) {
      // One step of each lane: the branch-free form of adaptive_step, then min(s, r).
      const v4f h = z[q] - g[q];
      const v4f trend = (h - hp[q]) / (trend_guard + s[q]);
      const v4f trend_div = trend != 0.0f ? trend : splat(1.0f);
      const v4f dist = (2.0f * cv - h) / trend_div;
      const v4f top = h < 3.0f * cv ? splat(180.0f) : splat(540.0f);
      const v4f within = dist < first_step ? splat(first_step) : (top < dist ? top : dist);
      const v4f by_trend = (trend == 0.0f) | (dist < 0.0f) ? top : within;
      const v4f cand = h < 2.0f * cv ? splat(first_step) : by_trend;
      const v4f grown = s[q] + 90.0f;
      const v4f adapted = grown < cand ? grown : cand;
      const v4f wanted = first[q] ? s[q] : adapted;
      const v4f step = r[q] < wanted ? r[q] : wanted;
      first[q] = splat_i(0);
      hp[q] = h;
      s[q] = step;
      px[q] += step * ux[q];
      py[q] += step * uy[q];
      z[q] -= step * sink[q];
      r[q] -= step;
      // The ground there, as z_ground_p finds it.
      const v4f fx = (px[q] + dxy_c_s2) * dxy_c_inv, fy = (py[q] + dxy_c_s2) * dxy_c_inv;
      const v4i placed = (fx > -max_cell_position) & (fx < max_cell_position) & (fy > -max_cell_position) &
                         (fy < max_cell_position);
      const v4i ic = __builtin_convertvector(placed ? fx : splat(0.0f), v4i);
      const v4i jc = __builtin_convertvector(placed ? fy : splat(0.0f), v4i);
      const v4f tx = fx - __builtin_convertvector(ic, v4f);
      const v4f ty = fy - __builtin_convertvector(jc, v4f);
      const v4i ii = ic + i_shift, jj = jc + j_shift;
      const v4i inside = placed & (ii >= one) & (ii < ni) & (jj >= one) & (jj < nj);
      v4f z00v, z10v, z01v, z11v;
      for (int e = 0; e < 4; ++e) {
        const std::size_t k = inside[e] ? static_cast<std::size_t>(ii[e] - 1) + static_cast<std::size_t>(jj[e] - 1) * north : 0;
        const float* corner = ground.z + k;
        z00v[e] = corner[0], z10v[e] = corner[1], z01v[e] = corner[north], z11v[e] = corner[north + 1];
      }
      const v4f z_s = z00v + tx * (z10v - z00v);
      const v4f z_n = z01v + tx * (z11v - z01v);
      g[q] = inside ? z_s + ty * (z_n - z_s) : splat(z_outside_window);
      const v4i ends = (z[q] <= g[q] + cv) | (g[q] <= off_terrain) | ((r[q] < arrived) & (r[q] > -arrived));
      for (int e = 0; e < 4; ++e) events |= ends[e] != 0;
    }
    if (!events && !airspace) continue;
    for (int l = 0; l < lanes; ++l) {
      if (!busy[l]) continue;
      const int q = l / 4, e = l % 4;
      bool done = z[q][e] <= g[q][e] + c || g[q][e] <= off_terrain ||
                  (airspace && !airspace_free(run, px[q][e], py[q][e], z[q][e]));
      if (!done && std::fabs(r[q][e]) < arrived) {
        grid.z(cell_i[l], cell_j[l]) = z[q][e];
        grid.state(cell_i[l], cell_j[l]) = rch_direct;
        grid.pred(cell_i[l], cell_j[l]) = rch_from_start;
        ++reached;
        done = true;
      }
      if (done && !feed(l)) --active;
    }
    if (stop.load(std::memory_order_relaxed)) break;
  }
  return reached;
}
