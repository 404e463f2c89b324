/*
 * Builds route and profile views from the published reach grid. get_reach_prof follows predecessor
 * links back from a target cell to the start and reverses them. It then drops each interior point
 * that a straight glide from the point before to the point after passes, and re-glides the later
 * altitudes after each drop. man_gnd_prof turns a route into per-vertex distance and altitude plus
 * evenly spaced ground and airspace samples from gnd_prf. Both stop early when cancel polling is
 * on and a cancel is raised.
 */
#include "reach/route_profile.h"

#include "airspace/airspace_records.h"
#include "reach/airspace_proximity.h"
#include "settings/settings_records.h"
#include "state/reach_display.h"
#include "support/log.h"
#include "terrain/ground_height.h"
#include "terrain/reach_guard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct trace_point {
  float x, y, z; // landscape m, m MSL
};

bool cancelled(const profile_settings& ps) { return ps.poll_cancel && reach_cancel_requested(); }

// Window cell of grid cell (i, j) and its altitude: height above ground plus the ground.
float cell_altitude(const route_grid& rg, int i, int j) {
  const int ii = i + rg.r.irch_1 - 1, jj = j + rg.r.jrch_1 - 1;
  reach_grid g = rg.g;
  const float ground = ii >= 1 && ii <= trn001.ni_00 && jj >= 1 && jj <= trn001.nj_00 ? altitude::zp(ii, jj) : 0.0f;
  // After the results step the grid holds heights above ground, so the ground is added back;
  // outside the terrain the ground counts as 0.
  return g.z(i, j) + ground;
}

// Moves an unreached cell to the first reached corner of its lattice square.
void nearest_reached_corner(const route_grid& rg, int& i, int& j) {
  reach_grid g = rg.g;
  if (g.state(i, j) > 0) return;
  const int s = std::max(rg.ngri_cur, 1);
  const int ilo = (i - 1) / s * s + 1, jlo = (j - 1) / s * s + 1;
  // Corners beyond the grid collapse onto the low edge. With no corner reached, the cell is left
  // as it was, and the caller then rejects its negative value.
  const int ihi = ilo + s > g.n1 ? ilo : ilo + s, jhi = jlo + s > g.n2 ? jlo : jlo + s;
  const int corner[4][2] = {{ilo, jlo}, {ihi, jlo}, {ihi, jhi}, {ilo, jhi}};
  for (const auto& c : corner)
    if (g.state(c[0], c[1]) > 0) {
      i = c[0], j = c[1];
      return;
    }
}

// Back from the target cell along the predecessors; false when the trace
// does not fit (a long one, or a loop) or a link leaves the grid.
bool trace_back(const route_grid& rg, int i, int j, std::vector<trace_point>& tr) {
  reach_grid g = rg.g;
  const float xw = trn001.x_scn_mx;
  for (;;) {
    // One slot is kept for the start point added after the trace; a predecessor loop also ends
    // here, since the trace only grows.
    if (static_cast<int>(tr.size()) >= route_trace_capacity - 1) {
      log_message_f("Route to the target not traced: more than " + std::to_string(route_trace_capacity) + " points");
      return false;
    }
    tr.push_back({xw - g.x(i, j), g.y(i, j), cell_altitude(rg, i, j)});
    const int k = g.pred(i, j);
    if (k <= 0) return true;
    const int jp = (k - 1) / g.n1 + 1, ip = k - (jp - 1) * g.n1;
    // Decoding always puts ip in 1..n1, so only jp can fall outside the grid.
    if (jp < 1 || jp > g.n2) {
      log_message_f("Route to the target not traced: a link leaves the reach grid");
      return false;
    }
    i = ip, j = jp;
  }
}

void glide_altitudes_from(std::vector<trace_point>& v, std::size_t k, const glide_settings& gs) {
  // Each point from k on is glided again from the point before it, so a drop changes every later
  // altitude.
  for (std::size_t m = std::max<std::size_t>(k, 1); m < v.size(); ++m) {
    const float dx = v[m].x - v[m - 1].x, dy = v[m].y - v[m - 1].y, d = std::hypot(dx, dy);
    const float sink = d > 0.0f ? route_sink_per_m(dx / d, dy / d, gs) : gs.wind.fcalc_inv;
    v[m].z = v[m - 1].z - d * sink;
  }
}

} // namespace

