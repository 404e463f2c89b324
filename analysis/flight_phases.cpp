#include "analysis/flight_phases.h"

#include "analysis/altitude_recalibration.h"
#include "analysis/fix_segments.h"
#include "analysis/ground_baselines.h"
#include "analysis/phase_trace.h"
#include "analysis/recorded_flight_records.h"
#include "analysis/start_finish_lines.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/ground_height.h"
#include "terrain/landing_zones.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float airborne_height = 150.0f;   // first fix higher above the ground: already flying, m
constexpr float takeoff_climb = 2.0f;       // climb of the take-off segment, above it, m/s
constexpr float release_height = 300.0f;    // release only this far above the first fix, m
constexpr float release_climb_share = 0.25f; // filtered climb below this share of the mean tow climb
constexpr float zone_near_distance = 2000.0f; // a landing zone within it and ...
constexpr float zone_near_height = 75.0f;     // ... this altitude difference is where the glider stands, m
constexpr float arrival_distance = 2000.0f;   // finish point within it and ...
constexpr float arrival_height = 75.0f;       // ... the last fix at most this high above the ground, m
constexpr float rolling_speed = 3.0f;         // ground roll at or above it, m/s
constexpr float touch_height = 1.0f;          // above the stopped glider's altitude: not yet down, m
constexpr float circuit_distance = 2000.0f;   // always in the circuit within it, m
constexpr float circuit_far = 3000.0f;        // never in the circuit beyond it, m
constexpr float circuit_floor_near = 150.0f;  // height needed at circuit_distance, rising to ...
constexpr float circuit_floor_far = 300.0f;   // ... this at circuit_far, m
constexpr float urf_time = 20.0f;             // time constant of the vertical-speed filter, s
constexpr float urf_cap_time = 2.5f;          // time constant of the turn-rate filter, s

bool other_recorder() { return quenth00.qigc && !quenth00.qigc_condor; }

struct zone_found {
  int index = 0; // 1..nb_lnd; 0 when none
  float dist = 0.0f;
};

// The last landing zone in table order near the position (not the nearest).
zone_found zone_near(float x, float y, float z) {
  zone_found found;
  const int nb = std::clamp(lz0000.nb_lnd, 0, max_landing_zones);
  for (int i = 1; i <= nb; ++i) {
    const airport& a = lz0000.apt[static_cast<std::size_t>(i)];
    const float dist = std::hypot(a.x - x, a.y - y);
    if (dist <= zone_near_distance && std::fabs(z - a.z) <= zone_near_height) found = {i, dist};
  }
  return found;
}

const airport& zone(int i) { return lz0000.apt[static_cast<std::size_t>(i)]; }

void trace_zone(const char* label, const zone_found& z, int ntot, float altitude) {
  phase_trace(label, {trim_right(zone(z.index).nam), ntot, z.dist, altitude, zone(z.index).z});
}


// Altitude and time of fix n.
float alt(const fix_history& pp, int n) { return pp(3, n); }
float tim(const fix_history& pp, int n) { return pp(0, n); }

void set_up_filters(const fix_history& pp, int ntot, flight_phases& f) {
  f.dt_ave = (tim(pp, ntot) - tim(pp, 1)) / static_cast<float>(ntot - 1);
  f.urf = 1.0f - std::exp(-f.dt_ave / urf_time);
  f.urf_cap = 1.0f - std::exp(-f.dt_ave / urf_cap_time);
  phase_trace("URF", {f.dt_ave, f.urf, f.urf_cap});
}

// The first segment fast and climbing enough is the take-off. Returns the
// climb of the last segment examined, where the release filter starts.
float find_takeoff(const fix_history& pp, int ntot, flight_phases& f) {
  float vz = 0.0f;
  for (int n = 1; n <= ntot - 1; ++n) {
    const segment_velocity v = velocity_between(pp, n, n + 1);
    vz = v.vz;
    if (quendbg00.qdbg_l_1) phase_trace("", {time_text_12(tim(pp, n)), v.vxy, alt(pp, n)});
    if (v.vxy > gggpol.vmin && v.vz > takeoff_climb) {
      f.n_to = n;
      break;
    }
  }
  return vz;
}

