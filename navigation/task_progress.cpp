/*
 * Per-fix task logic: task_step first tries the start passage, then takes one of three branches
 * (finished, not yet started, running) that fill a task_fix_values, then adds the target point and
 * the height of every leg. The running branch tests only Next_WP against the newest fix, moves on
 * when it counts, aims at the next turnpoint's best point and measures the distances and speeds.
 * Progress lives in shared globals (my_task, TPOK, Next_WP, task_progress) that the key commands
 * at the end also change. reset_task_progress must run before window turnpoints are tested, since
 * their crossing directions come from it.
 */
#include "navigation/task_progress.h"

#include "navigation/line_crossing.h"
#include "navigation/task_progress_records.h"
#include "reach/wind_factor.h"
#include "settings/settings_records.h"
#include "simulator/task_geometry.h"
#include "state/flight_display.h"
#include "state/task_tables.h"
#include "support/units.h"
#include "terrain/ground_height.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>

task_progress_state task_progress;

namespace {

constexpr float ignored_start_ceiling = -10000.0f; // in_sector: the start's ceiling becomes 10000 m
constexpr float max_aim_offset = 5000.0f;          // m; a larger offset aims at the centre
constexpr float pre_start_chain_altitude = 10000.0f; // m, the finish line seen from the chain

using std::size_t;

// A nb_wp below 0 gives 0 and one above tp_count gives tp_count, so every loop over turnpoints
// stays inside the plan's arrays.
int task_count() { return std::clamp(rd_fpl_0.nb_wp, 0, tp_count); }
size_t at(int i) { return static_cast<size_t>(i); }

struct fix_position {
  float t, x, y, z;
};
// Fixes are numbered from 1; an index outside the stored history gives an all-zero fix instead of
// a read past the history.
fix_position history_fix(int j) {
  const fix_history& h = quenthaler_mod::ppsec;
  if (j < 1 || j > h.fixes()) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {h(0, j), h(1, j), h(2, j), h(3, j)};
}

bool sector_test(const fix_position& p, int n, int nwp, float fimialt) {
  const auto& t = rd_fpl_1;
  return in_sector(p.x, p.y, p.z, n, nwp, t.tpx, t.tpy, t.tprad, t.tpang, t.tpwid, t.tphei, fimialt);
}

// Returns the side of the window (0 none, 1, 2) using tp_dx and tp_dy, which reset_task_progress
// sets.
int window_test(const fix_position& p, int n, int nwp) {
  const auto& t = rd_fpl_1;
  return in_window(p.x, p.y, p.z, n, nwp, t.tpx, t.tpy, t.tpalt, t.tpwid, t.tphei, task_progress.tp_dx,
                   task_progress.tp_dy);
}

// Height needed to glide `length` metres along (dx, dy) / length.
float height_needed(float dx, float dy, float length) {
  // With zero length or no wind, the calm glide values are used, which also avoids dividing by
  // zero. Example: 10000 m with factor 1 and fcalc_inv 0.025 needs 250 m.
  float factor = 1.0f, fcalc_inv = loca00.fcalc_inv;
  if (quenth00.qwind && length > 0.0f) {
    const glide_over_wind g = fmod_f(dx / length, dy / length);
    factor = g.factor;
    fcalc_inv = g.fcalc_inv;
  }
  return length * factor * fcalc_inv;
}

// Aim point i = its centre plus (dx, dy); stores it for the display. The
// ground height there comes back.
float set_aim(int i, float dx, float dy) {
  const size_t k = at(i);
  my_task.tpx_o[k] = rd_fpl_1.tpx[k] + dx;
  my_task.tpy_o[k] = rd_fpl_1.tpy[k] + dy;
  const float zg = z_ground_p(my_task.tpx_o[k], my_task.tpy_o[k], altitude::zp);
  // Row 0 holds the map X, which goes through mirror_x.
  tp_pp_o[0][k] = mirror_x(my_task.tpx_o[k]);
  tp_pp_o[1][k] = my_task.tpy_o[k];
  tp_pp_o[2][k] = zg;
  return zg;
}

// The start's scoring point is its centre, so area distances are measured from there.
void start_passed(int ntot, float ttt) {
  my_task.task_started = true;
  task_progress.tp_n[1] = ntot;
  my_task.tptim[1] = ttt;
  TPOK[1] = 1;
  Next_WP = 2;
  my_task.aatx[1] = rd_fpl_1.tpx[1];
  my_task.aaty[1] = rd_fpl_1.tpy[1];
}

// Acts only while armed and until turnpoint 2 is reached, so a later passage before turnpoint 2
// sets the start time again. A window counts on a change from side 1 at the previous fix to side 2
// now; a sector counts when the glider leaves after being inside.
void detect_start(int ntot, float ttt, int nwp) {
  if (TPOK[2] != 0 || !quenth00.start_armed || nwp < 2) return;
  const fix_position p = history_fix(ntot);
  bool passed = false;
  if (rd_fpl_1.tpsec[1] == tpsec_window) {
    const int side = window_test(p, 1, nwp);
    passed = side == window_side_2 && task_progress.nwin_0 == window_side_1;
    std::printf("start window %d %d %d\n", task_progress.nwin_0, side, passed ? 1 : 0);
    task_progress.nwin_0 = side;
  } else {
    const float height = quenth00.qignstartalt ? ignored_start_ceiling : rd_fpl_4.finishminalt;
    const bool inside = sector_test(p, 1, nwp, height);
    passed = task_progress.qsta_0 && !inside;
    task_progress.qsta_0 = inside;
  }
  if (passed) start_passed(ntot, ttt);
}

// Before the start: aim at the start line and lay the chain of aim points
// through the task.
void before_start(float xxx, float yyy, float zzz, int nwp, task_fix_values& v) {
  float dx = 0.0f, dy = 0.0f;
  optim_line(1, xxx, yyy, zzz, dx, dy);
  v.aim_ground = set_aim(1, dx, dy);
  const auto& t = rd_fpl_1;
  // Each aim point is optimised from the previous aim point (index k - 1), so the start aim above
  // must be set first. A finish line (tpang 180) is aimed at from high above; other turnpoints use
  // opt_branch.
  for (int i = 2; i <= nwp - 1; ++i) {
    const size_t k = at(i);
    const float fx = my_task.tpx_o[k - 1], fy = my_task.tpy_o[k - 1];
    if (i == nwp - 1 && t.tpang[k] == 180) optim_line(i, fx, fy, pre_start_chain_altitude, dx, dy);
    else opt_branch(fx, fy, i, nwp, t.tpx, t.tpy, t.tpang, t.tprad, dx, dy);
    const float zg = set_aim(i, dx, dy);
    tp_min_alt[1][k] = std::max(zg, turnpoint_floor(i));
    tp_dist_o[k] = std::hypot(tp_pp_o[0][k] - tp_pp_o[0][k - 1], tp_pp_o[1][k] - tp_pp_o[1][k - 1]);
  }
  v.aim_x = my_task.tpx_o[1];
  v.aim_y = my_task.tpy_o[1];
  v.dist_aim = std::hypot(xxx - v.aim_x, yyy - v.aim_y);
  v.dist_left = rd_fpl_4.dist_tot;
  // Time and averages read 0 until the start.
  task_progress.tasktime = task_progress.ave_cur = task_progress.ave_tot = 0.0f;
}

// After the finish: the finish's centre and floor; distances complete.
void after_finish(int nwp, task_fix_values& v) {
  // The max keeps the index at 1 or more. dist_left stays 0, and tasktime and the averages are not
  // touched, so they keep their last running values.
  const int fin = std::max(nwp - 1, 1);
  v.aim_ground = set_aim(fin, 0.0f, 0.0f);
  v.aim_x = my_task.tpx_o[at(fin)];
  v.aim_y = my_task.tpy_o[at(fin)];
  v.dist_flown = rd_fpl_4.dist_tot;
}

// The turnpoint test of a running task: true when turnpoint n counts now.
bool turnpoint_reached(int n, int nwp, int ntot) {
  // A window counts only on the change from side 1 to side 2. A sector counts on any fix inside
  // it.
  const fix_position p = history_fix(ntot);
  if (rd_fpl_1.tpsec[at(n)] == tpsec_window) {
    const int side = window_test(p, n, nwp);
    const bool reached = side == window_side_2 && task_progress.nsta_0 == window_side_1;
    std::printf("window %d %d %d %d\n", n, task_progress.nsta_0, side, reached ? 1 : 0);
    task_progress.nsta_0 = side;
    return reached;
  }
  return sector_test(p, n, nwp, rd_fpl_4.finishminalt);
}

// The area scoring point of turnpoint n - 1: the fix since the one before
// that lengthens the path most.
void move_scoring_point(int n, int ntot) {
  // Runs on every fix while flying towards turnpoint n, so the scoring point keeps moving.
  // Example: previous point (0,0), newest fix (10000,0), fix k at (5000,3000) gives a path of 5831
  // + 5831 = 11662 m, which beats any fix on the straight line (10000 m). With no fix in range,
  // the newest fix is used.
  const fix_history& h = quenthaler_mod::ppsec;
  const size_t prev = at(n - 2), cur = at(n - 1);
  const fix_position newest = history_fix(ntot);
  int best = ntot;
  float longest = -1.0f;
  for (int k = std::max(task_progress.tp_n[prev] + 1, 1); k <= ntot - 1 && k <= h.fixes(); ++k) {
    const float path = std::hypot(h(1, k) - my_task.aatx[prev], h(2, k) - my_task.aaty[prev]) +
                       std::hypot(newest.x - h(1, k), newest.y - h(2, k));
    if (path > longest) {
      longest = path;
      best = k;
    }
  }
  const fix_position p = history_fix(best);
  my_task.aatx[cur] = p.x;
  my_task.aaty[cur] = p.y;
  my_task.tptim[cur] = p.t;
  task_progress.tp_n[cur] = best;
}

void leg_distances(int n, int ntot, float xxx, float yyy, task_fix_values& v) {
  const auto& t = rd_fpl_1;
  // In an area task the leg runs straight from the last scoring point to the glider. The distance
  // flown adds the legs between the scoring points.
  if (rd_fpl_6.qaat) {
    if (n > 2) move_scoring_point(n, ntot);
    const size_t last = at(std::max(n - 1, 1));
    v.leg = std::hypot(xxx - my_task.aatx[last], yyy - my_task.aaty[last]);
    v.dist_flown = v.leg;
    for (int i = 2; i <= n - 1; ++i)
      v.dist_flown += std::hypot(my_task.aatx[at(i)] - my_task.aatx[at(i - 1)],
                                 my_task.aaty[at(i)] - my_task.aaty[at(i - 1)]);
    return;
  }
  // In other tasks progress is the glider's offset projected on the leg. Example: a leg 20000 m
  // along x with the glider at (6000,8000) from its start gives 10000 m times cos 0.6, which is
  // 6000 m.
  const size_t a = at(n - 1), b = at(n);
  const float lx = t.tpx[b] - t.tpx[a], ly = t.tpy[b] - t.tpy[a];
  const float gx = xxx - t.tpx[a], gy = yyy - t.tpy[a];
  const float l = std::hypot(lx, ly), g = std::hypot(gx, gy);
  const float ux = l > 0.0f ? lx / l : 0.0f, uy = l > 0.0f ? ly / l : 0.0f;
  const float vx = g > 0.0f ? gx / g : 0.0f, vy = g > 0.0f ? gy / g : 0.0f;
  // Behind the leg's first point (a start by hand far before the line, or
  // just past a long start line) none of the leg is flown yet: never a
  // negative distance or speed.
  v.leg = std::max(0.0f, (ux * vx + uy * vy) * g);
  v.dist_flown = v.leg;
  for (int i = 2; i <= n - 1; ++i) v.dist_flown += t.tpdist[at(i)];
}

void averages(int n, float ttt, const task_fix_values& v) {
  // Converts m/s to km/h and then to the display unit. Each speed is 0 until time has passed since
  // the leg's or the start's time, which avoids dividing by zero.
  const float to_display = 3.6f * units.fcvv;
  const float t_leg = my_task.tptim[at(n - 1)], t_start = my_task.tptim[1];
  task_progress.ave_cur = ttt > t_leg ? v.leg / (ttt - t_leg) * to_display : 0.0f;
  task_progress.ave_tot = ttt > t_start ? v.dist_flown / (ttt - t_start) * to_display : 0.0f;
}

// A running task; false when this fix finished it.
bool running(int ntot, float ttt, float xxx, float yyy, float zzz, int nwp, task_fix_values& v) {
  // Only Next_WP is tested, so turnpoints count in order. On the finish the fix returns at once,
  // and task_step then shows the finish.
  const int n = Next_WP;
  if (turnpoint_reached(n, nwp, ntot)) {
    task_progress.nwin_0 = 0;
    TPOK[at(n)] = 1;
    if (n == nwp - 1) {
      my_task.task_finished = true;
      return false;
    }
    // In an area task the time comes from move_scoring_point instead.
    if (!rd_fpl_6.qaat) my_task.tptim[at(n)] = ttt;
    Next_WP = n + 1;
  }
  const int m = Next_WP;
  const size_t k = at(m);
  const auto& t = rd_fpl_1;
  float dx = 0.0f, dy = 0.0f;
  // Only a 360 turnpoint or a finish line gets an offset; any other turnpoint is aimed at its
  // centre.
  if (t.tpang[k] == 360) opt_branch(xxx, yyy, m, nwp, t.tpx, t.tpy, t.tpang, t.tprad, dx, dy);
  else if (m == nwp - 1 && t.tpang[k] == 180) optim_line(m, xxx, yyy, zzz, dx, dy);
  if (std::fabs(dx) > max_aim_offset || std::fabs(dy) > max_aim_offset) dx = dy = 0.0f;
  v.aim_ground = set_aim(m, dx, dy);
  tp_min_alt[1][k] = std::max(v.aim_ground, turnpoint_floor(m));
  v.aim_x = my_task.tpx_o[k];
  v.aim_y = my_task.tpy_o[k];
  const float ax = v.aim_x - xxx, ay = v.aim_y - yyy;
  v.dist_aim = std::hypot(ax, ay);
  v.dz_aim = height_needed(ax, ay, v.dist_aim);
  leg_distances(m, ntot, xxx, yyy, v);
  v.dist_left = rd_fpl_4.dist_tot - v.dist_flown;
  // Whole seconds since the start.
  task_progress.tasktime = std::round(ttt - my_task.tptim[1]);
  averages(m, ttt, v);
  return true;
}

// Z is the higher of the ground and the turnpoint floor. At the finish a positive finishminalt
// also raises it.
void target_record(int nwp, task_fix_values& v) {
  v.pp_tgt = {0.0f, 0.0f, 0.0f};
  if (Next_WP <= 0) return;
  float floor = turnpoint_floor(Next_WP);
  if (Next_WP == nwp - 1 && rd_fpl_4.finishminalt > 0.0f) floor = std::max(floor, rd_fpl_4.finishminalt);
  v.pp_tgt = {mirror_x(v.aim_x), v.aim_y, std::max(v.aim_ground, floor)};
}

void leg_heights(int nwp) {
  for (int i = 2; i <= nwp - 1; ++i) {
    const size_t k = at(i);
    const float dx = my_task.tpx_o[k] - my_task.tpx_o[k - 1], dy = my_task.tpy_o[k] - my_task.tpy_o[k - 1];
    // Recomputed on every fix because the aim points move.
    dz_tp[k] = height_needed(dx, dy, std::hypot(dx, dy));
  }
}

// Disarms only when arming is required. task_finished, tp_n and the window sides stay as they are.
void reset_task() {
  my_task.task_started = false;
  if (quenth00.qarmstart) quenth00.start_armed = false;
  TPOK.fill(0);
  my_task.tptim.fill(0.0f);
  Next_WP = 1;
}

float newest_fix_time() { return history_fix(loca02.ntot).t; }

} // namespace

