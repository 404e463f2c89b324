/*
 * Answers where the airspace stands around one point, using the same global zone tables. near_as
 * classifies every eligible zone for a fix, sets its marks and flags, and keeps the nearest
 * distances. in_as_2d marks the zones under the cursor. as_v_lim and get_alt_lim build altitude
 * bands from zones_at, which lists the zones holding a point with their limits resolved against
 * the ground there. The shared helpers clamp zone counts, test boxes and outlines, and read the
 * ground only inside the terrain window.
 */
#include "reach/airspace_proximity.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "airspace/derogation.h"
#include "reach/airspace_containment.h"
#include "state/airspace_store.h"
#include "support/elapsed.h"
#include "support/geometry.h"
#include "support/log.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

// Atomic so the once-only overflow log holds when zones_at runs on several threads.
std::atomic<bool> overflow_logged{false};

float limit_at(float lim, float zg) { return lim < 0.0f ? zg - lim : lim; }

// The smallest of the declared count, the table size and mxzon + 1 bounds every loop here.
int zone_count() {
  return std::min({as0001.nb_zon, static_cast<int>(airspace_mod.as_nb.size()), mxzon + 1});
}

bool class_shown(int iz) {
  const int c = airspace_mod.as_nb[iz][0];
  return c >= 0 && c < n_airspace_classes && as0001.qseltyp[c];
}

// margin widens the box so that zones within search distance pass the prefilter.
bool in_box(int iz, float xx, float yy, float margin) {
  const auto& l = as0001.as_lim[iz];
  return l[lim_xmin] - margin <= xx && xx <= l[lim_xmax] + margin && l[lim_ymin] - margin <= yy &&
         yy <= l[lim_ymax] + margin;
}

const float* outline(int iz) { return airspace_mod.as_pp.data() + 2 * static_cast<std::size_t>(airspace_mod.as_nb[iz][1]); }

bool in_outline(int iz, float xx, float yy) {
  const float p[2] = {xx, yy};
  return wn_poly(p, outline(iz), airspace_mod.as_nb[iz][2]) != 0;
}

// Ground height at landscape (xx, yy); false outside the terrain window.
bool ground_at(float xx, float yy, float& zg) {
  int ii, jj;
  float tx, ty;
  if (!rechxy_i(xx, yy, ii, jj, tx, ty)) return false;
  zg = z_ground_i(ii, jj, tx, ty, altitude::zp);
  return true;
}

// A zone holding the point, with its limits at the point (m MSL).
struct zone_at {
  int iz = 0;
  float lo = 0.0f, hi = 0.0f;
  bool derog = false, active = true;
};

// The zones of a shown class whose box and outline hold the point, the
// first max_zones_at_point of them.
int zones_at(float xx, float yy, float zg, zone_at (&list)[max_zones_at_point]) {
  // Zones are listed whether active or not, in index order.
  int n = 0;
  const int nz = zone_count();
  for (int iz = 0; iz < nz; ++iz) {
    if (!class_shown(iz) || !in_box(iz, xx, yy, 0.0f) || !in_outline(iz, xx, yy)) continue;
    // Further zones are dropped once the list is full; exchange lets only the first overflow since
    // the last rearm write the log.
    if (n == max_zones_at_point) {
      if (!overflow_logged.exchange(true))
        log_message_f("More than " + std::to_string(max_zones_at_point) +
                      " airspace zones at one point: the first ones are kept");
      break;
    }
    const auto& l = as0001.as_lim[iz];
    list[n++] = {iz, limit_at(l[lim_floor], zg), limit_at(l[lim_ceiling], zg), airspace_mod.as_is_derog[iz] != 0, true};
  }
  return n;
}

// An altitude interval whose negative sentinel ends mean "none". It exists once either end is
// non-negative.
struct band {
  float lo = no_airspace_layer, hi = no_airspace_layer;
  bool exists() const { return lo >= 0.0f || hi >= 0.0f; }
  bool overlaps(float a, float b) const { return a <= hi && lo <= b; }
  void widen(float a, float b) { lo = std::min(lo, a), hi = std::max(hi, b); }
};

} // namespace

void rearm_zone_overflow_log() { overflow_logged.store(false); }