void find_start_airfield(const fix_history& pp, int ntot, flight_phases& f) {
  const zone_found z = zone_near(pp(1, 1), pp(2, 1), alt(pp, 1));
  f.start_zone = z.index;
  if (z.index > 0) trace_zone("START at ", z, ntot, alt(pp, 1));
}

// A run of 20 standing fixes gives the recorder's offset against the
// airfield's elevation, or against the ground when no airfield is near.
bool baseline_offset(const ground_baseline& b, int zone_index, float& z_recal) {
  if (!b.on_ground()) return false;
  z_recal = b.zave - (zone_index > 0 ? zone(zone_index).z : b.zg);
  return true;
}

// The release: climbing far slower than the mean climb of the tow, well above
// the first fix.
void find_release(const fix_history& pp, int ntot, float vz_start, flight_phases& f) {
  float vz_m = vz_start;
  f.n_rel = f.n_to;
  for (int n = f.n_to + 1; n <= ntot - 1; ++n) {
    const segment_velocity v = velocity_between(pp, n, n + 1);
    vz_m = (1.0f - f.urf) * vz_m + f.urf * v.vz;
    const float dt = tim(pp, n) - tim(pp, f.n_to);
    const float vz_max = dt > 0.0f ? (alt(pp, n) - alt(pp, f.n_to)) / dt : 0.0f;
    if (quendbg00.qdbg_l_1) phase_trace("", {time_text_12(tim(pp, n)), alt(pp, n), vz_m, vz_max});
    if (v.vxy > gggpol.vmin && release_climb_share * vz_max > vz_m && alt(pp, n) > f.z_start + release_height) {
      f.n_rel = n;
      break;
    }
  }
  phase_trace("RELEASE  ", {time_text(tim(pp, f.n_rel)), f.n_rel, alt(pp, f.n_rel)});
}

void find_takeoff_and_release(const fix_history& pp, int ntot, const height_window& zp, flight_phases& f) {
  f.z_start = alt(pp, 1);
  const float zg = z_ground_p(pp(1, 1), pp(2, 1), zp);
  const float dh_0 = f.z_start - zg;
  phase_trace("", {f.z_start, zg, dh_0});
  if (dh_0 > airborne_height) {
    f.airborne = true;
    phase_trace("AIRBORNE ", {time_text(tim(pp, 1)), f.n_to, f.z_start, zg, dh_0});
    return;
  }
  const float vz = find_takeoff(pp, ntot, f);
  find_start_airfield(pp, ntot, f);
  if (other_recorder() && ntot > baseline_fixes) {
    const ground_baseline b = ground_baseline_of(pp, 1, zp);
    trace_ground_baseline("START BASELINE : ", b);
    f.qbase_st = baseline_offset(b, f.start_zone, f.z_recal);
  }
  phase_trace("TAKE  OFF  ", {time_text(tim(pp, f.n_to)), f.n_to, f.z_start});
  find_release(pp, ntot, vz, f);
}

