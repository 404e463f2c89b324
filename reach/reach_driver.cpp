/*
 * Runs reach computations and hands their results to the display. A live run takes a snapshot of
 * the globals, works in its own reusable grids, and picks its starting step from the last run's
 * time. It makes call 1 and a neighbour pass, then, while time allows, halves the step, refines,
 * and makes two more calls. publish_reach_result swaps its grids into the display buffers only if
 * the display size is still the one the run used. Compute_Rch instead computes in the display
 * buffers, repeating passes until one adds no cell. Buffers are resized only after
 * wait_until_no_reach_run returns.
 */
#include "reach/reach_driver.h"

#include "airspace/airspace_mod.h"
#include "airspace/airspace_records.h"
#include "navigation/task_progress_records.h"
#include "reach/reach_compute.h"
#include "reach/reach_refine.h"
#include "reach/reach_results.h"
#include "settings/settings_records.h"
#include "settings/upd_prm.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/reach_display.h"
#include "state/reach_generation.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_layer_inputs.h"
#include "state/startup_state.h"
#include "support/elapsed.h"
#include "support/fatal.h"
#include "support/log.h"
#include "support/program_state.h"
#include "terrain/reach_guard.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <exception>
#include <string>

reach_driver_state reach_driver;

namespace {

// get_reach_p calls of the current run; reset at each run's start, read by reach_calls_last_run.
int calls = 0;

void call(reach_run& run, int& nex, int ngri, const reach_snapshot& in) {
  ++calls;
  get_reach_p(run, nex, ngri, in.x0, in.y0, in.z0, in.t0, in.nt0);
}

[[noreturn]] void out_of_memory(const char* text) {
  std::printf("%s\n", text);
  log_message_f(text);
  set_fatal_status(1);
  fatal_exit();
}

// The display buffers and the predecessors of the synchronous recomputation.
reach_grid display_grid() {
  return {RcDim1, RcDim2, ppp_rch.data(), n_rch.data(), reachable_mod::l_connect.data()};
}

} // namespace

// On an allocation failure all three vectors are emptied, so the next reuse fails its size test
// and tries create again.
bool reach_arrays::create(int n1, int n2) {
  try {
    const std::size_t cells = static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2);
    ppp.assign(3 * cells, rch_z_reset);
    n.assign(cells, rch_not_candidate);
    lc.assign(cells, rch_no_pred);
    return true;
  } catch (const std::exception&) {
    ppp = {}, n = {}, lc = {};
    return false;
  }
}

// When the sizes already match the old contents stay; first_call resets every cell before use.
bool reach_arrays::reuse(int n1, int n2) {
  const std::size_t cells = static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2);
  if (ppp.size() == 3 * cells && n.size() == cells && lc.size() == cells) return true;
  return create(n1, n2);
}

// At least 1 x 1 cells are allocated. Buffers are reallocated only when empty or when RcDim
// changed since the last allocation, which RcDim1_00, RcDim2_00 record. A failure ends the
// program.
void alloc_Rch() {
  wait_until_no_reach_run("Reach buffers"); // a live run may still read the old size
  const std::size_t cells = static_cast<std::size_t>(std::max(RcDim1, 1)) * static_cast<std::size_t>(std::max(RcDim2, 1));
  const bool resize = RcDim1 != RcDim1_00 || RcDim2 != RcDim2_00;
  try {
    if (ppp_rch.empty() || resize) ppp_rch.resize(3 * cells);
  } catch (const std::exception&) {
    out_of_memory(ppp_rch.empty() ? "ppp_rch malloc failed" : "ppp_rch realloc failed");
  }
  try {
    if (n_rch.empty() || resize) n_rch.resize(cells);
  } catch (const std::exception&) {
    out_of_memory(n_rch.empty() ? "n_rch malloc failed" : "n_rch realloc failed");
  }
  RchAllocated = 1;
  RcDim1_00 = RcDim1;
  RcDim2_00 = RcDim2;
  std::printf("RchAllocated %d\n", RchAllocated);
}

