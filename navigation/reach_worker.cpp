#include "navigation/reach_worker.h"

#include "navigation/data_extents.h"
#include "navigation/display_trajectory.h"
#include "navigation/final_glide_aim.h"
#include "navigation/map_view.h"
#include "navigation/task_progress.h"
#include "navigation/task_progress_records.h"
#include "reach/airspace_proximity.h"
#include "simulator/flight_plan_records.h"
#include "simulator/speed_to_fly.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_inputs.h"
#include "state/map_layout.h"
#include "state/reach_generation.h"
#include "state/reach_worker_state.h"
#include "state/shared_mod.h"
#include "state/task_tables.h"
#include "support/elapsed.h"
#include "support/log.h"
#include "support/messages.h"
#include "terrain/reach_guard.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

namespace {

constexpr float calm_wind_mps = 0.5f; // m/s: below it the straight route ignores the wind
constexpr int worker_rest_ms = 5;     // the worker's pause before it signals its end

// The task state a run reads, copied when it starts.
struct task_inputs {
  int Next_WP = 1, Tgt_WP = 1, nb_tp = 0;
  float XTrg = 0.0f, YTrg = 0.0f, ZTrg = 0.0f, z_NxtWP_LD = 0.0f;
  std::array<float, task_tp_count> dz_tp{};
  tp_rows<3> tp_pp_o{};
  std::vector<std::array<float, 2>> outline; // the next turnpoint's zone, map X, y
  float aim_floor = 0.0f, tp_floor = 0.0f;
  int opt_sect = 0;
};

struct reach_job {
  reach_snapshot reach;
  float x_rch = 0.0f, y_rch = 0.0f, z_rch = 0.0f; // the glider snapshot (the reach may start elsewhere)
  task_inputs task;
  profile_settings profile;
};

// What a run hands to the main thread.
struct worker_output {
  reach_status status = reach_status::cancelled;
  reach_result reach;
  bool route = false, arrival = false, aim_moved = false, deg_views = false;
  aim_work w; // the route and its profile
  std::array<int, route_capacity> is_wp{};
  int reachable = 0, np_deg = 0, next_wp = 0;
  float z_tgt = 0.0f, dd_tgt = 0.0f, z_fin = 0.0f;
  float xtrg = 0.0f, ytrg = 0.0f, aim_min_alt = 0.0f;
  float rchtim = 0.0f;
};

std::thread worker;
std::unique_ptr<worker_output> output; // the worker writes it until ThreadDone
bool output_pending = false;           // a finished run not yet published or dropped
bool abandoned = false;                // the watchdog gave the running run up
bool kill_pending = false;             // the next run follows a kill
int run_no = 0;
std::atomic<bool> worker_ended{true};
reach_compute_fn compute = nullptr;

int clamp_tp(int i) { return std::clamp(i, 0, task_tp_count - 1); }

task_inputs take_task_inputs() {
  task_inputs t;
  t.Next_WP = Next_WP, t.Tgt_WP = Tgt_WP, t.nb_tp = nb_tp;
  t.XTrg = XTrg, t.YTrg = YTrg, t.ZTrg = ZTrg, t.z_NxtWP_LD = z_NxtWP_LD;
  t.dz_tp = dz_tp, t.tp_pp_o = tp_pp_o;
  const int n = clamp_tp(Next_WP);
  const int count = std::clamp(tp_sec_num[static_cast<std::size_t>(n)], 0, tp_outline_capacity);
  for (int j = 0; j < count; ++j)
    t.outline.push_back({tp_sec_pp[0][static_cast<std::size_t>(j)][static_cast<std::size_t>(n)],
                         tp_sec_pp[1][static_cast<std::size_t>(j)][static_cast<std::size_t>(n)]});
  // The zone's floor: a window's bottom, a sector's floor; the finish adds its minimum altitude.
  t.tp_floor = turnpoint_floor(n);
  t.aim_floor = n == nb_tp - 1 ? std::max(t.tp_floor, rd_fpl_4.finishminalt) : t.tp_floor;
  t.opt_sect = opt_sect;
  return t;
}

std::unique_ptr<reach_job> take_job() {
  auto job = std::make_unique<reach_job>();
  job->reach = take_reach_snapshot(quenthaler_mod::ppsec, loca02.ntot);
  job->reach.killed = ThreadKilled != 0 || kill_pending;
  kill_pending = false;
  job->x_rch = XRch, job->y_rch = YRch, job->z_rch = ZRch;
  job->task = take_task_inputs();
  job->profile = current_profile_settings();
  job->profile.poll_cancel = true;
  const task_inputs& t = job->task;
  // Target two ahead and the glider above the next turnpoint: the reach starts there.
  if (t.Tgt_WP == t.Next_WP + 1 && t.z_NxtWP_LD > t.ZTrg) {
    const auto n = static_cast<std::size_t>(clamp_tp(t.Next_WP));
    job->reach.x0 = t.tp_pp_o[0][n], job->reach.y0 = t.tp_pp_o[1][n], job->reach.z0 = t.z_NxtWP_LD;
  }
  return job;
}

float leg_losses(const task_inputs& t, int from, int to) {
  float s = 0.0f;
  for (int k = std::max(from, 0); k <= std::min(to, task_tp_count - 1); ++k) s += t.dz_tp[static_cast<std::size_t>(k)];
  return s;
}

// The straight route from the glider to the target at the working glide ratio.
void straight_route(const reach_job& job, float xtrg, float ytrg, aim_work& w, std::array<int, route_capacity>& is_wp) {
  const reach_snapshot& s = job.reach;
  const float dx = xtrg - s.XPla, dy = ytrg - s.YPla, d = std::hypot(dx, dy);
  if (!(d > 0.0f) || !(s.WGR > 0.0f)) return;
  const float f = s.WindSpeed / 3.6f > calm_wind_mps ? fmod_f(-dx / d, dy / d, s.wind).factor : 1.0f;
  w.ppman[0] = {job.x_rch, job.y_rch, job.z_rch};
  w.ppman[1] = {xtrg, ytrg, job.z_rch - f * d / s.WGR};
  is_wp[0] = 0, is_wp[1] = 1;
  w.nman = 2;
}

void route_step(const reach_job& job, worker_output& o) {
  const task_inputs& t = job.task;
  if (!(t.XTrg > 0.0f && t.YTrg > 0.0f)) return;
  o.route = true;
  aim_work& w = o.w;
  const route_grid rg{o.reach.grid.view(o.reach.n1, o.reach.n2), o.reach.rch001, o.reach.ngri};
  const int appended = std::max(t.Tgt_WP - t.Next_WP, 0);
  const int room = route_capacity - appended;
  float xtrg = t.XTrg, ytrg = t.YTrg;
  get_reach_prof(job.x_rch, job.y_rch, job.z_rch, xtrg, ytrg, rg, job.profile, w.nman, w.ppman, room);
  // A start off the terrain window (no vertex) counts as no route.
  int reachable = w.nman > 0 ? 1 : 0;
  const bool finish = t.Tgt_WP == t.nb_tp - 1;
  const bool inner = t.Tgt_WP >= 2 && t.Tgt_WP <= t.nb_tp - 2;
  if (t.opt_sect != 0 && t.Tgt_WP == t.Next_WP && (finish || (inner && !reachable))) {
    std::printf("optim_finish %f %f\n", xtrg, ytrg);
    const float t1 = elapsed_time();
    auto work = std::make_unique<aim_work>();
    const aim_zone zone{t.outline, t.aim_floor, t.tp_floor};
    reachable = optim_finish(job.x_rch, job.y_rch, job.z_rch, xtrg, ytrg, o.aim_min_alt, zone, rg, job.profile, *work);
    std::printf("%d %f\n", reachable, elapsed_time() - t1);
    if (reachable) {
      o.aim_moved = true, o.xtrg = xtrg, o.ytrg = ytrg, o.next_wp = t.Next_WP;
      // The route shown goes to the aim point found, not to the last point tried.
      get_reach_prof(job.x_rch, job.y_rch, job.z_rch, xtrg, ytrg, rg, job.profile, w.nman, w.ppman, room);
      reachable = w.nman > 0 ? 1 : 0;
    }
  }
  o.reachable = reachable;
  if (reachable) {
    std::fill(o.is_wp.begin(), o.is_wp.end(), 0);
    o.is_wp[static_cast<std::size_t>(w.nman - 1)] = 1;
  } else {
    straight_route(job, xtrg, ytrg, w, o.is_wp);
  }
  man_gnd_prof(true, w.nman, w.ppman, w.p2deg, w.p2gnd, w.np_gnd, job.profile);
  if (t.Next_WP < t.Tgt_WP && w.nman > 0 && w.nman + appended <= route_capacity) {
    for (int k = t.Next_WP + 1; k <= std::min(t.Tgt_WP, task_tp_count - 1); ++k) {
      const auto n = static_cast<std::size_t>(w.nman);
      w.ppman[n] = {t.tp_pp_o[0][static_cast<std::size_t>(k)], t.tp_pp_o[1][static_cast<std::size_t>(k)],
                    w.ppman[n - 1][2] - t.dz_tp[static_cast<std::size_t>(k)]};
      o.is_wp[n] = 1;
      ++w.nman;
    }
    man_gnd_prof(true, w.nman, w.ppman, w.p2deg, w.p2gnd, w.np_gnd, job.profile);
  }
  o.np_deg = std::max(w.nman, 0);
  if (w.nman > 0) {
    o.arrival = true;
    o.z_tgt = w.p2deg[w.nman - 1][1];
    o.dd_tgt = w.p2deg[w.nman - 1][0];
    std::printf(" i z_TgtWP %d %f\n", w.nman - 1, o.z_tgt);
    o.z_fin = o.z_tgt - leg_losses(t, t.Tgt_WP + 1, t.nb_tp - 1);
  }
  o.deg_views = t.Tgt_WP >= t.Next_WP;
}

void MyThreadFunction(std::unique_ptr<reach_job> job, worker_output* out) {
  const float t0 = elapsed_time();
  rearm_zone_overflow_log();
  out->status = (compute ? compute : run_live_reach)(job->reach, out->reach);
  if (out->status == reach_status::done && !reach_cancel_requested()) route_step(*job, *out);
  if (reach_cancel_requested()) out->status = reach_status::cancelled;
  out->rchtim = elapsed_time() - t0;
  std::this_thread::sleep_for(std::chrono::milliseconds(worker_rest_ms));
  reach_run_end();
  ThreadDone.store(1, std::memory_order_release);
  worker_ended.store(true, std::memory_order_release);
}

void publish(worker_output& o) {
  publish_reach_result(o.reach);
  ++reach_generation;
  RchTim = o.rchtim;
  Computed = 1;
  getminmax(true);
  xbaro = xbaromax;
  set_ortho();
  if (o.route) {
    ndeg_sel = na_deg = no_profile_selected;
    ManDeg = RchDeg = 1;
    ppman = o.w.ppman;
    nman = o.w.nman;
    Is_WPman = o.is_wp;
    std::memcpy(p2deg, o.w.p2deg, sizeof p2deg);
    std::memcpy(p2gnd, o.w.p2gnd, sizeof p2gnd);
    np_deg = o.np_deg;
    np_gnd = o.w.np_gnd;
    Next_TP_Reachable = o.reachable;
    if (o.arrival) z_TgtWP = o.z_tgt, dd_TgtWP = o.dd_tgt, z_FinWP = o.z_fin;
    // The aim point belongs to the turnpoint the run aimed at.
    if (o.aim_moved && Next_WP == o.next_wp) {
      XTrg = o.xtrg, YTrg = o.ytrg;
      tp_min_alt[1][static_cast<std::size_t>(clamp_tp(o.next_wp))] = o.aim_min_alt;
    }
  }
  if (o.deg_views) {
    deg_minmax();
    set_ortho();
  }
}

// With ThreadDone set: the thread is joined (it is past its work) and its
// output published once, unless it was abandoned or cancelled.
void collect_finished_run() {
  if (ThreadDone.load(std::memory_order_acquire) == 0) return;
  if (worker.joinable()) worker.join();
  if (!output_pending) return;
  output_pending = false;
  if (!abandoned && output && output->status == reach_status::done) publish(*output);
  abandoned = false;
}

bool wait_worker_end(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!worker_ended.load(std::memory_order_acquire)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

} // namespace

bool start_reach_worker_if_due(int serial_bytes, float ttt) {
  if (serial_bytes < reach_start_min_bytes || ThreadDone.load(std::memory_order_acquire) == 0 || !PDA || ntrj < 3)
    return false;
  if (!reach_grid_usable()) return false;
  collect_finished_run();
  update_baro_data(ntrj - 1);
  ThreadDone.store(0);
  XRch = XPla, YRch = YPla, ZRch = ZPla;
  if (TEZ) ZRch += dZ_TE(VFmax, VPla_mps);
  TRch = TPla, N_TRch = NPla;
  CloseToStart = in_start_sector();
  RchDbg = 2;
  t_Thread = ttt;
  Computing = 0, Computed = 1;
  begin_reach_run();
  std::unique_ptr<reach_job> job = take_job();
  if (!output) {
    output = std::make_unique<worker_output>();
  } else {
    // The work grids stay: a run of the same size computes into them again.
    reach_arrays grid = std::move(output->reach.grid);
    *output = worker_output{};
    output->reach.grid = std::move(grid);
  }
  output_pending = true;
  worker_ended.store(false);
  Thread1 = ++run_no;
  try {
    worker = std::thread(MyThreadFunction, std::move(job), output.get());
  } catch (const std::exception& e) {
    log_message_f(std::string("Reach run not started: ") + e.what());
    reach_run_end();
    worker_ended.store(true);
    output_pending = false;
    Thread1 = 0;
    ThreadDone.store(1);
    return false;
  }
  return true;
}

void watch_reach_worker(float ttt) {
  ThreadKilled = 0;
  const float age = ttt - t_Thread;
  if (Thread1 == 0 || ThreadDone.load(std::memory_order_acquire) != 0 || !(age > reach_watchdog_s)) return;
  RchTim = age;
  ThreadKilled = 1;
  kill_pending = true;
  char msg[128];
  std::snprintf(msg, sizeof msg, "Elapsed time = %f => TerminateThread %d", age, Thread1);
  error_message_qzk_c(msg, s_warning);
  abandoned = true;
  request_reach_cancel();
  Thread1 = 0;
  if (wait_worker_end(reach_kill_join_ms)) {
    collect_finished_run();
    return;
  }
  // Still running: it keeps its count and ThreadDone stays 0, so no run
  // starts and every wait holds until it ends; then it publishes nothing.
  std::snprintf(msg, sizeof msg, "TerminateThread Error: %ld", worker_not_ended);
  log_message_f(msg);
}

bool publish_reach_if_done() {
  if (ThreadDone.load(std::memory_order_acquire) == 0) return false;
  collect_finished_run();
  zBf_Tgt = z_TgtWP;
  zBf_Fin = z_FinWP;
  return true;
}

bool stop_reach_worker_bounded(int ms) {
  if (!worker.joinable()) return true;
  abandoned = true;
  request_reach_cancel();
  if (wait_worker_end(ms)) {
    collect_finished_run();
    return true;
  }
  log_message_f("Reach run still active at exit");
  worker.detach();
  (void)output.release(); // the detached run still writes into it
  return false;
}

void set_reach_compute(reach_compute_fn fn) { compute = fn; }

int reach_runs_started() { return run_no; }