// Arrival at the finish point: the last fix near it and low, then back to
// the fix closest to it.
void find_finish_arrival(const fix_history& pp, int ntot, const height_window& zp, flight_phases& f) {
  const int nwp = rd_ftr_2.nwp;
  phase_trace("qdir_fin", {logical_text(quenth00.qdir_fin), nwp});
  f.n_fin = 0;
  if (!quenth00.qdir_fin || nwp < 1 || nwp > tp_count) return;
  const auto fin = static_cast<std::size_t>(nwp - 1);
  const float xf = rd_fpl_1.tpx[fin], yf = rd_fpl_1.tpy[fin];
  float zg_fin = z_ground_p(pp(1, ntot), pp(2, ntot), zp);
  const float dx = pp(1, ntot) - xf, dy = pp(2, ntot) - yf;
  float best = std::hypot(dx, dy);
  const float dz = alt(pp, ntot) - zg_fin;
  phase_trace("", {dx, dy, best});
  if (!(best <= arrival_distance && dz <= arrival_height)) return;
  f.n_fin = ntot;
  phase_trace("ARRIVEE  ", {time_text(tim(pp, ntot)), ntot, f.n_fin, best, alt(pp, ntot), zg_fin});
  for (int n = ntot - 1; n >= 1; --n) {
    const float d = distance_to(pp, n, xf, yf);
    if (d < best) {
      best = d;
      f.n_fin = n;
    } else if (d > arrival_distance) {
      break;
    }
  }
  zg_fin = z_ground_p(pp(1, f.n_fin), pp(2, f.n_fin), zp);
  phase_trace("ARRIVEE  ", {time_text(tim(pp, f.n_fin)), ntot, f.n_fin, best, alt(pp, f.n_fin), zg_fin});
}

void trace_recording_end(const fix_history& pp, int ntot) {
  for (int n : {ntot - 1, ntot}) phase_trace("", {n, pp(1, n), pp(2, n), alt(pp, n), time_text(tim(pp, n))});
  const segment_velocity v = velocity_between(pp, ntot - 1, ntot);
  phase_trace("", {v.vx, v.vy, v.vz});
  phase_trace("", {ntot, v.vxy});
}

// The ground roll, walked back from the end: the slow segments give the
// stopped glider's altitude, the first fast one the end of the roll.
void find_stop_roll(const fix_history& pp, int ntot, flight_phases& f) {
  if (!(velocity_between(pp, ntot - 1, ntot).vxy < rolling_speed)) return;
  float sum = 0.0f;
  int count = 0;
  for (int n = ntot; n >= 2; --n) {
    const segment_velocity v = velocity_between(pp, n - 1, n);
    if (quendbg00.qdbg_l_1) phase_trace("", {time_text_12(tim(pp, n)), v.vxy, alt(pp, n)});
    if (v.vxy >= rolling_speed) {
      f.n_stop_roll = n;
      break;
    }
    sum += alt(pp, n);
    ++count;
  }
  if (count > 0) f.z_lnd = sum / static_cast<float>(count);
  phase_trace("STOP  ROLL ", {time_text(tim(pp, f.n_stop_roll)), f.n_stop_roll, f.z_lnd});
}

void find_touch_down(const fix_history& pp, int ntot, flight_phases& f) {
  if (f.n_stop_roll >= ntot) return;
  for (int n = f.n_stop_roll; n >= 2; --n) {
    const segment_velocity v = velocity_between(pp, n - 1, n);
    if (quendbg00.qdbg_l_1) phase_trace("", {time_text_12(tim(pp, n)), v.vxy, alt(pp, n)});
    if (v.vxy > gggpol.vmin && alt(pp, n) - f.z_lnd > touch_height) {
      f.n_touch = n + 1;
      break;
    }
  }
  phase_trace("TOUCH DOWN ", {time_text(tim(pp, f.n_touch)), f.n_touch, f.z_lnd});
}

// In the circuit: within 2000 m of the landing point, or up to 3000 m when
// at least as high as a floor rising from 150 m to 300 m over that kilometre.
bool in_circuit(float dist, float dz) {
  if (dist <= circuit_distance) return true;
  if (dist > circuit_far) return false;
  const float floor =
      circuit_floor_near + (dist - circuit_distance) * (circuit_floor_far - circuit_floor_near) / (circuit_far - circuit_distance);
  return dz >= floor;
}