void begin_reach_run() {
  wait_until_no_reach_run("Reach start");
  if (RchAllocated == 0 || RcDim1 != RcDim1_00 || RcDim2 != RcDim2_00) alloc_Rch();
  reach_run_begin();
}

int reach_calls_last_run() { return calls; }

// Copies fixes 1..ntot, four values each with the time first, into a 1-based vector, clamping the
// count to the fixes held. The run then reads no global input.
reach_snapshot take_reach_snapshot(const fix_history& ppsec, int ntot_fixes) {
  reach_snapshot s;
  s.x0 = XRch, s.y0 = YRch, s.z0 = ZRch, s.t0 = TRch, s.nt0 = N_TRch;
  s.n1 = RcDim1, s.n2 = RcDim2;
  const int ntot = std::clamp(ntot_fixes, 0, ppsec.fixes());
  s.fixes.resize(static_cast<std::size_t>(ntot) + 1);
  for (int k = 1; k <= ntot; ++k)
    s.fixes[static_cast<std::size_t>(k)] = {ppsec(0, k), ppsec(1, k), ppsec(2, k), ppsec(3, k)};
  s.as_in = airspace_mod.as_in;
  s.wind = current_glide_wind_inputs();
  s.qwind = quenth00.qwind;
  s.sfty_g = loca00.sfty_g, s.sfty_h = loca00.sfty_h, s.vfmax = loca00.vfmax;
  s.num_threads = std::clamp(quenth00.num_threads, 1, max_reach_chunks);
  s.min_gri = quenth00.min_gri, s.max_gri = quenth00.max_gri;
  s.qdecentr = quenth00.qdecentr, s.qnav = quenth00.qnav, s.qrefgri = quenth00.qrefgri;
  s.qcheckas_trj = as0003.qcheckas_trj, s.qchk_posas = as0003.qchk_posas;
  s.qdbg_l_0 = quendbg00.qdbg_l_0;
  s.XPla = XPla, s.YPla = YPla, s.ZPla = ZPla, s.WGR = WGR, s.WindSpeed = WindSpeed;
  s.N_ArrHei = N_ArrHei, s.ShoRch = ShoRch;
  s.x_glider = XRch, s.y_glider = YRch;
  // The landing list as the map shows it: the landing areas, then the
  // markers the pilot set (map X, y, elevation).
  const int nb = std::clamp(nb_apt, 0, std::min(apt_display_capacity, max_landing_areas));
  s.landings.reserve(static_cast<std::size_t>(nb));
  for (int k = 0; k < nb; ++k) {
    const auto* nam = apt_nam[k];
    // strnlen stops at apt_name_size even if a name lacks its terminator.
    s.landings.push_back({apt_pp[k][0], apt_pp[k][1], apt_pp[k][2], apt_di[k], apt_sel[k] != 0,
                          std::string(nam, strnlen(nam, apt_name_size))});
  }
  s.nb_mkr = std::clamp(nb_mkr, 0, marker_capacity);
  s.infile = loca_c.infile;
  s.apt_rch_prev = apt_rch;
  return s;
}