float turnpoint_floor(int i) {
  if (i < 0 || i >= tp_count) return 0.0f;
  const auto& t = rd_fpl_1;
  const size_t k = at(i);
  // A window's bottom is its centre altitude minus half its height: tpalt 1500 m and tphei 400 m
  // give 1300 m.
  return t.tpsec[k] == tpsec_window ? t.tpalt[k] - t.tphei[k] / 2.0f : t.tpwid[k];
}

void reset_task_progress() {
  task_progress = task_progress_state{};
  const int nwp = task_count();
  for (int i = 1; i <= nwp - 1; ++i) {
    const size_t k = at(i);
    if (rd_fpl_1.tpsec[k] != tpsec_window) continue;
    // Example: tpazi 0 gives a = 90 degrees, so the direction is (0, 1).
    const float a = rd_fpl_1.tpazi[k] * std::numbers::pi_v<float> / 180.0f + std::numbers::pi_v<float> / 2.0f;
    task_progress.tp_dx[k] = std::cos(a);
    task_progress.tp_dy[k] = std::sin(a);
  }
}

task_fix_values task_step(int ntot, float ttt, float xxx, float yyy, float zzz) {
  task_fix_values v;
  const int nwp = task_count();
  if (nwp < 2 || ntot < 1) return v;
  // Keeps Next_WP a valid turnpoint even if the plan has shrunk.
  Next_WP = std::clamp(Next_WP, 1, nwp - 1);
  const bool finished = my_task.task_finished;
  // If this call starts the task, running below already handles the same fix, because finished was
  // read before it.
  detect_start(ntot, ttt, nwp);
  if (finished) after_finish(nwp, v);
  else if (!my_task.task_started) before_start(xxx, yyy, zzz, nwp, v);
  else if (!running(ntot, ttt, xxx, yyy, zzz, nwp, v)) after_finish(nwp, v);
  v.tasktime = task_progress.tasktime;
  v.ave_cur = task_progress.ave_cur;
  v.ave_tot = task_progress.ave_tot;
  target_record(nwp, v);
  std::printf("task %d %d %d %g %g %g %g %g\n", my_task.task_started ? 1 : 0, TPOK[2], Next_WP, v.pp_tgt[0],
              v.pp_tgt[1], v.pp_tgt[2], v.aim_x - rd_fpl_1.tpx[at(Next_WP)], v.aim_y - rd_fpl_1.tpy[at(Next_WP)]);
  leg_heights(nwp);
  return v;
}