void find_circuit_entry(const fix_history& pp, int ntot, flight_phases& f) {
  if (f.n_touch >= ntot) return;
  const float xl = pp(1, f.n_touch), yl = pp(2, f.n_touch), zlnd = alt(pp, f.n_touch);
  float dist = 0.0f, dz = 0.0f, ff = 0.0f;
  for (int n = f.n_touch - 1; n >= 2; --n) {
    const float dx = pp(1, n) - xl, dy = pp(2, n) - yl;
    dist = std::hypot(dx, dy);
    dz = alt(pp, n) - zlnd;
    ff = dz > 0.0f ? dist / dz : 0.0f;
    const bool inside = in_circuit(dist, dz);
    if (quendbg00.qdbg_l_1) {
      phase_trace("", {velocity_between(pp, n - 1, n).vxy});
      phase_trace("", {dx, dy, dz, dist});
    }
    if (quendbg00.qdbg_l_0) phase_trace("", {time_text_12(tim(pp, n)), velocity_between(pp, n - 1, n).vxy, alt(pp, n), zlnd, dist, ff});
    if (quendbg00.qdbg_l_1) phase_trace("", {time_text_12(tim(pp, n)), dist, dz, ff, logical_text(inside)});
    if (!inside) {
      f.n_circ = n + 1;
      break;
    }
  }
  phase_trace("ENTER LNDG CIRCUIT", {time_text(tim(pp, f.n_circ)), f.n_circ, alt(pp, f.n_circ), dist, ff, dz});
}

void find_landing(const fix_history& pp, int ntot, flight_phases& f) {
  f.n_stop_roll = f.n_touch = f.n_circ = ntot;
  f.z_lnd = 0.0f;
  const zone_found z = zone_near(pp(1, ntot), pp(2, ntot), alt(pp, ntot));
  f.landing_zone = z.index;
  if (z.index > 0) trace_zone("LANDED at ", z, ntot, alt(pp, ntot));
  trace_recording_end(pp, ntot);
  find_stop_roll(pp, ntot, f);
  find_touch_down(pp, ntot, f);
  find_circuit_entry(pp, ntot, f);
}

// Without a start baseline, the last 20 fixes (or the 20 after the roll
// stopped, when that many follow) give the recorder's offset.
void find_finish_baseline(const fix_history& pp, int ntot, const height_window& zp, flight_phases& f) {
  if (!other_recorder() || f.qbase_st || ntot < baseline_fixes + 1) return;
  const int first = f.n_stop_roll < ntot - baseline_fixes + 1 ? f.n_stop_roll + 1 : ntot - baseline_fixes + 1;
  const ground_baseline b = ground_baseline_of(pp, first, zp);
  trace_ground_baseline("FINISH BASELINE : ", b);
  f.qbase_fi = baseline_offset(b, f.landing_zone, f.z_recal);
}

} // namespace

flight_phases find_flight_phases(fix_history& ppsec, const height_window& zp) {
  flight_phases f;
  const int ntot = recorded_fix_count(ppsec);
  if (ntot < 2) {
    // Nothing moves between fewer than two fixes: the defaults, and no
    // start or finish result left from an earlier flight.
    f.n_stop_roll = f.n_touch = f.n_circ = ntot;
    clear_line_results();
    phase_trace("RETURN START_END");
    return f;
  }
  show_altitude_source(ntot);
  set_up_filters(ppsec, ntot, f);
  find_takeoff_and_release(ppsec, ntot, zp, f);
  find_finish_arrival(ppsec, ntot, zp, f);
  find_landing(ppsec, ntot, f);
  find_finish_baseline(ppsec, ntot, zp, f);
  recalibrate_altitudes(ppsec, ntot, {f.qbase_st, f.qbase_fi, f.z_recal});
  judge_start_finish(ppsec, {ntot, f.n_to, f.n_touch, f.urf_cap});
  phase_trace("RETURN START_END");
  return f;
}

void start_end(fix_history& ppsec, const height_window& zp, int& n_rel, int& n_circ, int& n_fin) {
  const flight_phases f = find_flight_phases(ppsec, zp);
  n_rel = f.n_rel;
  n_circ = f.n_circ;
  n_fin = f.n_fin;
}
