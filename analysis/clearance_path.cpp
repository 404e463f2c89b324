/*
 * Builds clearance paths vertex by vertex in a path_buffer and estimates missing height.
 * height_lost gives the glide loss over one leg, applying the wind factor when the wind is on.
 * store_pos appends a vertex after dropping trailing vertices that a straight glide can bypass.
 * crest_walk drives ligne_crb_crete: it alternates slope escapes, straight attempts at the zone
 * and steps along the crest until the zone is near, the path closes or the passes run out.
 * reglide_path then recomputes every altitude from the first vertex, and get_miss_hei bisects the
 * start altitude.
 */
#include "analysis/clearance_path.h"

#include "reach/slope_escape.h"
#include "reach/wind_factor.h"
#include "support/program_state.h"
#include "terrain/ground_height.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int contour_samples = 5;      // samples -5..5 along the contour
constexpr float sample_spacing = 90.0f; // m, one cell
constexpr float crest_step = 270.0f;    // m, three cells along the crest
constexpr float straight_step = 90.0f;  // m toward the zone on flat ground
constexpr float far_stop = 1000.0f;     // m: a glide stopped this far on is taken as progress
constexpr float miss_tolerance = 10.0f; // m
constexpr float miss_band = 1.1f;       // arrival within 1.1 x the safety height is close enough
constexpr int miss_passes = 21;

float distance(float x0, float y0, float x1, float y1) { return std::hypot(x1 - x0, y1 - y0); }

} // namespace

float height_lost(float d, float ux, float uy, const glide_settings& gs) {
  // With the wind on, the direction sets both the glide ratio and the factor; a zero distance
  // never calls fmod_f and uses the calm-air ratio.
  if (gs.qwind && d > 0.0f) {
    const glide_over_wind w = fmod_f(ux, uy, gs.wind);
    return d * w.fcalc_inv * w.factor;
  }
  return d * gs.wind.fcalc_inv;
}

float height_lost_between(float x0, float y0, float x1, float y1, const glide_settings& gs) {
  const float d = distance(x0, y0, x1, y1);
  // The negated test also catches NaN, giving no loss instead of dividing by a zero distance.
  if (!(d > 0.0f)) return 0.0f;
  return height_lost(d, (x1 - x0) / d, (y1 - y0) / d, gs);
}

store_result store_pos(int& nndd, path_buffer& ppp, float xx, float yy, float& zz, const height_window& zp,
                       const glide_settings& gs) {
  if (nndd > 1) {
    // A point within 5 m of the last vertex on both axes adds nothing. For example, last vertex
    // (100, 200) and new point (103, 196) give max(3, 4) = 4 ≤ 5, so the point is ignored.
    if (std::max(std::abs(ppp(1, nndd) - xx), std::abs(ppp(2, nndd) - yy)) <= store_same_point)
      return store_result::ignored;
    int skippable = 0;
    // The walk back starts at the vertex before the last. Each earlier vertex from which a
    // straight glide reaches the new point lets one more trailing vertex drop, and the first
    // blocked glide stops the walk.
    for (int k = nndd - 1; k >= 1; --k) {
      float x = ppp(1, k), y = ppp(2, k), z = ppp(3, k), zg, dhg;
      if (!ligne_droite(false, true, x, y, z, xx, yy, zp, zg, dhg, gs)) break;
      ++skippable;
    }
    if (skippable >= 1) {
      nndd -= skippable;
      // The new point's altitude is re-glided from the vertex that is now last, because the
      // dropped vertices no longer lie on its leg.
      zz = ppp(3, nndd) - height_lost_between(ppp(1, nndd), ppp(2, nndd), xx, yy, gs);
    }
  }
  // Fullness is tested after the shortening, so a point that let vertices drop can still enter an
  // otherwise full path.
  if (nndd >= ldegmax) return store_result::full;
  // The max with 0 makes an empty or negative count start at vertex 1.
  nndd = std::max(nndd, 0) + 1;
  ppp(1, nndd) = xx;
  ppp(2, nndd) = yy;
  ppp(3, nndd) = zz;
  return store_result::stored;
}