int near_as(float xx, float yy, float zz, float& hdist, float& vdist) {
  const float t0 = elapsed_time();
  float zg_glider;
  // Returns before touching the marks, the flags or the distances.
  if (!ground_at(xx, yy, zg_glider)) return 0;
  hdist = no_near_hdist;
  vdist = no_near_vdist;
  trig_as(-1, as_trig_none);
  std::fill(airspace_mod.as_near.begin(), airspace_mod.as_near.end(), 0);
  std::fill(airspace_mod.as_in.begin(), airspace_mod.as_in.end(), 0);
  const as0002_t& s = as0002;
  // The search radii are the near distances scaled by as_near_fact. With the info box shown and a
  // list distance above 1, that distance replaces h and v becomes 10000.
  float h = s.as_hor_near * s.as_near_fact, v = s.as_ver_near * s.as_near_fact;
  if (as0003.qfplinfobox && s.as_near_lis_dist > 1.0f) h = s.as_near_lis_dist, v = 10000.0f;
  int n_in = 0, n_near = 0;
  const int nz = std::min({zone_count(), static_cast<int>(airspace_mod.as_act.size()),
                           static_cast<int>(airspace_mod.as_in.size()), static_cast<int>(airspace_mod.as_near.size())});
  for (int iz = 0; iz < nz; ++iz) {
    // Derogation zones never get a near or inside mark here.
    if (!class_shown(iz) || !airspace_mod.as_act[iz] || airspace_mod.as_is_derog[iz]) continue;
    if (!in_box(iz, xx, yy, h)) continue;
    const auto& l = as0001.as_lim[iz];
    // The vertical prefilter works only on absolute limits; above-ground limits are resolved
    // below.
    if (l[lim_floor] >= 0.0f && l[lim_floor] - zz > v) continue;
    if (l[lim_ceiling] >= 0.0f && zz - l[lim_ceiling] > v) continue;
    const bool in_h = in_outline(iz, xx, yy);
    float d_xy = 0.0f, zg = zg_glider;
    if (!in_h) {
      const float p[2] = {xx, yy};
      float xn, yn;
      // Above-ground limits of a zone the glider is outside of are placed over the ground at the
      // nearest outline point.
      d_xy = dist_poly(p, outline(iz), airspace_mod.as_nb[iz][2], xn, yn);
      // The nearest outline point off the terrain: its limits above ground
      // cannot be placed; this zone is left out, the others are still looked at.
      if (!ground_at(xn, yn, zg)) continue;
    }
    const float floor_z = limit_at(l[lim_floor], zg), ceiling_z = limit_at(l[lim_ceiling], zg);
    float dz = 0.0f;
    bool in_v = true;
    // Example: floor 1500, zz 1200 gives dz 300 and in_v false.
    if (floor_z - zz > 0.0f) dz = floor_z - zz, in_v = false;
    else if (zz - ceiling_z > 0.0f) dz = zz - ceiling_z, in_v = false;
    if (in_h && in_v) {
      hdist = vdist = 0.0f;
      int k_typ;
      // Inside the zone counts only when the point lies outside derogation or the full check still
      // finds a restriction; otherwise a derogation lifts it and the zone is only near.
      if (notinderog(xx, yy) || !check_as_wn(xx, yy, zz, false, true, false, 0.0f, k_typ)) {
        ++n_in;
        trig_as(iz, as_trig_inside);
        airspace_mod.as_in[iz] = 1;
      } else {
        ++n_near;
        trig_as(iz, as_trig_near);
        airspace_mod.as_near[iz] = 1;
      }
      continue;
    }
    // near_* compare against the unscaled near distances, chk_* against the search radii. Example:
    // as_hor_near 1000 and factor 2 give h 2000; then d_xy 1500 with in_v set is listed (near_2)
    // but not near.
    const bool near_h = d_xy <= s.as_hor_near, near_v = dz <= s.as_ver_near;
    const bool chk_h = !in_h && d_xy <= h, chk_v = !in_v && dz <= v;
    if (chk_h) hdist = std::min(hdist, d_xy);
    if (chk_v) vdist = std::min(vdist, dz);
    const bool v_ok = in_v || near_v, h_ok = in_h || near_h;
    if (v_ok && h_ok) {
      ++n_near;
      trig_as(iz, as_trig_near);
      airspace_mod.as_near[iz] = 1;
    } else if ((v_ok && chk_h) || (chk_v && h_ok)) {
      trig_as(iz, as_trig_near_2);
    }
  }
  // The elapsed time is printed on every call.
  std::printf("near_AS %g\n", elapsed_time() - t0);
  return n_in + n_near;
}

void in_as_2d(float xx, float yy) {
  // The map X is mirrored into landscape X through x_scn_mx.
  const float x = trn001.x_scn_mx - xx;
  const int nz = zone_count();
  for (int iz = 0; iz < nz; ++iz)
    if (in_box(iz, x, yy, 0.0f) && in_outline(iz, x, yy)) trig_as(iz, as_trig_mark);
}

