/*
 * Judges the start and finish of the fix history against the task turnpoints in rd_fpl_1, writing
 * all results into lin000. judge_start_finish clears earlier results and bounds the fix numbers it
 * is given, then runs judge_start before judge_finish. Both judges classify fixes with a side_line
 * built by droite_perp from two turnpoints: the sign of its equation tells the side. A sign change
 * between consecutive fixes is located by cross and completed with altitude and speed by measure.
 * A run that gets past the switch and fix-count test ends by clearing the engine results.
 */
#include "analysis/start_finish_lines.h"

#include "analysis/fix_segments.h"
#include "analysis/phase_trace.h"
#include "analysis/recorded_flight_records.h"
#include "analysis/right_turns.h"
#include "simulator/flight_plan_records.h"
#include "support/geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float valid_line_limit = 100.0f;   // |a| of a valid line is below it (invalid: 1e10)
constexpr float gate_fix_within = 0.5f;      // a fix this close in time ends the nearest-fix search, s
constexpr float no_low_point = 2e10f;        // lowest altitude before any fix counted
constexpr float low_point_over = 1e10f;      // above it, no fix counted ...
constexpr float no_low_point_result = 9999.0f; // ... and this is reported, m
constexpr float ms_to_kmh = 3.6f;
constexpr int start_tp = 1, first_tp = 2;

enum class finish_kind { none = 0, line = 1, cylinder = 2 };

// Turnpoint numbers index the rd_fpl_1 arrays directly, so turnpoint 1 is element 1.
std::size_t tp(int i) { return static_cast<std::size_t>(i); }

struct side_line {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  bool valid() const { return std::fabs(a) < valid_line_limit; }
  // Value of a*x + b*y + c; side_sign of it gives the side of the line, with points on the line
  // giving the same value 0.
  float side(float x, float y) const { return a * x + b * y + c; }
};

// The coefficients come from droite_perp with turnpoint `from` first; a line it cannot build has
// |a| at or above valid_line_limit.
side_line line_between(int from, int to) {
  side_line l;
  droite_perp(rd_fpl_1.tpx[tp(from)], rd_fpl_1.tpy[tp(from)], rd_fpl_1.tpx[tp(to)], rd_fpl_1.tpy[tp(to)], l.a, l.b,
              l.c);
  return l;
}

// The fix nearest in time to target: the first one strictly closer than all
// before it; a fix within half a second ends the search.
int nearest_fix(const fix_history& pp, int ntot, float target) {
  // best stays 0 only when ntot is below 1.
  int best = 0;
  float best_dt = 0.0f;
  for (int n = 1; n <= ntot; ++n) {
    const float dt = std::fabs(pp(0, n) - target);
    if (best == 0 || dt < best_dt) {
      best = n;
      best_dt = dt;
    }
    // Example: target 100.2 with fixes at 99.0 and 100.0: the second has dt 0.2, so the search
    // stops there and later fixes are never looked at.
    if (dt <= gate_fix_within) break;
  }
  return best;
}

void trace_gate_fix(const char* label, float target, int n, const fix_history& pp) {
  // pp(0, n) is read only for a real fix number; n of 0 traces time 0.
  phase_trace(label, {target, n, n >= 1 ? pp(0, n) : 0.0f, time_text(target)});
}

// A line crossing between fixes n - 1 and n, with the speeds before and
// after it (segments n-2..n and n-1..n+1; at the ends of the track the
// segment n-1..n stands in for the missing one).
struct crossing {
  float uu = 0.0f, tt = 0.0f, xx = 0.0f, yy = 0.0f;
  float z0 = 0.0f, z = 0.0f, sb = 0.0f, sa = 0.0f;
  // Linear interpolation at fraction uu between the altitudes of fixes n - 1 and n.
  float altitude() const { return z0 + uu * (z - z0); }
  float speed_kmh() const { return (sb + uu * (sa - sb)) * ms_to_kmh; }
};

float segment_speed(const fix_history& pp, int m, int n) { return velocity_between(pp, m, n).vxy; }

crossing cross(const fix_history& pp, int n, float p0, float p) {
  crossing c;
  // Fraction where the side value passes zero: p0 = -4 at fix n - 1 and p = 12 at fix n give uu =
  // 0.25. Callers reach this only after the signs differ, so p - p0 is never 0.
  c.uu = -p0 / (p - p0);
  c.tt = pp(0, n - 1) + c.uu * (pp(0, n) - pp(0, n - 1));
  c.xx = pp(1, n - 1) + c.uu * (pp(1, n) - pp(1, n - 1));
  c.yy = pp(2, n - 1) + c.uu * (pp(2, n) - pp(2, n - 1));
  return c;
}