void grad(int ii, int jj, float tx, float ty, const height_window& zp, float& gx, float& gy, float& gn) {
  // Bilinear slope: the x-slopes of the cell's south and north edges are blended by ty, and the
  // y-slopes of its west and east edges by tx. Each is divided by trn001.rew or trn001.rns.
  const float dzdx_s = (zp(ii + 1, jj) - zp(ii, jj)) / trn001.rew;
  const float dzdx_n = (zp(ii + 1, jj + 1) - zp(ii, jj + 1)) / trn001.rew;
  const float dzdx = dzdx_s + (dzdx_n - dzdx_s) * ty;
  const float dzdy_w = (zp(ii, jj + 1) - zp(ii, jj)) / trn001.rns;
  const float dzdy_e = (zp(ii + 1, jj + 1) - zp(ii + 1, jj)) / trn001.rns;
  const float dzdy = dzdy_w + (dzdy_e - dzdy_w) * tx;
  gn = std::sqrt(dzdx * dzdx + dzdy * dzdy);
  if (gn > 0.0f) {
    gx = dzdx / gn;
    gy = dzdy / gn;
  } else {
    gx = gy = 0.0f;
  }
}

void reglide_path(int nndd, path_buffer& ppp, const glide_settings& gs) {
  // Each vertex's altitude follows from the one before it, so a change at an early vertex carries
  // along the whole path.
  for (int n = 1; n < nndd; ++n)
    ppp(3, n + 1) = ppp(3, n) - height_lost_between(ppp(1, n), ppp(2, n), ppp(1, n + 1), ppp(2, n + 1), gs);
}

namespace {

// How the crest passes ended.
enum class crest_end { at_zone, closed, outside };

// References let the walk move the caller's position, path and terrain outputs in place. full
// latches once store_pos reports a full path, after which every append returns false.
struct crest_walk {
  float &xx, &yy, &zz;
  path_buffer& ppp;
  int& nndd;
  float xxta, yyta, zzta;
  const height_window& zp;
  float &zg, &dhg, &ddh;
  const glide_settings& gs;
  float dist = 0.0f, dxu = 0.0f, dyu = 0.0f;
  bool full = false;

  bool append(float x, float y, float& z) {
    if (store_pos(nndd, ppp, x, y, z, zp, gs) == store_result::full) full = true;
    return !full;
  }
  bool append_current() { return append(xx, yy, zz); }

  // Too low over the terrain: down the slope. False when the path closes;
  // crest tells whether the crest step follows.
  bool escape_slope(bool& crest) {
    // The pre-escape position is kept. It is restored when the clearance after slope is still
    // under sfty_g; otherwise it may be stored as a vertex before the escaped point.
    const float xl = xx, yl = yy;
    float zl = zz;
    int nslope = 0;
    slope(xx, yy, zz, 2.0f * gs.sfty_g, zp, dhg, nslope, gs.qwind, gs.wind);
    if (dhg < gs.sfty_g) {
      xx = xl, yy = yl, zz = zl;
      return false;
    }
    float lx = nndd >= 1 ? ppp(1, nndd) : xl, ly = nndd >= 1 ? ppp(2, nndd) : yl, lz = nndd >= 1 ? ppp(3, nndd) : zl;
    float g, h;
    // If the last stored vertex glides straight to the escaped point, only the altitude is
    // re-derived from that vertex. Otherwise the pre-escape point becomes a vertex first, so the
    // path keeps a flyable leg.
    if (nndd >= 1 && ligne_droite(false, true, lx, ly, lz, xx, yy, zp, g, h, gs))
      zz = ppp(3, nndd) - height_lost_between(ppp(1, nndd), ppp(2, nndd), xx, yy, gs);
    else if (!append(xl, yl, zl))
      return false;
    if (!append_current()) return false;
    // A slope report (nslope > 0) sends the walk along the crest next.
    crest = nslope > 0;
    return true;
  }

