/*
 * Tests whether a point is free of restricting airspace, in two ways over the global zone tables.
 * check_as_wn scans every zone with the winding-number test and, on the analysis path, triggers
 * the zones that hold the point. check_as_gr scans only the per-run shortlist and decides inside
 * or outside from each zone's cell grid. Both use the same inclusive box test and limit_at. On the
 * full path, any containing derogation zone makes the point free; with qfast, both return false at
 * the first containing non-derogation zone.
 */
#include "reach/airspace_containment.h"

#include "airspace/airspace_grid.h"
#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "state/airspace_store.h"
#include "support/geometry.h"
#include "support/program_state.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <cstdio>

namespace {

// Negative, so the `zg < 0.0f` test reads the ground the first time a zone with an above-ground
// ceiling needs it.
constexpr float ground_not_read = -1000.0f;

bool in_box(const std::array<float, lim_rows + 1>& lim, float xx, float yy) {
  return lim[lim_xmin] <= xx && xx <= lim[lim_xmax] && lim[lim_ymin] <= yy && yy <= lim[lim_ymax];
}

// A negative limit -h is h metres above the ground zg.
float limit_at(float lim, float zg) { return lim < 0.0f ? zg - lim : lim; }

// Collects containing zones up to max_containing_zones. derog is set before the cap check, so a
// derogation zone past the cap still frees the point.
struct zone_list {
  int zones[max_containing_zones];
  int count = 0;
  bool derog = false;
  void add(int iz) {
    if (airspace_mod.as_is_derog[iz]) derog = true;
    if (count < max_containing_zones) zones[count++] = iz;
  }
};

} // namespace

bool check_as_wn(float xx, float yy, float zz, bool qfast, bool qnav, bool qtim, float dt_chk, int& k_typ) {
  k_typ = k_typ_none;
  int ii, jj;
  float tx, ty;
  // The ground is read only inside the terrain window; outside it zg stays 0 and only zones with
  // absolute limits get past the check below.
  const bool in_window = rechxy_i(xx, yy, ii, jj, tx, ty) == 1;
  const float zg = in_window ? z_ground_i(ii, jj, tx, ty, altitude::zp) : 0.0f;
  // Clamping to the vector size keeps as_nb from being indexed past its end when nb_zon is larger.
  const int nz = std::min(as0001.nb_zon, static_cast<int>(airspace_mod.as_nb.size()));
  zone_list list;
  for (int iz = 0; iz < nz; ++iz) {
    const auto& nb = airspace_mod.as_nb[iz];
    if (nb[0] < 0 || nb[0] >= n_airspace_classes || !as0001.qseltyp[nb[0]] || !airspace_mod.as_act[iz]) continue;
    const auto& lim = as0001.as_lim[iz];
    if (!in_box(lim, xx, yy)) continue;
    // Outside the terrain a limit above ground cannot be placed: skip the zone.
    if (!in_window && (lim[lim_floor] < 0.0f || lim[lim_ceiling] < 0.0f)) continue;
    // Both limits are inclusive. Example: floor -300 over ground 500 gives 800 m, so zz 800 is
    // inside.
    if (zz < limit_at(lim[lim_floor], zg) || zz > limit_at(lim[lim_ceiling], zg)) continue;
    const float p[2] = {xx, yy};
    // The outline starts at point nb[1] of as_pp, stored as x,y pairs (hence the factor 2), and
    // has nb[2] points.
    if (wn_poly(p, airspace_mod.as_pp.data() + 2 * static_cast<std::size_t>(nb[1]), nb[2]) == 0) continue;
    if (qfast) {
      if (airspace_mod.as_is_derog[iz]) continue;
      return false;
    }
    list.add(iz);
  }
  if (quendbg00.qdbg_l_0) std::printf("check_as_wn %d %d\n", list.count == 0 ? 1 : 0, list.count);
  // Nothing is triggered and k_typ stays k_typ_none when the point is free.
  if (list.derog || list.count == 0) return true;
  for (int n = 0; n < list.count; ++n) {
    const int iz = list.zones[n];
    // One zone leaves k_typ at its index; three zones leave it at -3.
    k_typ = n == 0 ? iz : -(n + 1);
    if (quendbg00.qdbg_l_0) std::printf("trig_as %d %d %d\n", iz, airspace_mod.as_nb[iz][0], k_typ);
    // Triggering and time accounting write shared state, so they happen only when qnav is false.
    if (!qnav) {
      trig_as(iz, as_trig_inside);
      if (qtim) airspace_mod.as_dt[iz] += dt_chk;
    }
  }
  return false;
}