route_grid published_route_grid() {
  route_grid rg;
  rg.g = {RcDim1_00, RcDim2_00, ppp_rch.data(), n_rch.data(), reachable_mod::l_connect.data()};
  const std::size_t cells = static_cast<std::size_t>(std::max(RcDim1_00, 0)) * static_cast<std::size_t>(std::max(RcDim2_00, 0));
  // Buffers smaller than RcDim1_00 x RcDim2_00 give an empty grid, and every target then fails the
  // bounds check.
  if (ppp_rch.size() < 3 * cells || n_rch.size() < cells || reachable_mod::l_connect.size() < cells) rg.g.n1 = rg.g.n2 = 0;
  rg.r = rch001;
  rg.ngri_cur = quenth00.ngri_cur;
  return rg;
}

profile_settings current_profile_settings() { return {current_glide_settings(), false}; }

float route_sink_per_m(float dxu, float dyu, const glide_settings& gs) {
  if (!gs.qwind) return gs.wind.fcalc_inv;
  const glide_over_wind w = fmod_f(dxu, dyu, gs.wind);
  return w.fcalc_inv * w.factor;
}

void get_reach_prof(float xx0, float yy0, float zz0, float xx9, float yy9, const route_grid& rg,
                    const profile_settings& ps, int& nman, route_points& ppman, int max_vertices) {
  const float xw = trn001.x_scn_mx;
  int i0, j0;
  if (!rechxy(xw - xx0, yy0, i0, j0)) {
    nman = route_outside;
    return;
  }
  nman = route_none;
  int i9, j9;
  rechxy(xw - xx9, yy9, i9, j9);
  int i = i9 - rg.r.irch_1 + 1, j = j9 - rg.r.jrch_1 + 1;
  if (i9 == cell_outside || i < 1 || i > rg.g.n1 || j < 1 || j > rg.g.n2) return;
  nearest_reached_corner(rg, i, j);
  reach_grid g = rg.g;
  if (g.z(i, j) < 0.0f) return;
  std::vector<trace_point> tr;
  tr.reserve(64);
  // The target goes in at its exact position with the snapped cell's altitude; trace_back then
  // adds that cell's centre again.
  tr.push_back({xw - xx9, yy9, cell_altitude(rg, i, j)});
  if (!trace_back(rg, i, j, tr)) return;
  tr.push_back({xw - xx0, yy0, zz0});
  std::reverse(tr.begin(), tr.end());
  const height_window& zp = altitude::zp;
  for (std::size_t k = 1; k + 1 < tr.size();) {
    if (cancelled(ps)) return;
    float x = tr[k - 1].x, y = tr[k - 1].y, z = tr[k - 1].z, zg, dhg;
    // When the glide passes, point k is dropped and k stays, so the next point is tested against
    // the same predecessor; when it fails, the point is kept.
    if (ligne_droite(false, true, x, y, z, tr[k + 1].x, tr[k + 1].y, zp, zg, dhg, ps.glide)) {
      tr.erase(tr.begin() + static_cast<std::ptrdiff_t>(k));
      glide_altitudes_from(tr, k, ps.glide);
    } else {
      ++k;
    }
  }
  // Too many vertices leave nman at route_none rather than producing a shortened route.
  if (static_cast<int>(tr.size()) > std::min(max_vertices, route_capacity)) {
    log_message_f("Route to the target not kept: " + std::to_string(tr.size()) + " vertices, room for " +
                  std::to_string(std::min(max_vertices, route_capacity)));
    return;
  }
  for (std::size_t k = 0; k < tr.size(); ++k) ppman[k] = {xw - tr[k].x, tr[k].y, tr[k].z};
  nman = static_cast<int>(tr.size());
}

