/*
 * Carries out the task and display commands that keys, the toolbar and the menus call, changing
 * the shared task globals and then posting a redraw. go_to_next_TP works in two stages when arming
 * is on: the first call only arms the start, later calls advance the task through advance_tp.
 * Target stepping keeps Tgt_WP between Next_WP and the last turnpoint, and stepping back past
 * Next_WP toggles AheadProfile instead. The two degradation commands keep PerfDegrPC and fcoeff in
 * step before pushing the new coefficient.
 */
#include "display/task_commands.h"

#include "navigation/task_progress.h"
#include "navigation/telemetry_hooks.h"
#include "navigation/weather_zone_stepping.h"
#include "settings/display_setters.h"
#include "state/command_state.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/flight_hooks.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "support/elapsed.h"

#include <cstdio>
#include <string>

namespace {

void show_turnpoint_message() {
  // Reaching the last index means the task wrapped, so the target goes back to the start.
  if (Next_WP == nb_tp - 1) {
    Tgt_WP = 1;
    set_message(0, "TASK RESET");
  } else if (Next_WP == nb_tp - 2) {
    set_message(0, "Next TP = FINISH");
  } else {
    set_message(0, "Next TP = " + std::to_string(Next_WP));
  }
}

void apply_degradation() {
  set_fcoeff(fcoeff);
  telemetry_hooks.update_fcalc(0.0f);
  post_redisplay();
}

} // namespace

int last_tp_open() {
  // An out-of-range nb_tp counts as open.
  if (nb_tp < 1 || nb_tp > static_cast<int>(TPOK.size())) return 1;
  return TPOK[static_cast<std::size_t>(nb_tp - 1)] == 0 ? 1 : 0;
}

void reset_task() {
  std::printf("Reset Task\n");
  if (ArmStart != 0) StartArmed = 0;
  reset_tsk();
  Tgt_WP = 1;
  set_message(0, "TASK RESET");
  post_redisplay();
}

void go_to_next_TP() {
  // While unarmed, a call only arms the start when arming is configured, and never advances the
  // task.
  if (StartArmed == 0) {
    if (ArmStart != 0) {
      set_message(0, "Start Armed");
      arm_start();
      StartArmed = 1;
    }
    return;
  }
  advance_tp();
  std::printf("advance_tp_ Next_WP Tgt_WP %d %d \n", Next_WP, Tgt_WP);
  show_turnpoint_message();
  post_redisplay();
}

void show_next_TP_C() {
  if (Tgt_WP + 1 <= nb_tp - 1) ++Tgt_WP;
  post_redisplay();
}

void show_prev_TP_C() {
  --Tgt_WP;
  // Stepping back before the next turnpoint clamps the target and toggles the ahead profile.
  if (Tgt_WP < Next_WP) {
    Tgt_WP = Next_WP;
    AheadProfile = AheadProfile != 0 ? 0 : 1;
    std::printf("AheadProfile %d\n", AheadProfile);
  }
  post_redisplay();
}

void FPL_display() {
  const int now = elapsed_ms();
  std::printf("############\nFPL_display %d %d %d\n############\n", now, FPLViewTime, FPLViewDur);
  std::printf("CycleWXZ %d\n", CycleWXZ);
  // A press within FPLViewDur ms of the previous one steps the weather zone; a later one resets
  // the cycle through -1 and restarts at 0.
  if (now < FPLViewTime + FPLViewDur) {
    cycle_wxzone(CycleWXZ);
    FPLViewTime = now;
    ++CycleWXZ;
  } else {
    CycleWXZ = -1;
    cycle_wxzone(CycleWXZ);
    FPLViewTime = now;
    CycleWXZ = 0;
  }
  post_redisplay();
}

// PerfDegrPC 10 gives fcoeff 0.9; above 90 % it stays at 90 with fcoeff 0.1.
void FCoeff_P() {
  ++PerfDegrPC;
  if (PerfDegrPC > max_perf_degradation) {
    PerfDegrPC = max_perf_degradation;
    fcoeff = 0.1f;
  } else {
    fcoeff = static_cast<float>(100 - PerfDegrPC) * 0.01f;
  }
  apply_degradation();
}

void FCoeff_M() {
  --PerfDegrPC;
  if (PerfDegrPC < 0) {
    PerfDegrPC = 0;
    fcoeff = 1.0f;
  } else {
    fcoeff = static_cast<float>(100 - PerfDegrPC) * 0.01f;
  }
  apply_degradation();
}
