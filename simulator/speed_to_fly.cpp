#include "simulator/speed_to_fly.h"

#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/polar.h"
#include "support/log.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int rq_mc_steps = 50;          // bisection steps of get_rq_mc
constexpr float rq_mc_tolerance = 0.025f; // glide-ratio tolerance of get_rq_mc
constexpr float no_ground_speed = 1.0e6f; // divisor standing in for V / gs when gs <= 0

bool fcalc_logged = false; // update_fcalc: a failure is logged once until it works again
bool netto_logged = false; // get_netto: likewise

// Tangent speed on one branch; false when the tangent does not exist (D <= 0).
bool tangent_speed(float a, float b, float c, float hw, float mc, float& v) {
  const float k = a * hw * hw + b * hw + c - mc;
  const float d = 4.0f * a * k;
  if (!(d > 0.0f)) return false;
  v = 0.5f * (2.0f * a * hw - std::sqrt(d)) / a; // d > 0 implies a != 0
  return true;
}

float sink(const gggpol_t& p, int branch, float v) {
  return p.pol_a[branch] * v * v + p.pol_b[branch] * v + p.pol_c[branch];
}

} // namespace

void branch_speed_to_fly(const gggpol_t& p, float hw, float mc, float& v, float& vz) {
  int branch = 2;
  if (!tangent_speed(p.pol_a[2], p.pol_b[2], p.pol_c[2], hw, mc, v)) {
    v = p.v_vzmin;
  } else if (v < p.pol_v) {
    branch = 1;
    if (!tangent_speed(p.pol_a[1], p.pol_b[1], p.pol_c[1], hw, mc, v)) v = p.v_vzmin;
  }
  vz = sink(p, branch, v);
}

bool speed_to_fly(gggpol_t pol, gggmas_t mas, float fcoeff, float hw, float mc, fcalc_values& out) {
  if (!scale_polar(pol, mas)) return false;
  const float fm = std::sqrt(mas.cmass / mas.rmass); // both positive after scale_polar
  float v = 0.0f, vz = 0.0f;
  branch_speed_to_fly(pol, hw, mc, v, vz);
  if (vz == 0.0f) return false;
  const float fcalc = fcoeff * std::fabs(v / vz);
  if (!(fcalc > 0.0f) || !std::isfinite(fcalc)) return false;
  out.vfmax = pol.vfmax_00 * fm;
  out.vmin = pol.vmin_00 * fm;
  out.vtrans = v;
  out.fcalc = fcalc;
  out.fcalc_inv = 1.0f / fcalc;
  return true;
}

void update_fcalc(float hw) {
  update_pol();
  fcalc_values r;
  if (!speed_to_fly(gggpol, gggmas, loca00.fcoeff, hw, gggpol.calage, r)) {
    if (!fcalc_logged) log_message_f("Speed to fly: the polar gives no glide ratio, previous values kept");
    fcalc_logged = true;
    return;
  }
  fcalc_logged = false;
  loca00.vfmax = r.vfmax;
  gggpol.vmin = r.vmin;
  loca00.vtrans = r.vtrans;
  loca00.fcalc = r.fcalc;
  loca00.fcalc_inv = r.fcalc_inv;
}

void get_rq_mc(float dxu, float dyu, float rqgr, float& rqmc) {
  rqmc = rq_mc_none;
  update_wl();
  update_pol();
  if (gggpol.calage == 0.0f) return;
  float lower = 0.0f, upper = gggpol.calage, m = 0.0f;
  for (int step = 0; step < rq_mc_steps; ++step) {
    float v = 0.0f, vz = 0.0f;
    branch_speed_to_fly(gggpol, 0.0f, m, v, vz);
    if (vz == 0.0f) return; // no glide ratio on this polar
    const float gs = std::hypot(dxu * v - wnd000.wnd_x, dyu * v - wnd000.wnd_y);
    const float gr = gs > 0.0f ? gs / std::fabs(vz) : std::fabs(v / vz) / no_ground_speed;
    if (m == 0.0f && rqgr > gr) return; // out of reach even at MacCready 0
    if (std::fabs(gr - rqgr) < rq_mc_tolerance) {
      rqmc = m;
      return;
    }
    if (gr > rqgr) {
      lower = m;
      m = 0.5f * (m + upper);
    } else if (gr < rqgr) {
      upper = m;
      m = 0.5f * (lower + m);
    } else {
      return; // not a number
    }
  }
}

