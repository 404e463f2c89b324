#include "reach/direct_glides.h"

#include "airspace/derogation.h"
#include "reach/airspace_containment.h"
#include "reach/reach_compute.h"
#include "reach/straight_glide.h"
#include "reach/terrain_sampler.h"
#include "terrain/reach_guard.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr float skip_radius = 90.0f;   // m: cells this close are left to the neighbour sweeps
constexpr float near_start_d2 = 8200.0f; // m², safely above skip_radius² whatever the rounding
constexpr float arrived = 0.9f;        // m of distance left
constexpr float off_terrain = -100.0f; // m: ground at or below this is outside the terrain
constexpr float first_step = 90.0f;    // m
constexpr float trend_guard = 0.1f;    // m added to the step in the clearance trend
constexpr int groups = 2;              // vectors of glides advanced side by side

bool airspace_free(const reach_run& run, float x, float y, float z) {
  int k_typ;
  return check_as_gr(x, y, z, notinderog(x, y), k_typ, run.rch003, run.in.as_in.data());
}

// W glides in one vector register (the compiler's vector extension: SSE or
// NEON for four, AVX for eight), `groups` registers side by side.
template <int W>
struct lane_vectors {
  typedef float f __attribute__((vector_size(4 * W)));
  typedef int i __attribute__((vector_size(4 * W)));
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define WIDE_GLIDE_LANES 1
// The four heights around eight points (cell offsets k, k + 1, k + north,
// k + north + 1 from z) in four gathers.
[[gnu::target("avx2")]] inline void gather_corners_8(const float* z, const int* k, int north, float (&out)[4][8]) {
  const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k));
  const __m256i up = _mm256_add_epi32(at, _mm256_set1_epi32(north));
  _mm256_storeu_ps(out[0], _mm256_i32gather_ps(z, at, 4));
  _mm256_storeu_ps(out[1], _mm256_i32gather_ps(z + 1, at, 4));
  _mm256_storeu_ps(out[2], _mm256_i32gather_ps(z, up, 4));
  _mm256_storeu_ps(out[3], _mm256_i32gather_ps(z + 1, up, 4));
}
#endif