// Step choice: a killed run or the first one (rchtim 0) starts at max_gri; a fast last run halves
// the start step down to min_gri; a slow one doubles it up to max_gri. Example: start 4, a fast
// run, min 1 give 2.
reach_status run_live_reach(const reach_snapshot& in, reach_result& result) {
  calls = 0;
  result.n1 = in.n1, result.n2 = in.n2;
  if (!result.grid.reuse(in.n1, in.n2)) {
    log_message_f("{W}Reach run not made: no memory for its work grids");
    return reach_status::no_memory;
  }
  reach_run run(in, result.grid.view(in.n1, in.n2));
  if (run.cancel()) return reach_status::cancelled; // a new grid takes a while
  std::printf("%s\n", std::string(65, '-').c_str());
  run.posi00.nav_tim = elapsed_time();
  const float nav_tim = run.posi00.nav_tim;
  reach_driver_state& d = reach_driver;
  if (in.killed || d.rchtim == 0.0f) d.start_gri = in.max_gri;
  else if (d.rchtim < rch_fast_run && d.start_gri > in.min_gri) d.start_gri /= 2;
  else if (d.rchtim > rch_slow_run && d.start_gri < in.max_gri) d.start_gri *= 2;
  std::printf("RchTim %g %d %d %d\n", d.rchtim, in.max_gri, d.start_gri, in.min_gri);
  run.refining = false;
  int ngri = d.start_gri;
  upd_rchgri(ngri);
  int nex = nex_first_call;
  float t_last = elapsed_time();
  // One call, then its trace line: what, the step, its seconds, the seconds of the run.
  auto timed = [&](const char* what, auto&& step) {
    const float t_call = elapsed_time();
    step();
    t_last = elapsed_time();
    std::printf("%s %d %g %g\n", what, ngri, t_last - t_call, t_last - nav_tim);
  };
  // Call 1 (or the direct glides again), then one neighbour pass.
  auto two_calls = [&] {
    timed("P1  ", [&] { call(run, nex, ngri, in); });
    if (!run.cancelled) timed("P2  ", [&] { call(run, nex, ngri, in); });
  };
  two_calls();
  if (in.qrefgri) {
    run.refining = true;
    // Each refinement halves the step, refines from the coarser result, then repeats the direct
    // glides and one neighbour pass. It stops on cancel, at min_gri, or once the run has used
    // rch_slow_run seconds.
    while (!run.cancel() && ngri > in.min_gri && t_last - nav_tim < rch_slow_run) {
      ngri /= 2;
      timed("R   ", [&] { refine_reach(run, nex, ngri, in.x0, in.y0, in.z0); });
      nex = nex_repeat_direct;
      two_calls();
    }
    run.refining = false;
  }
  if (run.cancelled) return reach_status::cancelled;
  // Recorded only for runs that finished, so a cancelled run does not steer the next step choice.
  d.rchtim = t_last - nav_tim;

  result.ngri = ngri;
  result.rch001 = run.rch001;
  result.posi00 = run.posi00;
  result.xdcnt = run.xdcnt, result.ydcnt = run.ydcnt;
  result.lim = {in.x_glider, in.y_glider, in.x_glider, in.y_glider, 0.0f, 0.0f};
  const float range = to_agl(run.g, run.rch001, run.posi00, ngri, in.sfty_g, result.lim);
  write_reach_stats(reach_stats_row(in.t0, in.z0, range, ngri, elapsed_time() - nav_tim, cmndta001.qfr));
  // Starts from the previous reachability so that Reachable_Apts updates the entries rather than
  // building them anew.
  result.apt_rch = in.apt_rch_prev;
  Reachable_Apts(in, run.g, run.rch001, in.min_gri, result.apt_rch);
  result.landing_xy.clear();
  for (const reach_landing& l : in.landings) result.landing_xy.push_back({l.x, l.y});
  return reach_status::done;
}

// After the swaps r.grid holds the previous display buffers, of the display's size.
void publish_reach_result(reach_result& r) {
  if (r.n1 != RcDim1 || r.n2 != RcDim2) return; // a configuration load changed the size meanwhile
  ppp_rch.swap(r.grid.ppp);
  n_rch.swap(r.grid.n);
  reachable_mod::l_connect.swap(r.grid.lc);
  rch001 = r.rch001;
  posi00 = r.posi00;
  RchGri = r.ngri;
  quenth00.ngri_cur = r.ngri;
  XDcnt = r.xdcnt, YDcnt = r.ydcnt;
  ppp_rch_lim = r.lim;
  // A marker set or replaced since the run's snapshot was not computed by
  // it: the entry keeps what the map gave it rather than another's height.
  const int n = std::clamp(nb_apt, 0, std::min(apt_display_capacity, max_landing_areas));
  for (int k = 0; k < n; ++k) {
    const auto u = static_cast<std::size_t>(k);
    // Exact comparison of the map position against the snapshot's landing list.
    const bool same = u < r.landing_xy.size() && r.landing_xy[u][0] == apt_pp[k][0] && r.landing_xy[u][1] == apt_pp[k][1];
    // apt_rch entries sit one above the landing index.
    if (!same) r.apt_rch[u + 1] = apt_rch[u + 1];
  }
  apt_rch = r.apt_rch;
  ReachDone = 1;
}