bool get_netto(int nc1, std::array<float, 10>& val) {
  const fix_history& pp = quenthaler_mod::ppsec;
  const int i = nc1;
  auto t = [&](int j) { return pp(0, j); };
  const bool fixes_there = i - 1 >= 1 && i + 3 <= pp.fixes();
  const bool times_rise = fixes_there && t(i + 1) > t(i - 1) && t(i + 2) > t(i) && t(i + 3) > t(i + 1);
  if (!times_rise || !(gggmas.rmass > 0.0f) || !(gggmas.rmass + gggmas.fmass + gggmas.wmass > 0.0f)) {
    if (!netto_logged) log_message_f("Netto: fixes or glider mass unusable at fix " + std::to_string(nc1));
    netto_logged = true;
    return false;
  }
  netto_logged = false;

  float t_c = 0.0f, p_c = 0.0f;
  atmo_condor(pp(3, i + 1), rd_fpl_wz1.thermalstemp[0], rd_fpl_4.pressure, t_c, p_c);
  if (p_c > 0.0f && rd_fpl_4.pressure > 0.0f) gggpol.fmulatm = std::sqrt(rd_fpl_4.pressure / p_c);
  gggmas.cmass = gggmas.rmass + gggmas.fmass + gggmas.wmass;
  const float fmulp = std::sqrt(gggmas.cmass / gggmas.rmass);
  float fmul = gggpol.fmulatm * fmulp;
  if (!(fmul > 0.0f)) fmul = fmulp; // no density factor known
  std::printf("fmulatm %g %g %g\n", gggpol.fmulatm, fmulp, fmul);
  gggpol.gforce = 1.0f;
  update_pol();

  // Air velocities around fix i: m (i-1 .. i+1), c (i .. i+2), p (i+1 .. i+3).
  // The kinetic energy that trades for height is the one relative to the air:
  // taken over the ground, a steady turn in wind would read as climb and sink
  // of up to wind times turn rate over g. The wind vector points where the
  // wind comes from, so the air velocity is the ground velocity plus it.
  auto velocity = [&](int j0, int j1, int row) { return (pp(row, j1) - pp(row, j0)) / (t(j1) - t(j0)); };
  const float wx = wnd000.wnd_x, wy = wnd000.wnd_y;
  const float mx = velocity(i - 1, i + 1, 1) + wx, my = velocity(i - 1, i + 1, 2) + wy, mz = velocity(i - 1, i + 1, 3);
  const float ax = velocity(i, i + 2, 1) + wx, ay = velocity(i, i + 2, 2) + wy, cz = velocity(i, i + 2, 3);
  const float px = velocity(i + 1, i + 3, 1) + wx, py = velocity(i + 1, i + 3, 2) + wy, pz = velocity(i + 1, i + 3, 3);
  const float m2 = mx * mx + my * my + mz * mz, p2 = px * px + py * py + pz * pz;
  const float vz_cmp = cz + (p2 - m2) * 0.5f / atmo::grav / (t(i + 2) - t(i));

  const float tas = std::sqrt(ax * ax + ay * ay + cz * cz);
  const float vzpol = sink(gggpol, tas > gggpol.pol_v ? 2 : 1, tas);

  val[1] = tas * kmh_per_ms;
  val[2] = tas / fmul * kmh_per_ms;
  val[3] = vz_cmp;
  val[4] = vz_cmp / fmul;
  val[5] = vzpol;
  val[6] = vz_cmp == 0.0f ? glide_ratio_level : -tas / vz_cmp;
  val[7] = vzpol == 0.0f ? glide_ratio_level : -tas / vzpol;
  val[8] = vzpol / fmul;
  val[9] = vz_cmp - vzpol;
  std::printf("TAS   %g %g %g %g\n", tas, tas / fmul, val[1], val[2]);
  std::printf("vzpol %g %g\n", vzpol, val[8]);
  std::printf("vz    %g %g\n", vz_cmp, val[4]);
  return true;
}

float dZ_TE(float s0, float s1) { return s1 > s0 ? (s1 * s1 - s0 * s0) * 0.5f / atmo::grav : 0.0f; }