template <int W>
[[gnu::always_inline]] inline int glide_rows(reach_run& run, int j1, int j2, int imin, int imax, int ngri,
                                             std::atomic<bool>& stop) {
  typedef typename lane_vectors<W>::f vf;
  typedef typename lane_vectors<W>::i vi;
  constexpr int lanes = W * groups;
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
  // Each row polls the cancel flag before it starts.
  auto start_row = [&] {
    if (reach_cancel_requested()) stop.store(true);
    if (!stop.load(std::memory_order_relaxed)) count_reach_row();
  };
  if (rows_left) start_row();

  // One vector per value; a lane without a glide flies nowhere (no
  // direction, far from its end) and is not looked at.
  vf px[groups], py[groups], z[groups], r[groups], s[groups], hp[groups], g[groups];
  vf ux[groups], uy[groups], sink[groups];
  vi first[groups];
  bool busy[lanes];
  int cell_i[lanes], cell_j[lanes];

  auto feed = [&](int l) {
    const int q = l / W, e = l % W;
    while (rows_left && !stop.load(std::memory_order_relaxed)) {
      const int ii = ii_next, jj = jj_next;
      ii_next += ngri;
      if (ii_next > imax) {
        ii_next = imin;
        jj_next += ngri;
        rows_left = jj_next <= j2;
        if (rows_left) start_row();
      }
      if (grid.state(ii, jj) != rch_candidate) continue;
      const float xt = x_scn_mx - grid.x(ii, jj), yt = grid.y(ii, jj);
      const float dx = xt - x00, dy = yt - y00;
      const float d2 = dx * dx + dy * dy;
      // hypot is asked only near the start: further out d2 alone tells.
      if (d2 < near_start_d2 && std::hypot(dx, dy) <= skip_radius) continue;
      const float d = std::sqrt(d2);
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
  const vi i_shift = vi{} + (1 - ground.i_00), j_shift = vi{} + (1 - ground.j_00);
  const vi ni = vi{} + ground.ni, nj = vi{} + ground.nj, one = vi{} + 1, no = vi{};
  const vf cv = vf{} + c, zero = vf{}, unit = vf{} + 1.0f;
  const vf first_v = vf{} + first_step, mid_v = vf{} + 180.0f, long_v = vf{} + 540.0f;
  const vf outside_v = vf{} + z_outside_window;
  const std::size_t north = ground.north;
  unsigned ended[groups];
  while (active > 0) {
    bool events = false;
    for (int q = 0; q < groups; ++q) {
      // One step of each lane: adaptive_step with selects in place of its
      // branches (the same operations on the chosen path), then min(s, r).
      const vf h = z[q] - g[q];
      const vf trend = (h - hp[q]) / (trend_guard + s[q]);
      const vf trend_div = trend != 0.0f ? trend : unit;
      const vf dist = (2.0f * cv - h) / trend_div;
      const vf top = h < 3.0f * cv ? mid_v : long_v;
      const vf within = dist < first_step ? first_v : (top < dist ? top : dist);
      const vf by_trend = ((trend == 0.0f) | (dist < 0.0f)) ? top : within;
      const vf cand = h < 2.0f * cv ? first_v : by_trend;
      const vf grown = s[q] + 90.0f;
      const vf adapted = grown < cand ? grown : cand;
      const vf wanted = first[q] ? s[q] : adapted;
      const vf step = r[q] < wanted ? r[q] : wanted;
      first[q] = no;
      hp[q] = h;
      s[q] = step;
      px[q] += step * ux[q];
      py[q] += step * uy[q];
      z[q] -= step * sink[q];
      r[q] -= step;
      // The ground there, as z_ground_p finds it.
      const vf fx = (px[q] + dxy_c_s2) * dxy_c_inv, fy = (py[q] + dxy_c_s2) * dxy_c_inv;
      const vi placed = (fx > -max_cell_position) & (fx < max_cell_position) & (fy > -max_cell_position) &
                        (fy < max_cell_position);
      const vi ic = __builtin_convertvector(placed ? fx : zero, vi);
      const vi jc = __builtin_convertvector(placed ? fy : zero, vi);
      const vf tx = fx - __builtin_convertvector(ic, vf);
      const vf ty = fy - __builtin_convertvector(jc, vf);
      const vi ii = ic + i_shift, jj = jc + j_shift;
      const vi inside = placed & (ii >= one) & (ii < ni) & (jj >= one) & (jj < nj);
      vf z00v, z10v, z01v, z11v;
#if defined(WIDE_GLIDE_LANES)
      if constexpr (W == 8) {
        const vi k = inside ? (ii - 1) + (jj - 1) * static_cast<int>(north) : no;
        float corners[4][8];
        gather_corners_8(ground.z, reinterpret_cast<const int*>(&k), static_cast<int>(north), corners);
        __builtin_memcpy(&z00v, corners[0], sizeof z00v);
        __builtin_memcpy(&z10v, corners[1], sizeof z10v);
        __builtin_memcpy(&z01v, corners[2], sizeof z01v);
        __builtin_memcpy(&z11v, corners[3], sizeof z11v);
      } else
#endif
        for (int e = 0; e < W; ++e) {
          const std::size_t k =
              inside[e] ? static_cast<std::size_t>(ii[e] - 1) + static_cast<std::size_t>(jj[e] - 1) * north : 0;
          const float* corner = ground.z + k;
          z00v[e] = corner[0], z10v[e] = corner[1], z01v[e] = corner[north], z11v[e] = corner[north + 1];
        }
      const vf z_s = z00v + tx * (z10v - z00v);
      const vf z_n = z01v + tx * (z11v - z01v);
      g[q] = inside ? z_s + ty * (z_n - z_s) : outside_v;
      const vi ends = (z[q] <= g[q] + cv) | (g[q] <= off_terrain) | ((r[q] < arrived) & (r[q] > -arrived));
      unsigned bits = 0;
      for (int e = 0; e < W; ++e) bits |= static_cast<unsigned>(ends[e] & 1) << e;
      ended[q] = airspace ? ~0u : bits;
      events |= ended[q] != 0;
    }
    if (!events) continue;
    for (int l = 0; l < lanes; ++l) {
      const int q = l / W, e = l % W;
      if (!busy[l] || !(ended[q] >> e & 1u)) continue;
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

int glide_rows_4(reach_run& run, int j1, int j2, int imin, int imax, int ngri, std::atomic<bool>& stop) {
  return glide_rows<4>(run, j1, j2, imin, imax, ngri, stop);
}

#if defined(WIDE_GLIDE_LANES)
// Eight lanes a register where the processor has AVX2 (asked at run time;
// the build itself assumes no more than the baseline).
[[gnu::target("avx2")]] int glide_rows_8(reach_run& run, int j1, int j2, int imin, int imax, int ngri,
                                           std::atomic<bool>& stop) {
  return glide_rows<8>(run, j1, j2, imin, imax, ngri, stop);
}
bool wide_lanes = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#else
bool wide_lanes = false;
#endif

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

bool wide_glide_lanes(bool on) {
#if defined(WIDE_GLIDE_LANES)
  wide_lanes = on && __builtin_cpu_supports("avx2");
#else
  (void)on;
#endif
  return wide_lanes;
}

int direct_glides_in_rows(reach_run& run, int j1, int j2, int imin, int imax, int ngri, std::atomic<bool>& stop) {
#if defined(WIDE_GLIDE_LANES)
  // The gathers index the heights with 32-bit offsets.
  if (wide_lanes && altitude::zp.z.size() < (std::size_t{1} << 30))
    return glide_rows_8(run, j1, j2, imin, imax, ngri, stop);
#endif
  return glide_rows_4(run, j1, j2, imin, imax, ngri, stop);
}