void measure(const fix_history& pp, int ntot, int n, crossing& c) {
  c.sb = segment_speed(pp, n >= 3 ? n - 2 : n - 1, n);
  c.sa = segment_speed(pp, n - 1, n + 1 <= ntot ? n + 1 : n);
  // In the fix history, row 0 is time, rows 1 and 2 the position and row 3 the altitude.
  c.z0 = pp(3, n - 1);
  c.z = pp(3, n);
}

void trace_crossing(const char* label, const fix_history& pp, int n, int tpi, float p0, float p, float r,
                    const crossing& c) {
  const float xt = rd_fpl_1.tpx[tp(tpi)], yt = rd_fpl_1.tpy[tp(tpi)];
  phase_trace(label, {time_text_12(c.tt), p0, p, pp(1, n), xt, pp(1, n) - xt, pp(2, n), yt, pp(2, n) - yt, r});
  phase_trace("", {c.uu, rd_fpl_1.tpalt[tp(tpi)], c.z0, c.altitude(), c.z, c.sb * ms_to_kmh, c.speed_kmh(),
                   c.sa * ms_to_kmh});
}

void trace_approach(const char* label, float t, int tpi) {
  phase_trace(label + time_text(t) + "(R=" + std::to_string(rd_fpl_1.tprad[tp(tpi)]) + ")");
}

bool within_turnpoint(const fix_history& pp, int n, int tpi) {
  return distance_to(pp, n, rd_fpl_1.tpx[tp(tpi)], rd_fpl_1.tpy[tp(tpi)]) <= static_cast<float>(rd_fpl_1.tprad[tp(tpi)]);
}

// The start crossings between take-off and touch-down; the last valid one
// before the first turnpoint is approached counts.
void find_start_crossing(const fix_history& pp, const line_analysis_input& in, const side_line& line, float rad,
                         int sp2) {
  const float x1 = rd_fpl_1.tpx[tp(start_tp)], y1 = rd_fpl_1.tpy[tp(start_tp)];
  // The scan starts from the take-off fix, so a crossing between take-off and the next fix can
  // count.
  float p0 = line.side(pp(1, in.n_to), pp(2, in.n_to));
  bool approached = false;
  for (int n = in.n_to + 1; n <= in.n_touch - 1; ++n) {
    // The approach to turnpoint 2 is tested only once a valid start is held. Before that, flying
    // near it does not end the search; after it, no crossing is accepted.
    if (lin000.q_line && !approached && within_turnpoint(pp, n, first_tp)) {
      trace_approach("TP1 approached at ", pp(0, n), first_tp);
      approached = true;
    }
    const float p = line.side(pp(1, n), pp(2, n));
    // Only crossings onto the side of the first turnpoint (sp2) count; crossing back is ignored.
    if (!approached && side_sign(p) == sp2 && side_sign(p0) != side_sign(p)) {
      crossing c = cross(pp, n, p0, p);
      const float r = std::hypot(c.xx - x1, c.yy - y1);
      phase_trace("", {c.uu, c.tt, c.xx, c.yy, r, rad});
      // Only crossings within the start radius of turnpoint 1 count, that is, within the line's
      // half-length. Each later valid crossing overwrites the earlier one, so the last before the
      // approach wins.
      if (r <= rad) {
        measure(pp, in.ntot, n, c);
        trace_crossing("START : ", pp, n, start_tp, p0, p, r, c);
        lin000.q_line = true;
        lin000.t_line = c.tt;
        lin000.n_line = n;
        lin000.z_line = c.altitude();
        lin000.v_line = c.speed_kmh();
      }
    }
    p0 = p;
  }
}

// Time on the course side of the start line from dt_xtdline before the gate
// until the start crossing.
void add_course_side_time(const fix_history& pp, int ntot, int n_wrside, const side_line& line, int sp2) {
  // With no start crossing, n_line is 0 from clear_start_finish and nothing is added.
  for (int n = std::max(n_wrside, 1); n <= lin000.n_line - 1; ++n) {
    if (side_sign(line.side(pp(1, n), pp(2, n))) == sp2) lin000.dt_wrside += half_interval(pp, n, ntot);
  }
  phase_trace("dt_WRSide : ", {lin000.dt_wrside});
}