bool check_as_gr(float xx, float yy, float zz, bool qfast, int& k_typ, const rch003_t& shortlist,
                 const std::uint8_t* as_in) {
  k_typ = k_typ_none;
  // An empty shortlist means no zone can restrict the glide.
  if (shortlist.as_nb_shortlist <= 0) return true;
  const int nz = std::min(as0001.nb_zon, static_cast<int>(airspace_mod.as_gr_dim.size()));
  float zg = ground_not_read;
  bool free = true, derog = false;
  for (int n = 1; n <= shortlist.as_nb_shortlist; ++n) {
    const int iz = shortlist.as_shortlist[n];
    // The shortlist is 1-based. Zones the glider is already in (as_in) are ignored so that leaving
    // them is not blocked.
    if (iz < 0 || iz >= nz || (as_in && as_in[iz])) continue;
    const auto& lim = as0001.as_lim[iz];
    if (!in_box(lim, xx, yy)) continue;
    const bool agl_floor = lim[lim_floor] < 0.0f, agl_ceiling = lim[lim_ceiling] < 0.0f;
    if (agl_floor || (agl_ceiling && zg < 0.0f)) {
      int ii, jj;
      float tx, ty;
      // Off the terrain, an above-ground limit cannot be placed, so the verdict from the zones
      // seen so far is returned and the rest are not tested.
      if (!rechxy_i(xx, yy, ii, jj, tx, ty)) return derog || free;
      zg = z_ground_i(ii, jj, tx, ty, altitude::zp);
    }
    if (zz < limit_at(lim[lim_floor], zg)) continue;
    if (zz > limit_at(lim[lim_ceiling], zg)) continue;
    const auto& dim = airspace_mod.as_gr_dim[iz];
    // The offset from the box corner, scaled by lim[8] and lim[10], gives a 1-based cell column
    // and row, clamped into the grid's dim[1] by dim[2] cells. dim[0] is the zone's base in as_gr.
    const int ic = std::clamp(static_cast<int>(lim[8] * (xx - lim[lim_xmin])) + 1, 1, dim[1]);
    const int jc = std::clamp(static_cast<int>(lim[10] * (yy - lim[lim_ymin])) + 1, 1, dim[2]);
    const auto& cell = airspace_mod.as_gr[static_cast<std::size_t>(dim[0]) + static_cast<std::size_t>(jc - 1) * dim[1] + ic];
    bool inside;
    const int corner = cell.corner(), edge = cell.edge();
    // as_cell_outside marks a cell wholly outside and a negative corner one wholly inside; other
    // cells need a finer test.
    if (corner == as_cell_outside) {
      inside = false;
    } else if (corner < 0) {
      inside = true;
    } else if (edge == as_cell_no_edge) {
      // No edge was recorded for this crossed cell: ask the outline itself.
      const float p[2] = {xx, yy};
      const auto& nb = airspace_mod.as_nb[iz];
      inside = wn_poly(p, airspace_mod.as_pp.data() + 2 * static_cast<std::size_t>(nb[1]), nb[2]) != 0;
    } else {
      // A corner value of 1 to 4 picks a cell corner; for example, 3 is the corner one column and
      // one row past the cell's origin. The point is inside when the segment from that corner to
      // the point does not cross the recorded edge.
      static constexpr int col[5] = {0, 0, 1, 1, 0}, row[5] = {0, 0, 0, 1, 1};
      const float cx = lim[lim_xmin] + static_cast<float>(ic - 1 + col[corner]) * lim[7];
      const float cy = lim[lim_ymin] + static_cast<float>(jc - 1 + row[corner]) * lim[9];
      const float* e = airspace_mod.as_pp.data() + 2 * static_cast<std::size_t>(edge);
      inside = !seg_intersect(cx, cy, xx, yy, e[0], e[1], e[2], e[3]);
    }
    if (!inside) continue;
    // A derogation zone only frees the point; the loop goes on so that later zones are still seen.
    if (airspace_mod.as_is_derog[iz]) {
      derog = true;
      continue;
    }
    if (qfast) return false;
    free = false;
  }
  return derog || free;
}