  // One step along the crest; false with `how` set when the passes end.
  bool step_along_crest(crest_end& how) {
    int i, j;
    float tx, ty;
    if (!rechxy_i(xx, yy, i, j, tx, ty)) {
      how = crest_end::outside;
      return false;
    }
    float gxp, gyp, gn;
    grad(i, j, tx, ty, zp, gxp, gyp, gn);
    float sum_x = 0.0f, sum_y = 0.0f;
    int count = 0;
    // Samples 11 points 90 m apart along the contour (perpendicular to the uphill direction), from
    // -450 m to +450 m. Only samples with at least sfty_g of clearance add their uphill direction
    // to the mean.
    for (int m = -contour_samples; m <= contour_samples; ++m) {
      const float px = xx + static_cast<float>(m) * sample_spacing * gyp;
      const float py = yy - static_cast<float>(m) * sample_spacing * gxp;
      if (!rechxy_i(px, py, i, j, tx, ty)) {
        how = crest_end::outside;
        return false;
      }
      float gx, gy;
      grad(i, j, tx, ty, zp, gx, gy, gn);
      zg = z_ground_i(i, j, tx, ty, zp);
      dhg = zz - zg;
      if (dhg >= gs.sfty_g) sum_x += gx, sum_y += gy, ++count;
    }
    // No sample clear of the ground means no crest direction, so the walk closes.
    if (count == 0) {
      how = crest_end::closed;
      return false;
    }
    float gxm = sum_x / static_cast<float>(count), gym = sum_y / static_cast<float>(count);
    if (const float len = std::hypot(gxm, gym); len > 0.0f) gxm /= len, gym /= len;
    // ps1 is the cross product of the direction from the zone and the mean gradient. Its sign
    // picks the 270 m contour step whose dot product with the direction to the zone is positive; a
    // zero value steps 90 m straight at the zone.
    const float ps1 = dxu * gym - dyu * gxm;
    float sx, sy;
    if (ps1 > 0.0f) sx = -crest_step * gym, sy = crest_step * gxm;
    else if (ps1 < 0.0f) sx = crest_step * gym, sy = -crest_step * gxm;
    else sx = -straight_step * dxu, sy = -straight_step * dyu;
    float g, h;
    // The step's glide leaves xx, yy, zz where it ends. Its result is not tested: the position
    // reached is appended either way.
    ligne_droite(true, true, xx, yy, zz, xx + sx, yy + sy, zp, g, h, gs);
    if (!append_current()) {
      how = crest_end::closed;
      return false;
    }
    return true;
  }

  crest_end passes(bool& qblock) {
    for (int left = crest_max_passes;;) {
      // Each pass recomputes the distance, the unit direction from the zone and the margin ddh
      // (height above zzta minus the loss over the remaining distance). For example, 2000 m at
      // fcalc_inv 1/40 in calm air loses 50 m, so 300 m above zzta gives ddh 250.
      dist = distance(xx, yy, xxta, yyta);
      dxu = dist > 0.0f ? (xx - xxta) / dist : 0.0f;
      dyu = dist > 0.0f ? (yy - yyta) / dist : 0.0f;
      zg = z_ground_p(xx, yy, zp);
      dhg = zz - zg;
      ddh = (zz - zzta) - height_lost(dist, -dxu, -dyu, gs);
      if (ddh < 0.0f || dist <= crest_near_target) return crest_end::at_zone;
      bool crest = true;
      if (dhg < gs.sfty_g) {
        if (!escape_slope(crest)) return crest_end::closed;
      } else {
        crest = false;
      }
      // When clear of the ground, the walk first tries the straight glide to the zone; success
      // stores the start and end points and closes. A glide that stopped less than 1000 m on is
      // undone and the crest step is taken instead; a longer one is kept as progress.
      if (!crest) {
        const float x1 = xx, y1 = yy;
        float z1 = zz, g, h;
        if (ligne_droite(true, true, xx, yy, zz, xxta, yyta, zp, g, h, gs)) {
          append(x1, y1, z1);
          append_current();
          dist = distance(xx, yy, xxta, yyta);
          return crest_end::closed;
        }
        if (distance(xx, yy, x1, y1) < far_stop) {
          xx = x1, yy = y1, zz = z1;
          crest = true;
        }
      }
      if (crest) {
        crest_end how = crest_end::closed;
        if (!step_along_crest(how)) return how;
      }
      // After 333 passes qblock is set and the walk closes.
      if (--left == 0) {
        qblock = true;
        return crest_end::closed;
      }
    }
  }
};

} // namespace

