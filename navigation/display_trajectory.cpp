/*
 * Keeps the display trajectory pptrj and the live values the side bar shows. upd_trj appends each
 * fix through append, copies the hand-over records into display globals, and switches to and from
 * the thermal view. When the newest point was the one shown, it moves the shown point to the new
 * fix through update_baro_data. still_glider_at_takeoff, drop_newest_trj_point and restart_track
 * edit the stored points. break_pending carries a track break to the next append when no stored
 * point can take it. update_baro_data derives heading and speeds from neighbouring points and
 * never across a break.
 */
#include "navigation/display_trajectory.h"

#include "simulator/flight_plan_records.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/flight_hooks.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_generation.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "terrain/ground_height.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float min_time_step = 0.0001f; // s; shorter differences give no speeds

bool break_pending = false; // the next point appended starts a new piece of track

// Drops the oldest point; the indices that point into the trajectory follow.
void drop_oldest_point() {
  // Shifts every point one slot down. NPla and N_TRch index pptrj, so they move with it: NPla 10
  // becomes 9, and N_TRch stops at 0.
  std::copy(pptrj.begin() + 1, pptrj.begin() + ntrj, pptrj.begin());
  --ntrj;
  if (NPla > 0) --NPla;
  N_TRch = std::max(N_TRch - 1, 0);
}

void append(const live_record& pp) {
  // A new slot is used only while fewer than two points are stored, or when the fix is later than
  // the newest one. Otherwise the newest slot is overwritten; a repeated fix time, for example,
  // replaces the last point.
  if (ntrj < 2 || pp[0] > pptrj[static_cast<std::size_t>(ntrj - 1)][trj_time]) {
    if (ntrj >= trj_capacity) drop_oldest_point();
    ++ntrj;
  } else {
    std::printf("DT <= 0, %f\n", static_cast<double>(pptrj[static_cast<std::size_t>(ntrj - 1)][trj_time]));
  }
  trajectory_point& p = pptrj[static_cast<std::size_t>(ntrj - 1)];
  const bool starts_piece = break_pending || starts_track_piece(p); // an overwritten point keeps its break
  // Column 5 is zeroed. The first point never carries a break mark, since there is nothing before
  // it to break from.
  p = {pp[0], pp[1], pp[2], pp[3], pp[4], 0.0f, starts_piece && ntrj > 1 ? trj_break_mark : trj_live_mark};
  break_pending = false;
}

void show_thermal_view() {
  set_message(0, CenterTherm ? "View=Auto Thermal (Cent.)" : "View=Auto Thermal");
}

void thermal_view_switch() {
  // AutoThermMode 0 turns the automatic switch off; any other value is also the number of seconds
  // another view may last while circling.
  if (AutoThermMode == 0) return;
  if (!AutoThermActive && WeAreTurning) {
    AutoThermActive = 1;
    // The view and zoom are saved so that leaving the circle restores them.
    PresetViewOld = PresetView;
    ZoomfOld = zoomf;
    zoomf = 1.0f;
    PresetView = thermal_view;
    LockView = 1;
    show_thermal_view();
  } else if (AutoThermActive && !WeAreTurning) {
    AutoThermActive = 0;
    AutoThermTime = 0.0f;
    PresetView = PresetViewOld;
    zoomf = ZoomfOld;
    LockView = 1;
    set_view_msg();
  }
  // The pilot chose another view while circling: it lasts AutoThermMode seconds.
  if (AutoThermActive && PresetView != thermal_view &&
      static_cast<float>(AutoThermMode) + AutoThermTime < CurrentTime) {
    // Example: with AutoThermMode 20 and AutoThermTime 100, the thermal view returns with
    // ZoomfTherm once CurrentTime passes 120.
    PresetView = thermal_view;
    zoomf = ZoomfTherm;
    LockView = 1;
    AutoThermTime = 0.0f;
    show_thermal_view();
  }
}

// The point shown follows the newest one unless the barogram cursor holds
// an older point: the side bar's position block and the glider come with
// the first fix, not with the first reach run.
void show_newest_point() {
  update_baro_data(ntrj - 1);
  // A zero xbaro is replaced by xbaromax, or by 1 when xbaromax is smaller.
  if (xbaro == 0) xbaro = std::max(xbaromax, 1);
}

} // namespace