void man_gnd_prof(bool nrch, int nm, const route_points& ppman, profile_vertices& ppdeg, profile_samples& ppgnd,
                  int& ng, const profile_settings& ps) {
  ng = 0;
  if (nm <= 0) return;
  nm = std::min(nm, route_capacity);
  const float xw = trn001.x_scn_mx;
  ppdeg[0][0] = 0.0f, ppdeg[0][1] = ppman[0][2];
  float dist = 0.0f;
  bool room = true;
  for (int k = 1; k < nm; ++k) {
    if (cancelled(ps)) return;
    const float x1 = xw - ppman[k - 1][0], y1 = ppman[k - 1][1];
    const float dx = (xw - ppman[k][0]) - x1, dy = ppman[k][1] - y1, dd = std::hypot(dx, dy);
    ppdeg[k][0] = dist + dd;
    if (nrch) {
      ppdeg[k][1] = ppman[k][2];
    } else {
      const float sink = dd > 0.0f ? route_sink_per_m(dx / dd, dy / dd, ps.glide) : ps.glide.wind.fcalc_inv;
      // Without nrch, the altitudes are glided anew from the first vertex instead of taken from
      // the route.
      ppdeg[k][1] = ppdeg[k - 1][1] - dd * sink;
    }
    float dgd = dist;
    // After the first overflow, sampling stops for good but the vertices still fill, and the cut
    // is logged once.
    if (room && !gnd_prf(x1, y1, dx, dy, dd, trn001.dxy, dgd, ng, ppgnd, ps.glide.qnav)) {
      room = false;
      log_message_f("Ground profile cut at " + std::to_string(profile_capacity) + " samples");
    }
    dist += dd;
  }
}

bool gnd_prf(float x1, float y1, float dx, float dy, float dd, float dxy9, float& dgd_c, int& ng,
             profile_samples& ppgnd, bool qnav) {
  constexpr float max_steps = 1.0e7f; // a segment this long (or not a number) is not sampled
  if (!(dxy9 > 0.0f) || !(dd >= 0.0f) || dd / dxy9 >= max_steps) return true;
  // n steps give n + 1 samples including both ends: dd = 250 and dxy9 = 100 give n = 3, with
  // samples at 0, 83.3, 166.7 and 250 m. Each segment's first sample repeats the previous
  // segment's end.
  const int n = static_cast<int>(dd / dxy9) + 1;
  std::printf("gnd_prf %g %d\n", dd, n);
  const float sx = dx / static_cast<float>(n), sy = dy / static_cast<float>(n), sd = dd / static_cast<float>(n);
  const bool layers = qnav && as0001.nb_zon > 0;
  float x = x1, y = y1;
  for (int p = 0; p <= n; ++p) {
    if (p == n) x = x1 + dx, y = y1 + dy; // the end point itself
    int ii, jj;
    float tx, ty;
    // Points off the terrain add no sample, but the distance still advances.
    if (rechxy_i(x, y, ii, jj, tx, ty)) {
      if (ng >= profile_capacity) return false;
      float* s = ppgnd[ng];
      s[0] = dgd_c;
      s[1] = z_ground_i(ii, jj, tx, ty, altitude::zp);
      std::array<float, 4> zlim;
      zlim.fill(no_airspace_layer);
      if (layers) as_v_lim(x, y, zlim);
      std::copy(zlim.begin(), zlim.end(), s + 2);
      swap_zones(ng, ppgnd);
      ++ng;
    }
    if (p < n) x += sx, y += sy, dgd_c += sd;
  }
  return true;
}

void swap_zones(int n, profile_samples& ppgnd) {
  if (n <= 0 || n >= profile_capacity) return;
  float* s = ppgnd[n];
  const float* p = ppgnd[n - 1];
  // Only a sample with all four limits set is reordered. When its pairs match the previous
  // sample's in crossed order, within layer_swap_tolerance, they are swapped so that each layer
  // keeps its slot.
  if (!(s[2] >= 0.0f && s[3] >= 0.0f && s[4] >= 0.0f && s[5] >= 0.0f)) return;
  auto close = [](float a, float b) { return std::fabs(a - b) <= layer_swap_tolerance; };
  const bool prev_lower_is_upper = close(p[2], s[4]) && close(p[3], s[5]);
  const bool prev_upper_is_lower = close(p[4], s[2]) && close(p[5], s[3]);
  if (prev_lower_is_upper || prev_upper_is_lower) std::swap(s[2], s[4]), std::swap(s[3], s[5]);
}
