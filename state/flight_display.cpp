/*
 * Defines the trajectory buffer and the live flight values. reset_flight_display gives them their
 * start values, and a namespace-scope initialiser also runs it once at start-up.
 */
#include "state/flight_display.h"

std::array<trajectory_point, trj_capacity> pptrj{};
int ntrj = 0;

float Vz_CPla, Vv_CPla, GR_Inst, Wx30, Wy30, WSP30, WDI30, WDI30_0, TAS, dx_th, dy_th, TurnRadius, dx_th_i,
    dy_th_i, TaskTime, t_Gate, XTrg, YTrg, ZTrg, dist_next, dist_to_fly, dist_tot, dist_flown, ave_cur, ave_tot,
    MC, wmass, dz_NxtWP, VTrans, AS_hdist, AS_vdist, z_NxtWP_LD;
int Tgt_WP;

int NPla;
float TPla, XPla, YPla, ZPla, GPla, MPla, DXPla, DYPla, HdgPla, VPla_mps, VPla, VzPla;

int Next_WP;
std::array<int, task_tp_count> TPOK{};
std::array<float, task_tp_count> dz_tp{};
int WeAreTurning;

int AutoThermActive;
float AutoThermTime, ZoomfOld, ZoomfTherm;

namespace {
// Runs the reset during this file's dynamic initialisation, so the sentinels below hold before the
// first fix.
[[maybe_unused]] const bool flight_display_start_values = (reset_flight_display(), true);
}

void reset_flight_display() {
  // Zeroes all seven values of every slot; ntrj = 0 then marks the trajectory empty.
  for (auto& p : pptrj) p.fill(0.0f);
  ntrj = 0;
  for (float* v : {&Vz_CPla, &Vv_CPla, &GR_Inst, &Wx30, &Wy30, &WSP30, &WDI30, &TAS, &dx_th, &dy_th, &TurnRadius,
                   &dx_th_i, &dy_th_i, &TaskTime, &t_Gate, &XTrg, &YTrg, &ZTrg, &dist_next, &dist_to_fly, &dist_tot,
                   &dist_flown, &ave_cur, &ave_tot, &MC, &wmass, &dz_NxtWP, &VTrans, &AS_hdist, &AS_vdist,
                   &z_NxtWP_LD, &TPla, &YPla, &ZPla, &GPla, &MPla, &DXPla, &DYPla, &HdgPla, &VPla_mps, &VPla,
                   &VzPla, &AutoThermTime, &ZoomfOld})
    *v = 0.0f;
  // Must follow the zeroing loop, which also lists these two and would otherwise leave them at 0,
  // a real distance.
  AS_hdist = AS_vdist = as_distance_none; // no warning before a fix was tested
  WDI30_0 = no_wind_direction_yet;
  Tgt_WP = 1;
  NPla = no_point_shown;
  XPla = -1.0f; // no glider position yet
  Next_WP = 1;
  TPOK.fill(0);
  dz_tp.fill(0.0f);
  WeAreTurning = 0;
  AutoThermActive = 0;
  ZoomfTherm = 1.0f;
}