void upd_trj(const live_record& pp, const target_record& pp_tgt, const summary_record& dist9) {
  // Checked before append, because append may drop the oldest point and shift NPla. Example: NPla
  // 99 with ntrj 100 counts as the newest point shown.
  const bool newest_shown = xbaro == 0 || NPla < 0 || NPla >= ntrj - 1;
  append(pp);
  trajectory_point& p = pptrj[static_cast<std::size_t>(ntrj - 1)];
  // With UDP, climb, speed, glide ratio, wind and TAS come from the record. Without it, they come
  // from the values update_baro_data last derived for the shown point, and wind and TAS are zero.
  if (GotUDP) {
    p[trj_vz] = pp[5];
    Vz_CPla = pp[5];
    Vv_CPla = pp[6];
    GR_Inst = pp[7];
    Wx30 = pp[12];
    Wy30 = pp[13];
    WSP30 = pp[14];
    WDI30 = pp[15];
    // A WDI30_0 below -9000 counts as unset and takes the first wind direction received.
    if (WDI30_0 < -9000.0f) WDI30_0 = WDI30;
    TAS = pp[21];
  } else {
    p[trj_vz] = VzPla;
    Vz_CPla = VzPla;
    Vv_CPla = VPla;
    GR_Inst = VzPla < 0.0f ? -VPla_mps / VzPla : glide_ratio_none;
    Wx30 = Wy30 = 0.0f;
    TAS = 0.0f;
  }
  VFmax = pp[16];
  dx_th = pp[8];
  dy_th = pp[9];
  TurnRadius = pp[18];
  dx_th_i = pp[19];
  dy_th_i = pp[20];
  TaskTime = pp[11];
  // Scaled by 3600; for example, 1.5 gives 5400.
  t_Gate = 3600.0f * pp[17];
  XTrg = pp_tgt[0];
  YTrg = pp_tgt[1];
  ZTrg = pp_tgt[2];
  dist_next = dist9[0];
  dist_to_fly = dist9[1];
  dist_tot = dist9[2];
  dist_flown = dist9[3];
  ave_cur = dist9[4];
  ave_tot = dist9[5];
  MC = dist9[6];
  wmass = dist9[7];
  WGR = dist9[8];
  dz_NxtWP = dist9[9];
  VTrans = dist9[10];
  AS_hdist = dist9[11];
  AS_vdist = dist9[12];
  z_NxtWP_LD = ZRch - dz_NxtWP;
  // The target waypoint is never allowed to fall behind the next waypoint.
  if (Tgt_WP < Next_WP) Tgt_WP = Next_WP;
  // The route's length comes with a reach run; till the first, the straight line.
  if (reach_generation == 0 && Tgt_WP == Next_WP) dd_TgtWP = dist_next;

  std::printf("ntrj %d", ntrj);
  std::printf("GotUDP %d\n", GotUDP);
  std::printf("Vv_CPla Vz_CPla GR_Inst %f %f %f\n", double(Vv_CPla), double(Vz_CPla), double(GR_Inst));
  std::printf("TurnRadius,dx_th,dy_th %f %f %f %f %f\n", double(TurnRadius), double(dx_th), double(dy_th),
              double(dx_th_i), double(dy_th_i));
  std::printf("Next_WP Tgt_WP %d %d\n", Next_WP, Tgt_WP);
  std::printf("Next TP %d %f %f %f\n", Next_WP, double(XTrg), double(YTrg), double(ZTrg));
  std::printf("AS dist %f %f \n", double(AS_hdist), double(AS_vdist));

  thermal_view_switch();
  if (newest_shown) show_newest_point();
}

void still_glider_at_takeoff() {
  const float x = tp_pp[0][0], y = tp_pp[1][0], z = tp_pp[2][0];
  int i = 0, j = 0;
  float ground = get_alt(x, y, i, j);
  // The negated test also treats a NaN ground height as off the terrain.
  if (!(ground > alt_outside_window)) ground = z; // off the terrain: the take-off's own elevation
  // Three identical points give the glider something to be drawn from; the time and climb columns
  // are left as they were.
  ntrj = 3;
  for (int k = 0; k < 3; ++k) {
    trajectory_point& p = pptrj[static_cast<std::size_t>(k)];
    p[trj_x] = x;
    p[trj_y] = y;
    p[trj_z] = z;
    p[trj_ground] = ground;
  }
  // The flight plan's distance is scaled by 0.001.
  dist_tot = rd_fpl_4.dist_tot * 0.001f;
  dist_to_fly = dist_tot; // nothing flown before the start
  const int t = Tgt_WP;
  // Only a target index inside both the flight plan's turnpoint count and the table is used.
  if (t >= 1 && t < std::min(nb_tp, task_tp_count)) {
    XTrg = tp_pp[0][static_cast<std::size_t>(t)];
    YTrg = tp_pp[1][static_cast<std::size_t>(t)];
    dist_next = std::hypot(XTrg - x, YTrg - y);
    dd_TgtWP = dist_next; // no reach run gives a route: the straight line
  }
  show_newest_point();
}

