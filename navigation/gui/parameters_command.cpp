#include "navigation/gui/parameters_command.h"

#include "display/toolbar.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/window_view.h"
#include "navigation/map_view.h"
#include "navigation/task_progress_records.h"
#include "reach/reach_driver.h"
#include "settings/settings_exchange.h"
#include "settings/upd_prm.h"
#include "simulator/speed_to_fly.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/flight_hooks.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/reach_display.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"
#include "support/units.h"

#include <cstdio>

namespace {

set_prm_fn set_prm_hook = nullptr;

int run_exchange() {
  const int code = set_prm_hook ? set_prm_hook() : set_prm();
  if (code != setup_not_run) return code;
  // Nothing was read back, but whatever the program changed is unknown:
  // both bits, so the map takes up and recomputes what it can.
  set_message(2, LangFR != 0 ? setup_not_started_fr : setup_not_started_en);
  return setup_bit_changed | setup_bit_reach;
}

void recompute_reach_now() {
  ZRch = ZPla;
  if (TEZ != 0 && VPla_mps > VFmax) ZRch += dZ_TE(VFmax, VPla_mps);
  std::printf("do_params Compute_Rch\n");
  Compute_Rch(take_reach_snapshot(quenthaler_mod::ppsec, loca02.ntot));
  post_redisplay();
}

} // namespace

void set_set_prm_hook(set_prm_fn hook) { set_prm_hook = hook; }

void name_centred_view() {
  std::snprintf(PresetViewRadiusStr, sizeof PresetViewRadiusStr, "View=Centered %.1f%s",
                PresetViewRadius / 1000.0f * FCvDis, CUnitDis);
}

void do_params(int) {
  const int code = run_exchange();
  set_button_size();
  // The text size and the buttons measure the layout: lay the window out
  // again, as a resize does, or the side bar keeps the old size's width.
  wnd_dim();
  set_ortho();
  if (ShoRch != 0 && (RcDim1 != RcDim1_00 || RcDim2 != RcDim2_00)) {
    ShoRch = 0;
    alloc_Rch();
  }
  set_units_c(NUnit, NUnitAlt, NUnitDis, NUnitV, NUnitV_Z);
  DefineUnits();
  name_centred_view();
  if (code & setup_bit_changed) PrmChng = 1;
  if ((code & setup_bit_reach) && ShoRch != 0) recompute_reach_now();
  init_tlbr();
}
