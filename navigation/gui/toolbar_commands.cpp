/*
 * Turns a toolbar button index into its command code from toolbar_mod::buttons and runs that
 * command. For toggles with a state flag, the flag is copied into ButState[index] so the button
 * shows it. toolbar_click asks toolbar_button_at what was hit: toolbar_missed means the click is
 * not on the toolbar and is left to other handlers. Any other negative value is on the band but on
 * no button, which still consumes the click and hides a floating toolbar.
 */
#include "navigation/gui/toolbar_commands.h"

#include "display/display_toggles.h"
#include "display/key_commands.h"
#include "display/map_background.h"
#include "display/task_commands.h"
#include "display/toolbar.h"
#include "navigation/gui/parameters_command.h"
#include "navigation/gui/stop_exit.h"
#include "navigation/map_view.h"
#include "platform/clock/clock.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/startup_state.h"
#include "support/elapsed.h"

#include <cstdio>

namespace {

// Runs a toggle, then shows its flag on the button.
void toggled(int index, void (*toggle)(), const int& flag) {
  // The flag is read through a reference after the toggle, so the button shows the new value.
  toggle();
  ButState[index] = flag;
}

} // namespace

void do_command(int index) {
  // Indices outside the toolbar's capacity do nothing.
  if (index < 0 || index >= toolbar_capacity) return;
  const int cmd = toolbar_mod::buttons[static_cast<std::size_t>(index)].cmd;
  switch (cmd) {
  case tb_exit: check_stop(); break;
  case tb_z_in: do_zoom(1); break;
  case tb_z_out: do_zoom(0); break;
  case tb_views: toggle_view(); break;
  case tb_maps: toggle_map(); break;
  case tb_shnxtp: show_next_TP_C(); break;
  case tb_gtnxtp: go_to_next_TP(); break;
  case tb_shorch:
    // The reach display is flipped here directly rather than through a toggle routine.
    ShoRch = ShoRch != 0 ? 0 : 1;
    ButState[index] = ShoRch;
    post_redisplay();
    break;
  case tb_shorgr:
    toggle_ShoGGR(1);
    ButState[index] = ShoGGR;
    break;
  case tb_shokey:
    HLPViewTime = elapsed_ms();
    post_redisplay();
    break;
  case tb_shofpl: FPL_display(); break;
  case tb_shoprf: toggled(index, toggle_ShoPRF, ShoPRF); break;
  case tb_rstkbd:
    StartKbdHook();
    KbdTime = platform::epoch_seconds();
    break;
  case tb_cndmap: get_Condor_map(); break;
  case tb_shotsk: toggled(index, toggle_ShoCIR, ShoCIR); break;
  case tb_setup:
    // do_params leaves the redraw to its caller, so one is posted here.
    do_params(windowInfo.id);
    post_redisplay();
    break;
  case tb_shoas: toggled(index, toggle_ShoAS, ShoAS); break;
  case tb_detas: toggled(index, toogle_AS, AS_Chk); break;
  case tb_thrcnt: toggled(index, toggle_ThrCnt, CenterTherm); break;
  case tb_rsttsk: reset_task(); break;
  case tb_toggte: toggled(index, toggle_TE, TEZ); break;
  case tb_pfdg_p: FCoeff_P(); break;
  case tb_pfdg_m: FCoeff_M(); break;
  case tb_shprtp: show_prev_TP_C(); break;
  default: std::printf("*** %d = UNRECOGNIZED COMMAND ***\n", cmd); break;
  }
}

bool toolbar_click(int x, int y) {
  const int hit = toolbar_button_at(x, y);
  if (hit == toolbar_missed) return false;
  // A negative hit other than toolbar_missed runs nothing, but the click still counts as handled.
  if (hit >= 0) do_command(hit);
  if (ToolBarFloat != 0) {
    ToolBarAct = 0;
    post_redisplay();
  }
  return true;
}
