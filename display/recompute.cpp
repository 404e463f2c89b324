/*
 * Resets the route-profile and airspace-proximity state and recomputes the map's view, with the
 * wait cursor shown meanwhile. When NavAid is 0 the analysis-mode hook does the work instead and
 * none of this state is touched. The cursor goes through a replaceable hook, so the routine can
 * run without the window kit.
 */
#include "display/recompute.h"

#include "display/analysis_mode_hooks.h"
#include "navigation/map_view.h"
#include "navigation/tick_hooks.h"
#include "platform/wkit/window.h"
#include "state/airspace_store.h"
#include "state/display_hooks.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"

#include <algorithm>
#include <cstdio>

namespace wkit = platform::wkit;

namespace {
// Null means the window kit's set_cursor is used.
set_cursor_fn cursor_hook = nullptr;

void cursor(int window, int kind) {
  if (cursor_hook) cursor_hook(window, kind);
  else wkit::set_cursor(window, kind);
}
} // namespace

void set_recompute_cursor_hook(set_cursor_fn hook) { cursor_hook = hook; }

void ReCompute(int window) {
  if (NavAid == 0) { // the analysis mode checks its opened flight again
    analysis_mode_hooks.recompute();
    return;
  }
  std::printf("ReCompute start\n");
  Computing = 1;
  Progress = -1;
  cursor(window, wkit::cursor_wait);
  na_deg = -1;
  ManDeg = 0;
  RchDeg = 0;
  nman = -1;
  // Airspace is loaded only when it is shown or checked and not yet loaded, so a repeated call
  // does not load it again.
  if ((ShoAS != 0 || AS_Chk != 0) && AS_Loaded == 0) tick_hooks.load_airspace();
  // Every zone's trigger entry goes back to 0.
  std::fill(std::begin(AS_Trig), std::end(AS_Trig), 0);
  Computed = 1;
  set_ortho();
  Computing = 0;
  cursor(window, wkit::cursor_arrow);
  post_redisplay();
  std::printf("ReCompute end\n");
}