bool reach_grid_usable() {
  if (RcDim1 >= min_reach_dim && RcDim2 >= min_reach_dim) return true;
  log_message_f("Reach grid of " + std::to_string(RcDim1) + " x " + std::to_string(RcDim2) +
                " cells: no reach computed");
  return false;
}

// Synchronous run in the display buffers. With RchDbg 2 only one step, RchGriMin, is computed.
// Otherwise the run starts at RchGriMax and halves down to RchGriMin, with up to max_pass + 1
// calls per step, stopping a step when a call reaches no new cell.
void Compute_Rch(const reach_snapshot& in) {
  if (!reach_grid_usable()) return; // a grid of no size would make buffers of every size
  begin_reach_run();
  calls = 0;
  const std::size_t cells = static_cast<std::size_t>(RcDim1) * static_cast<std::size_t>(RcDim2);
  // l_connect is not handled by alloc_Rch, so it is sized here.
  if (reachable_mod::l_connect.size() != cells) reachable_mod::l_connect.assign(cells, rch_no_pred);
  reach_snapshot s = in;
  s.n1 = RcDim1, s.n2 = RcDim2;
  reach_run run(s, display_grid());
  run.posi00 = posi00; // the statistics count from the last live run's start
  RchGri = RchDbg == 2 ? RchGriMin : RchGriMax;
  ReachDone = 0;
  Computing = 1;
  int nex = nex_first_call;
  // With RchGriMax below RchGriMin (and RchDbg not 2) no pass runs; the results below are still
  // written from the buffers as they stand.
  const bool refine = !(RchDbg != 2 && RchGriMax < RchGriMin);
  for (bool first = true; refine; first = false) {
    if (!first) {
      if (RchGri <= RchGriMin) break;
      RchGri /= 2;
      std::printf("%d m grid - pass: %d\n", 90 * RchGri, 0);
      // The refinement starts from the snapshot, as the passes do.
      refine_reach(run, nex, RchGri, s.x0, s.y0, s.z0);
      nex = nex_repeat_direct;
      if (DBG || RchDbg == 1) post_redisplay();
    }
    for (int pass = 0; pass <= max_pass && !run.cancel(); ++pass) {
      call(run, nex, RchGri, s);
      if (DBG || RchDbg == 1) post_redisplay();
      if (nex == 0) break;
    }
    if (RchDbg == 2 || run.cancelled) break;
  }
  posi00 = run.posi00;
  rch001 = run.rch001;
  quenth00.ngri_cur = RchGri;
  XDcnt = run.xdcnt, YDcnt = run.ydcnt;
  // Elements 4 and 5 keep their previous values.
  ppp_rch_lim = {s.x_glider, s.y_glider, s.x_glider, s.y_glider, ppp_rch_lim[4], ppp_rch_lim[5]};
  reach_grid g = display_grid();
  const float range = to_agl(g, rch001, posi00, RchGri, s.sfty_g, ppp_rch_lim);
  write_reach_stats(reach_stats_row(s.t0, s.z0, range, RchGri, elapsed_time() - posi00.nav_tim, cmndta001.qfr));
  Reachable_Apts(s, g, rch001, RchGriMin, apt_rch);
  ReachDone = 1;
  // Raised once per finished computation, after ReachDone, so readers can tell a new result.
  ++reach_generation;
  Computing = 0;
  reach_run_end();
}