bool ligne_crb_crete(float& xx, float& yy, float& zz, path_buffer& ppp, int& nndd, float xxta, float yyta,
                     float zzta, const height_window& zp, float& zg, float& dhg, float& ddh, bool& qblock,
                     const glide_settings& gs) {
  qblock = false;
  crest_walk w{xx, yy, zz, ppp, nndd, xxta, yyta, zzta, zp, zg, dhg, ddh, gs};
  const crest_end how = w.passes(qblock);
  if (how == crest_end::outside) return false;
  // A walk ending at the zone stores its final position only when the last vertex is more than
  // trn001.dxy from the zone on some axis.
  if (how == crest_end::at_zone && nndd >= 1 &&
      std::max(std::abs(ppp(1, nndd) - xxta), std::abs(ppp(2, nndd) - yyta)) > trn001.dxy)
    w.append_current();
  // Altitudes are re-glided over the final vertices before judging, so dhg reflects the stored
  // path and not the walk's running altitudes.
  reglide_path(nndd, ppp, gs);
  if (nndd >= 1) {
    zg = z_ground_p(ppp(1, nndd), ppp(2, nndd), zp);
    dhg = ppp(3, nndd) - zg;
  }
  if (quendbg00.qdbg_l_0) std::printf("CRETE %d %d %d %g %g\n", nndd, qblock ? 1 : 0, w.full ? 1 : 0, dhg, w.dist);
  if (qblock || w.full) return false;
  // Success needs a path neither blocked nor full, a positive height over the terrain at the last
  // vertex, and a final distance within 108 m.
  return dhg > 0.0f && w.dist <= crest_near_target;
}

bool ligne_crb_crete(float& xx, float& yy, float& zz, path_buffer& ppp, int& nndd, float xxta, float yyta,
                     float zzta, const height_window& zp, float& zg, float& dhg, float& ddh, bool& qblock) {
  return ligne_crb_crete(xx, yy, zz, ppp, nndd, xxta, yyta, zzta, zp, zg, dhg, ddh, qblock,
                         current_glide_settings());
}

float get_miss_hei(float x0, float y0, float z0, float xta, float yta, float dhmismin, const height_window& zp,
                   const glide_settings& settings) {
  glide_settings gs = settings;
  const float d = distance(x0, y0, xta, yta);
  // Only with adjust_polar set does the head-wind ratio replace the calm values, and only in this
  // local copy.
  if (gs.qwind && d > 0.0f && gs.wind.adjust_polar) {
    // The glide ratio for the head wind toward the zone, for these glides only.
    const glide_over_wind w = fmod_f((xta - x0) / d, (yta - y0) / d, gs.wind);
    gs.wind.fcalc_inv = w.fcalc_inv;
    gs.wind.vtrans = w.vtrans;
  }
  // The search runs between the actual altitude and dhmismin higher. If even the top altitude's
  // glide fails, dhmismin comes back unchanged.
  float lo = z0, hi = z0 + dhmismin;
  {
    float x = x0, y = y0, z = hi, zg, dhg;
    if (!ligne_droite(false, true, x, y, z, xta, yta, zp, zg, dhg, gs)) return dhmismin;
  }
  float zm = z0;
  // Up to 21 halvings. The search stops on an arrival at least sfty_h high that is within 1.1 ×
  // sfty_h, or once the interval is under 10 m. Arriving above 1.1 × sfty_h lowers the top;
  // anything else raises the bottom. For example, z0 = 1000 and dhmismin = 1111 give a first trial
  // altitude of 1555.5.
  for (int pass = 0; pass < miss_passes; ++pass) {
    zm = (lo + hi) / 2.0f;
    float x = x0, y = y0, z = zm, zg, dhm;
    ligne_droite(false, true, x, y, z, xta, yta, zp, zg, dhm, gs);
    if (dhm >= gs.sfty_h && (std::abs(hi - lo) < miss_tolerance || dhm <= miss_band * gs.sfty_h)) break;
    if (dhm > miss_band * gs.sfty_h) hi = zm;
    else lo = zm;
  }
  // The result is the last trial altitude above z0, even when the passes run out without meeting
  // the stop test.
  return zm - z0;
}

float get_miss_hei(float x0, float y0, float z0, float xta, float yta, float dhmismin) {
  return get_miss_hei(x0, y0, z0, xta, yta, dhmismin, altitude::zp, current_glide_settings());
}