// Builds up to two disjoint layers from the non-derogation zones in list order, plus one union
// band of the derogation zones. That band is then cut out of the lower layer only.
void as_v_lim(float xx, float yy, std::array<float, 4>& zlim) {
  zlim.fill(no_airspace_layer);
  float zg;
  if (!ground_at(xx, yy, zg)) return;
  zone_at list[max_zones_at_point];
  const int n = zones_at(xx, yy, zg, list);
  band l1, l2, d;
  for (int k = 0; k < n; ++k) {
    const float lo = list[k].lo, hi = list[k].hi;
    if (list[k].derog) {
      if (d.exists()) d.widen(lo, hi);
      else d = {lo, hi};
    } else if (!l1.exists()) {
      l1 = {lo, hi};
    } else if (!l2.exists()) {
      // The second zone becomes l2 only when it is disjoint from l1; otherwise it widens l1.
      if (l1.hi < lo || hi < l1.lo) l2 = {lo, hi};
      else l1.widen(lo, hi);
    } else {
      if (l1.overlaps(lo, hi)) l1.widen(lo, hi);
      if (l2.overlaps(lo, hi)) l2.widen(lo, hi);
      // Widening can make the two layers touch; they are then merged into l1.
      if (l1.overlaps(l2.lo, l2.hi)) l1.widen(l2.lo, l2.hi), l2 = {};
    }
  }
  // Without a derogation band with both ends set, the layers are returned as built.
  if (!(d.lo >= 0.0f && d.hi >= 0.0f)) {
    zlim = {l1.lo, l1.hi, l2.lo, l2.hi};
    return;
  }
  if (!l1.exists()) return; // a derogation zone alone restricts nothing
  const float a = d.lo, b = d.hi;
  constexpr float u = upper_layer_dropped;
  // Example: l1 1000..3000 with band 1500..2000 gives {1000, 1500, 2000, 3000}; band 500..1500
  // gives {1500, 3000, u, u}.
  if (a >= l1.hi || b <= l1.lo) zlim = {l1.lo, l1.hi, u, u};
  else if (l1.lo < a && b < l1.hi) zlim = {l1.lo, a, b, l1.hi};
  else if (l1.lo < a) zlim = {l1.lo, a, u, u};       // the band covers the top
  else if (b < l1.hi) zlim = {b, l1.hi, u, u};       // the band covers the bottom
  else zlim.fill(no_airspace_layer);                 // the band covers the whole layer: no restriction
}

void get_alt_lim(float xx0, float yy0, float zz0, float& zmi, float& zma) {
  const float xx = trn001.x_scn_mx - xx0;
  float zg;
  if (!ground_at(xx, yy0, zg)) {
    zmi = zma = no_airspace_layer;
    return;
  }
  // With no zone, the band runs from the ground to no_airspace_ceiling.
  zmi = zg, zma = no_airspace_ceiling;
  if (zone_count() <= 0) return;
  zone_at list[max_zones_at_point];
  const int n = zones_at(xx, yy0, zg, list);
  for (int k = 0; k < n; ++k) {
    // Each derogation zone stops restricting and trims the non-derogation zones it overlaps.
    // Example: zone 1000..3000 and derogation 500..1500 leave 1500..3000. A derogation strictly
    // inside a zone changes nothing.
    if (!list[k].derog) continue;
    const float a = list[k].lo, b = list[k].hi;
    list[k].active = false;
    for (int m = 0; m < n; ++m) {
      zone_at& z = list[m];
      if (m == k || z.derog || !(z.lo < b && a < z.hi)) continue;
      if (a <= z.lo && z.hi <= b) z.active = false, z.lo = z.hi = -1.0f;
      else if (a <= z.lo) z.lo = b;
      else if (z.hi <= b) z.hi = a;
    }
  }
  for (int k = 0; k < n; ++k)
    std::printf("get_alt_lim zone %d %g %g derog %d active %d\n", list[k].iz, list[k].lo, list[k].hi,
                list[k].derog ? 1 : 0, list[k].active ? 1 : 0);
  for (int k = 0; k < n; ++k) {
    const zone_at& z = list[k];
    if (!z.active) continue;
    // Inside an active zone, the free band collapses to the glider's altitude.
    if (z.lo <= zz0 && zz0 <= z.hi) {
      zmi = zma = zz0;
      std::printf("get_alt_lim inside %d\n", z.iz);
      break;
    }
    // Otherwise the band narrows to the highest top below the glider and the lowest bottom above
    // it.
    if (z.hi <= zz0) zmi = std::max(zmi, z.hi);
    if (zz0 <= z.lo) zma = std::min(zma, z.lo);
  }
  std::printf("get_alt_lim %g %g %g\n", zz0, zmi, zma);
}
