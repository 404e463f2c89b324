// The loop over the fixes from the release to the landing circuit: every
// fix gets its position for the reports, its slope test and, at the
// airspace interval, its airspace test; a fix that reaches the next checked
// time is a checked moment, where the landing zones are examined and the
// fixes around the moment are marked OK or NOT OK.

#include "analysis/check_debug_outputs.h"
#include "analysis/check_run.h"
#include "analysis/check_summary.h"
#include "analysis/landing_zone_labels.h"
#include "analysis/landing_zone_order.h"
#include "analysis/path_markers.h"
#include "reach/airspace_containment.h"
#include "reach/slope_escape.h"
#include "simulator/coord_text.h"
#include "simulator/flight_plan_records.h"
#include "support/log.h"
#include "support/text.h"
#include "terrain/altitude.h"
#include "terrain/progress.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float gravity = 9.80665f;              // m/s2
constexpr float finish_near_time = 180.0f;       // s before the finish fix
constexpr float finish_near_distance = 6000.0f;  // m from the finish turnpoint

using quenthaler_mod::ppsec;

void set_position(check_run& r, int j) {
  r.xx00 = ppsec(1, j);
  r.yy00 = ppsec(2, j);
  r.zz00 = fix_altitude(r, j);
}

void put_track_position(check_run& r, int j) {
  float lat = unconverted_latitude, lon = 0.0f;
  if (xytolatlon(ppsec(1, j), ppsec(2, j), lat, lon) == 0) lat = unconverted_latitude;
  r.w.trk_pos[static_cast<std::size_t>(j - 1)] = {lat, lon, ppsec(3, j)};
}

// Whether a fix too close to the slope counts: never at or after the
// finish, nor on a final glide near it when the final-glide exception is on.
bool slope_fix_counts(const check_run& r, int j) {
  if (!r.qdir_fin || rd_fpl_0.nb_wp < 1 || r.n_fin < 1) return true;
  if (j >= r.n_fin) return false;
  const int last = std::clamp(rd_fpl_0.nb_wp - 1, 0, tp_count - 1);
  const float dist = std::hypot(r.xx00 - rd_fpl_1.tpx[static_cast<std::size_t>(last)],
                                r.yy00 - rd_fpl_1.tpy[static_cast<std::size_t>(last)]);
  const bool near = ppsec(0, r.n_fin) - r.t_cur < finish_near_time || dist < finish_near_distance;
  if (!near) return true;
  const float height = r.zz00 - r.z_fin;
  return height > 0.0f && dist / height >= r.fcalc;
}

void slope_test(check_run& r, int j) {
  float x = r.xx00, y = r.yy00, z = r.zz00, dhg = 0.0f;
  int steps = 0;
  slope(x, y, z, r.sfty_f, altitude::zp, dhg, steps, r.gs.qwind, r.gs.wind);
  if (dhg >= r.sfty_f || !slope_fix_counts(r, j)) return;
  if (j <= 1 || j >= r.ntot) return;
  r.fig.dhg_min = std::min(r.fig.dhg_min, dhg);
  // Half the time to each neighbour, within the flight: the release and the
  // circuit fixes count no time before or after it.
  const float before = std::max(ppsec(0, j - 1), ppsec(0, r.n_rel));
  const float after = std::min(ppsec(0, j + 1), ppsec(0, r.n_circ));
  r.fig.dt_flat += std::max(0.5f * (after - before), 0.0f);
}

// The time of the fix where the airspace test after the one at fix j runs:
// the first fix an interval later, or the circuit when none is.
float next_airspace_test(const check_run& r, int j) {
  const float due = r.t_cur + r.dt_as;
  for (int k = j + 1; k <= r.n_circ; ++k)
    if (ppsec(0, k) >= due) return ppsec(0, k);
  return ppsec(0, r.n_circ);
}

void airspace_test(check_run& r, int j) {
  if (!r.qcheckas || r.t_cur < r.t_as) return;
  // A test speaks for the time up to the next test that runs, the last one up
  // to the circuit: the tests tile the flight whatever the fix rate. Inside
  // nested zones it counts once in the total.
  const float span = std::max(next_airspace_test(r, j) - r.t_cur, 0.0f);
  int code = k_typ_none;
  if (!check_as_wn(r.xx00, r.yy00, r.zz00, false, r.qnav, true, span, code)) {
    r.fig.as_dt_tot += span;
    r.w.assec[static_cast<std::size_t>(j - 1)] = code;
    if (r.qdbg_0) std::printf("AS : %s %d %d\n", escape_controls(r.time_text).c_str(), j, code);
  }
  r.t_as = r.t_cur + r.dt_as;
}

void report_progress(check_run& r) {
  if (r.n_tim % r.ncomp == 0 && !r.qbatch && r.xcomp > 0.0f)
    prg_bar(static_cast<int>(static_cast<float>(r.n_tim) * 100.0f / r.xcomp));
  ++r.n_tim;
}

void moment_times(check_run& r) {
  r.t_chk = r.t_cur + r.dt_chk;
  r.n_mid = r.n_circ;
  // A moment speaks for the time up to the middle to the next one. When the
  // next checked time lies past the circuit no moment follows: the last one
  // speaks and marks up to the circuit, else the fixes before it would count
  // nowhere and go out as after the check.
  const float t_circ = ppsec(0, r.n_circ);
  if (r.t_chk > t_circ) {
    r.t_mid = t_circ;
    return;
  }
  r.t_mid = 0.5f * (r.t_cur + r.t_chk);
  for (int k = r.n_dt + 1; k <= r.n_circ; ++k)
    if (ppsec(0, k) > r.t_mid) {
      r.n_mid = k - 1;
      break;
    }
}