void shift_task_fix_indices() {
  // Keeps the stored indices pointing at the same fixes after the history drops its oldest one.
  for (int& n : task_progress.tp_n) n = std::max(n - 1, 0);
}

void advance_tp() {
  if (!my_task.condor_started) return;
  const int nwp = task_count();
  // Three cases: an armed task that has not started starts now; a started, armed task not yet on
  // its final leg marks Next_WP reached; otherwise an unfinished task is reset.
  if (!my_task.task_started && quenth00.start_armed) {
    // As a start passage, so an area task measures from the start's centre.
    start_passed(loca02.ntot, newest_fix_time());
    return;
  }
  if (my_task.task_started && Next_WP < nwp - 1 && quenth00.start_armed) {
    TPOK[at(Next_WP)] = 1;
    my_task.tptim[at(Next_WP)] = newest_fix_time();
    ++Next_WP;
    return;
  }
  if (!my_task.task_finished) reset_task();
}

void reset_tsk() {
  std::printf("reset_tsk %d %d\n", my_task.condor_started ? 1 : 0, my_task.task_finished ? 1 : 0);
  if (my_task.condor_started && !my_task.task_finished) reset_task();
}

void arm_start() {
  if (my_task.condor_started && !my_task.task_finished && quenth00.qarmstart) quenth00.start_armed = true;
}

void advance_aat_tp() {}

int in_start_sector() {
  const int nwp = task_count();
  const int ntot = loca02.ntot;
  if (nwp < 3 || ntot < 1) return 0;
  // A widened copy of the start zone; the plan itself stays as it is.
  auto hei = rd_fpl_1.tphei;
  auto rad = rd_fpl_1.tprad;
  hei[1] += 500.0f;
  rad[1] += 1000;
  const fix_position p = history_fix(ntot);
  const auto& t = rd_fpl_1;
  if (!in_sector(p.x, p.y, p.z, 1, nwp, t.tpx, t.tpy, rad, t.tpang, t.tpwid, hei, rd_fpl_4.finishminalt)) return 0;
  // The glider's displacement over the last 10 fixes (or since fix 1) is projected on the
  // direction from the start to turnpoint 2; a positive product means it is heading out on the
  // course.
  const fix_position q = history_fix(std::max(ntot - 10, 1));
  const float dot = (p.x - q.x) * (t.tpx[2] - t.tpx[1]) + (p.y - q.y) * (t.tpy[2] - t.tpy[1]);
  return dot > 0.0f ? 1 : 0;
}
