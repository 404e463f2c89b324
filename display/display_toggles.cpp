/*
 * Each toggle flips or steps its global display flag, then updates the menu mark, the toolbar and
 * the redraw as it needs. toggle_map hands the new shading to apply_map_hook when one is set, and
 * to change_map otherwise.
 */
#include "display/display_toggles.h"

#include "display/map_background.h"
#include "display/menu_checks.h"
#include "display/recompute.h"
#include "display/toolbar.h"
#include "navigation/map_view.h"
#include "navigation/tick_hooks.h"
#include "platform/clock/clock.h"
#include "settings/display_setters.h"
#include "state/airspace_store.h"
#include "state/command_state.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/flight_hooks.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"

#include <cstdio>

namespace {

constexpr int profile_placements = 6;
constexpr int last_preset_view = 6;
constexpr int fixed_position_view = 4, thermal_view = 5;

apply_map_fn apply_map_hook = nullptr;

// Any non-zero flag counts as on, so the result is always 0 or 1.
int inverted(int flag) { return flag != 0 ? 0 : 1; }

} // namespace

void set_apply_map_hook(apply_map_fn hook) { apply_map_hook = hook; }

void toggle_ShoPRF() {
  ++PrfPos;
  // The panel is shown at placements 1..6; the seventh step wraps PrfPos to 0 and hides it.
  if (PrfPos > profile_placements) {
    PrfPos = 0;
    ShoPRF = 0;
  } else {
    ShoPRF = 1;
  }
  check_menu_entry(menu_show_profile, ShoPRF);
  init_tlbr();
  post_redisplay();
}

void toggle_ShoGGR(int cycle) {
  if (cycle == 0) ShoGGR = ShoGGR == 0 ? 1 : 0;
  else ShoGGR = (ShoGGR + 1) % 3;
  check_menu_entry(menu_show_glide_ratio, ShoGGR != 0 ? 1 : 0);
  init_tlbr();
  post_redisplay();
}

void toggle_ShoCIR() {
  ShoCIR = inverted(ShoCIR);
  check_menu_entry(menu_show_task, ShoCIR);
  init_tlbr();
  post_redisplay();
}

void toggle_ShoAS() {
  ShoAS = inverted(ShoAS);
  // Loads only when switching on, with nothing loaded yet and a computation present.
  if (ShoAS != 0 && AS_Loaded == 0 && Computed != 0) tick_hooks.load_airspace();
  check_menu_entry(menu_show_airspace, ShoAS);
  set_as_show(ShoAS);
  init_tlbr();
  post_redisplay();
}

void toogle_AS() {
  AS_Chk = inverted(AS_Chk);
  set_as_chk(AS_Chk);
  // inverted yields only 0 or 1, so a -1 here came from set_as_chk, and no recompute follows.
  if (AS_Chk == -1) { // no airspace file: checking stays off
    AS_Chk = 0;
    init_tlbr();
    return;
  }
  PrmChng = 1;
  // With AutoCalc on and a result present, the change is recomputed at once.
  if (AutoCalc != 0 && Computed != 0) ReCompute(windowInfo.id);
  init_tlbr();
}

void toggle_ThrCnt() {
  CenterTherm = inverted(CenterTherm);
  init_tlbr();
  post_redisplay();
}

void toggle_TE() {
  TEZ = inverted(TEZ);
  set_tez(TEZ);
  init_tlbr();
  post_redisplay();
}

void toggle_DrawGrid() {
  DrawGrid = inverted(DrawGrid);
  post_redisplay();
  set_drawgrid(DrawGrid);
  check_menu_entry(318, DrawGrid);
}

void toggle_view() {
  // Leaving the thermal view while auto-thermal is active notes the time and zoom.
  if (AutoThermActive != 0 && PresetView == thermal_view) {
    AutoThermTime = static_cast<float>(platform::epoch_seconds());
    ZoomfTherm = zoomf;
  }
  ++PresetView;
  // View 4 is skipped unless FixScrPos is set, and past 6 the view wraps to 1: with FixScrPos 0,
  // view 3 goes to 5 and view 6 goes to 1.
  if (PresetView == fixed_position_view && FixScrPos == 0) PresetView = thermal_view;
  if (PresetView > last_preset_view) PresetView = 1;
  set_view_msg();
  LockView = 1;
  zoomf = 1.0f;
  std::printf("Zoom : %d %d %f\n", PresetView, LockView, zoomf);
  set_ortho();
  post_redisplay();
}

void toggle_map() {
  const int old = ReliefShading;
  switch (ReliefShading) {
  // Shading steps 0 -> 2 with wind (else 1), then 2 -> 1 -> 3 -> 0; any other value goes to 0.
  case 0: ReliefShading = WindSpeed > 0.0f ? 2 : 1; break;
  case 2: ReliefShading = 1; break;
  case 1: ReliefShading = 3; break;
  default: ReliefShading = 0; break;
  }
  std::printf("toggle_map %d -> %d\n", old, ReliefShading);
  if (apply_map_hook) apply_map_hook();
  else change_map();
}