void resort_zones(check_run& r) {
  if (!r.qsort) return;
  if (std::max(std::fabs(r.xx00 - r.xc00), std::fabs(r.yy00 - r.yc00)) <= r.dc00) return;
  r.xc00 = r.xx00;
  r.yc00 = r.yy00;
  sort_lz(r.xc00, r.yc00);
  if (!r.qbatch) hand_zones_to_display();
  ++r.ns00;
  std::printf("SORT %d\n", r.ns00);
}

void glide_start(check_run& r) {
  r.xx01 = r.xx00;
  r.yy01 = r.yy00;
  r.zz01 = r.zz00;
  float dhg = 0.0f;
  slope(r.xx01, r.yy01, r.zz01, r.sfty_g, altitude::zp, dhg, r.nslope, r.gs.qwind, r.gs.wind);
  if (dhg <= 0.0f) {
    r.xx01 = r.xx00;
    r.yy01 = r.yy00;
    r.zz01 = r.zz00;
    r.nslope = 0;
  }
}

bool markable(float v) {
  const long n = std::lround(v);
  return n == 0 || n == static_cast<long>(unmarked_value);
}

void mark_fixes(check_run& r) {
  r.qloc = r.nb_ok >= 1;
  const float span = r.t_mid - r.t_mid_0;
  if (!r.qloc) {
    r.fig.dt_noloc += span;
    r.dh_noloc += span * r.dhmismin;
    r.fig.dh_noloc_max = std::max(r.fig.dh_noloc_max, r.dhmismin);
  }
  const float change = r.qloc ? -r.dhg_ok : std::min(r.dhmismin, max_marked_missing);
  const int colour = r.qloc ? fix_ok : fix_not_ok;
  // The first moment, at the release, judges the release fix too, though it
  // leaves its value.
  if (r.n_dt == r.n_rel) r.w.trk_col[static_cast<std::size_t>(r.n_rel - 1)] = colour;
  for (int k = r.n_mid_0 + 1; k <= r.n_mid; ++k) {
    if (markable(ppsec(4, k))) ppsec(4, k) += change;
    r.w.trk_col[static_cast<std::size_t>(k - 1)] = colour;
  }
}

void report_moment(check_run& r) {
  float lat = 0.0f, lon = 0.0f;
  xytolatlon(ppsec(1, r.n_dt), ppsec(2, r.n_dt), lat, lon);
  std::string clat, clon;
  dms(lat, 1, clat);
  dms(lon, 2, clon);
  if (r.qwrsum && r.qloc != r.qloc_old) write_summary_transition(r.qloc, r.t_cur, lat, lon, r.zz01);
  if (r.qdbg_0) {
    std::printf("\n");
    write_debug_file_line(debug_moment_line(r.time_text, clat, clon, ppsec(3, r.n_dt), r.nb_ok, r.list_line));
  }
}

void extend_track_with_paths(check_run& r) {
  if (!r.qcalcdeg) return;
  using quenthaler_mod::ppsec_dg;
  for (int k = r.n_chk_0 + 1; k <= r.n_dt - 1; ++k)
    append_dg_row(ppsec_dg, r.n_dg, {ppsec(0, k), ppsec(1, k), ppsec(2, k), ppsec(3, k), ppsec(4, k)});
  // A moment without an excursion still belongs to the track: without its
  // own row the exported track would lose every such checked fix.
  if (!record_moment_path(r))
    append_dg_row(ppsec_dg, r.n_dg,
                  {ppsec(0, r.n_dt), ppsec(1, r.n_dt), ppsec(2, r.n_dt), ppsec(3, r.n_dt), ppsec(4, r.n_dt)});
}

void checked_moment(check_run& r) {
  report_progress(r);
  moment_times(r);
  set_position(r, r.n_dt);
  r.list_line.clear();
  resort_zones(r);
  glide_start(r);
  examine_zones(r);
  choose_zone(r);
  mark_fixes(r);
  report_moment(r);
  extend_track_with_paths(r);
  r.n_chk_0 = r.n_dt;
  r.t_mid_0 = r.t_mid;
  r.n_mid_0 = r.n_mid;
  r.qloc_old = r.qloc;
  r.last_checked = r.n_dt;
}

} // namespace

float fix_altitude(const check_run& r, int j) {
  const float z = ppsec(3, j);
  if (!r.qtez || r.ntot < 2) return z;
  const int a = j > 1 ? j - 1 : j, b = j < r.ntot ? j + 1 : j;
  const float dt = ppsec(0, b) - ppsec(0, a);
  if (dt == 0.0f) return z; // equal fix times give no speed
  const float vx = (ppsec(1, b) - ppsec(1, a)) / dt, vy = (ppsec(2, b) - ppsec(2, a)) / dt;
  return z + (vx * vx + vy * vy - r.vfmax * r.vfmax) * 0.5f / gravity;
}

void run_fix_loop(check_run& r) {
  for (r.n_dt = r.n_rel; r.n_dt <= r.n_circ; ++r.n_dt) {
    const int j = r.n_dt;
    r.t_cur = ppsec(0, j);
    put_track_position(r, j);
    // Every fix is tested at its own position, also without the slope test.
    set_position(r, j);
    if (r.sfty_f > 0.0f) slope_test(r, j);
    r.time_text = to_hms(r.t_cur, 20);
    airspace_test(r, j);
    if (r.t_cur < r.t_chk) continue;
    checked_moment(r);
  }
}