void judge_start(const fix_history& pp, const line_analysis_input& in, int nwp) {
  phase_trace("START", {rd_fpl_1.tpsec[tp(start_tp)], rd_fpl_1.tpang[tp(start_tp)]});
  phase_trace("BEFORE LINE");
  // The start must be a sector of angle 180, which is a line. An early return keeps the dt_wrside
  // and right-turn counts of an earlier run, because they are reset only below.
  if (nwp < first_tp + 1 || rd_fpl_1.tpsec[tp(start_tp)] != tpsec_sector || rd_fpl_1.tpang[tp(start_tp)] != 180) return;
  const side_line line = line_between(start_tp, first_tp);
  phase_trace("A,B,C", {line.a, line.b, line.c});
  if (!line.valid()) return;
  const float rad = static_cast<float>(rd_fpl_1.tprad[tp(start_tp)]);
  // sp2 is the sign on the course side, where turnpoint 2 lies.
  const int sp2 = side_sign(line.side(rd_fpl_1.tpx[tp(first_tp)], rd_fpl_1.tpy[tp(first_tp)]));
  lin000.dt_wrside = 0.0f;
  lin000.nb_rturn = lin000.nb_rturn_chk = lin000.nb_rturn_100 = 0;
  const bool gate = lin000.qchecksgp && lin000.t_gate > 0.0f;
  int n_gate = 0, n_wrside = 0, n_rturn = 0;
  if (gate) {
    // The fix numbers nearest to the gate time and to dt_xtdline and dt_rturn before it.
    n_gate = nearest_fix(pp, in.ntot, lin000.t_gate);
    n_wrside = nearest_fix(pp, in.ntot, lin000.t_gate - lin000.dt_xtdline);
    n_rturn = nearest_fix(pp, in.ntot, lin000.t_gate - lin000.dt_rturn);
    trace_gate_fix("OPEN", lin000.t_gate, n_gate, pp);
    trace_gate_fix("XTDL", lin000.t_gate - lin000.dt_xtdline, n_wrside, pp);
    trace_gate_fix("RTRN", lin000.t_gate - lin000.dt_rturn, n_rturn, pp);
  }
  find_start_crossing(pp, in, line, rad, sp2);
  // Without a gate, dt_wrside and the right-turn counts stay 0 from above.
  if (!gate) return;
  phase_trace("EXTEND LINE : ", {lin000.dt_xtdline});
  add_course_side_time(pp, in.ntot, n_wrside, line, sp2);
  phase_trace("RIGHT TURNS : ", {lin000.dt_rturn, n_rturn, lin000.n_line});
  // Window for count_right_turns: fixes from n_rturn up to the start crossing, the gate fix, and
  // the start line with its centre and half-length.
  right_turn_window w;
  w.ntot = in.ntot;
  w.n_rturn = n_rturn;
  w.n_line = lin000.n_line;
  w.n_gate = n_gate;
  w.urf_cap = in.urf_cap;
  w.a = line.a;
  w.b = line.b;
  w.c = line.c;
  w.sp2 = sp2;
  w.x1 = rd_fpl_1.tpx[tp(start_tp)];
  w.y1 = rd_fpl_1.tpy[tp(start_tp)];
  w.rad = rad;
  write_right_turn_file(count_right_turns(pp, w));
}

// A finish angle of 180 is a line and 360 a cylinder; any other angle gives no finish.
finish_kind finish_kind_of(int angle) {
  if (angle == 180) return finish_kind::line;
  if (angle == 360) return finish_kind::cylinder;
  return finish_kind::none;
}

// The finish scan: after the last turnpoint is approached, the first crossing
// of the finish line within its half-length, or the first entry into the
// finish cylinder; the lowest fix on the way.
void scan_finish(const fix_history& pp, const line_analysis_input& in, int fin, finish_kind kind, const side_line& line,
                 float rad) {
  const int last = fin - 1;
  const float xf = rd_fpl_1.tpx[tp(fin)], yf = rd_fpl_1.tpy[tp(fin)];
  auto side = [&](float x, float y) {
    // For a cylinder, the side value is the distance from the finish minus rad: negative inside
    // and positive outside.
    return kind == finish_kind::line ? line.side(x, y) : std::hypot(x - xf, y - yf) - rad;
  };
  float p0 = side(pp(1, in.n_to), pp(2, in.n_to));
  // sp2 is the sign at the last turnpoint, the approach side; a finish must end on another sign.
  const float p2 = side(rd_fpl_1.tpx[tp(last)], rd_fpl_1.tpy[tp(last)]);
  if (kind == finish_kind::cylinder) phase_trace("P0,P2", {p0, p2});
  const int sp2 = side_sign(p2);
  phase_trace("FINISH LINE", {static_cast<int>(kind), "SP2", sp2});
  bool approached = false;
  for (int n = in.n_to + 1; n <= in.ntot; ++n) {
    if (!lin000.q_fini && !approached && within_turnpoint(pp, n, last)) {
      trace_approach("TPn-1 approached at ", pp(0, n), last);
      approached = true;
    }
    const float p = side(pp(1, n), pp(2, n));
    // The crossing is sought only after the approach, and only until the first finish.
    if (approached && !lin000.q_fini && side_sign(p) != sp2 && side_sign(p0) != side_sign(p)) {
      crossing c = cross(pp, n, p0, p);
      const float r = std::hypot(c.xx - xf, c.yy - yf);
      phase_trace("", {c.uu, c.tt, c.xx, c.yy, r, rad});
      // A line crossing counts only within rad of the finish; for a cylinder, any sign change away
      // from sp2 counts.
      if (r <= rad || kind == finish_kind::cylinder) {
        measure(pp, in.ntot, n, c);
        trace_crossing("FINISH : ", pp, n, fin, p0, p, r, c);
        // Once q_fini is set, the approach, crossing and low-point tests all stop, so the first
        // finish wins.
        lin000.q_fini = true;
        lin000.t_fini = c.tt;
        lin000.n_fini = n;
        lin000.z_fini = c.altitude();
        lin000.v_fini = c.speed_kmh();
      }
    }
    // The fix of the finish itself is not counted, since q_fini is already set when it is reached.
    if (approached && !lin000.q_fini) lin000.z_fi_mi = std::min(lin000.z_fi_mi, pp(3, n));
    p0 = p;
  }
}