void drop_newest_trj_point(float t) {
  // Acts only when the newest point has exactly time t; otherwise nothing changes.
  if (ntrj < 1 || pptrj[static_cast<std::size_t>(ntrj - 1)][trj_time] != t) return;
  // Zeroed because append reads the slot's mark through starts_track_piece before overwriting it,
  // and a stale mark would carry over.
  pptrj[static_cast<std::size_t>(ntrj - 1)].fill(0.0f);
  --ntrj;
}

void restart_track(const std::vector<track_place>& earlier) {
  int first = -1;
  for (const track_place& f : earlier) {
    // Searches back from the newest point and stops at the first point older than f.t, because
    // stored times rise along the array.
    for (int k = ntrj - 1; k >= 0; --k) {
      trajectory_point& p = pptrj[static_cast<std::size_t>(k)];
      if (p[trj_time] < f.t) break;
      if (p[trj_time] != f.t) continue;
      p[trj_x] = f.x;
      p[trj_y] = f.y;
      p[trj_ground] = f.ground;
      if (first < 0 || k < first) first = k;
      break;
    }
  }
  // The break goes on the earliest point moved. At index 0 no mark is needed. When nothing
  // matched, the next append carries the break.
  if (first > 0) pptrj[static_cast<std::size_t>(first)][trj_mark] = trj_break_mark;
  else if (first < 0) break_pending = true;
}

void update_baro_data(int ntt) {
  // Zeroed first, so an invalid index or a lone point leaves no stale speeds behind.
  DXPla = DYPla = VPla = VPla_mps = VzPla = HdgPla = 0.0f;
  if (ntt < 0 || ntt >= ntrj) return;
  NPla = ntt;
  const trajectory_point& p = pptrj[static_cast<std::size_t>(ntt)];
  TPla = p[trj_time];
  XPla = p[trj_x];
  YPla = p[trj_y];
  ZPla = p[trj_z];
  GPla = p[trj_ground];
  MPla = -p[trj_vz];
  int after = 0, before = 0;
  // An inner point uses a central difference and the newest point a backward one; point 0 gets
  // none. Example: ntt 5 of 10 uses points 4 and 6.
  if (ntt > 0 && ntt < ntrj - 1) after = ntt + 1, before = ntt - 1;
  else if (ntt == ntrj - 1 && ntt > 0) after = ntt, before = ntt - 1;
  else return;
  // No difference across a break of the track: the glider did not fly it.
  if (after > ntt && starts_track_piece(pptrj[static_cast<std::size_t>(after)])) after = ntt;
  if (before < ntt && starts_track_piece(pptrj[static_cast<std::size_t>(ntt)])) before = ntt;
  if (after == before) return;
  const trajectory_point& a = pptrj[static_cast<std::size_t>(after)];
  const trajectory_point& b = pptrj[static_cast<std::size_t>(before)];
  const float dt = a[trj_time] - b[trj_time];
  // The negated test also rejects a NaN time difference.
  if (!(dt > min_time_step)) return;
  const float dx = a[trj_x] - b[trj_x], dy = a[trj_y] - b[trj_y], dz = a[trj_z] - b[trj_z];
  const float h = std::hypot(dx, dy);
  if (h > 0.0f) {
    DXPla = dx / h;
    DYPla = dy / h;
    // Heading in degrees: the +y direction gives 0, and the +x direction gives 0 - 90 = -90.
    HdgPla = std::atan2(dy, dx) * 180.0f / 3.141592654f - 90.0f;
  }
  VPla_mps = h / dt;
  // m/s times 3.6 gives km/h.
  VPla = 3.6f * h / dt;
  VzPla = dz / dt;
}