void judge_finish(const fix_history& pp, const line_analysis_input& in, int nwp) {
  lin000.q_fini = false;
  // Sentinel that judge_start_finish turns into 9999 when no fix lowered it, as on every early
  // return below.
  lin000.z_fi_mi = no_low_point;
  lin000.t_fini = lin000.z_fini = lin000.v_fini = 0.0f;
  if (nwp < 2) {
    phase_trace("FINISH LINE", {nwp});
    return;
  }
  const int fin = nwp - 1;
  phase_trace("FINISH LINE", {nwp, rd_fpl_1.tpsec[tp(fin)], rd_fpl_1.tpang[tp(fin)]});
  if (rd_fpl_1.tpsec[tp(fin)] != tpsec_sector) return;
  const finish_kind kind = finish_kind_of(rd_fpl_1.tpang[tp(fin)]);
  phase_trace("FINISH LINE", {static_cast<int>(kind), logical_text(kind != finish_kind::none)});
  if (kind == finish_kind::none) return;
  const float rad = static_cast<float>(rd_fpl_1.tprad[tp(fin)]);
  phase_trace("FINISH LINE", {static_cast<int>(kind)});
  phase_trace("FINISH LINE", {static_cast<int>(kind), rad});
  // A cylinder leaves the line at its defaults; the side lambda does not use it then.
  side_line line;
  if (kind == finish_kind::line) {
    line = line_between(fin, fin - 1);
    // A finish on top of the last turnpoint gives no line to cross.
    if (!line.valid()) return;
  }
  scan_finish(pp, in, fin, kind, line, rad);
}

// dt_wrside, the right-turn counts and z_fi_mi are left alone here; judge_start and judge_finish
// reset them themselves.
void clear_start_finish() {
  lin000.q_fini = lin000.q_line = false;
  lin000.n_fini = lin000.n_line = 0;
  lin000.t_fini = lin000.z_fini = lin000.v_fini = 0.0f;
  lin000.t_line = lin000.z_line = lin000.v_line = 0.0f;
}

void clear_engine() {
  lin000.q_engine = false;
  lin000.t_engine = lin000.t_eng_start = 0.0f;
}

} // namespace

void clear_line_results() {
  clear_start_finish();
  clear_engine();
}

void judge_start_finish(const fix_history& ppsec, const line_analysis_input& given) {
  clear_start_finish();
  line_analysis_input in = given;
  // ntot never exceeds the fixes present in ppsec.
  in.ntot = std::min(in.ntot, ppsec.fixes());
  if (!lin000.qcheckline || in.ntot < 2) return;
  // Example: ntot 50, n_to 0 and n_touch 80 become n_to 1 and n_touch 50.
  in.n_to = std::clamp(in.n_to, 1, in.ntot);
  in.n_touch = std::clamp(in.n_touch, in.n_to, in.ntot);
  // nwp is bounded to 0..tp_count before it indexes turnpoints.
  const int nwp = std::clamp(rd_ftr_2.nwp, 0, tp_count);
  judge_start(ppsec, in, nwp);
  judge_finish(ppsec, in, nwp);
  phase_trace("", {logical_text(lin000.q_line), lin000.t_line, lin000.z_line, lin000.v_line});
  phase_trace("", {logical_text(lin000.q_fini), lin000.t_fini, lin000.z_fini, lin000.v_fini, lin000.z_fi_mi});
  // A value above 1e10 is still the 2e10 sentinel, so 9999 m is reported.
  if (lin000.z_fi_mi > low_point_over) lin000.z_fi_mi = no_low_point_result;
  clear_engine(); // the engine check fills them afresh when it runs
}
