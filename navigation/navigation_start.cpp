/*
 * Resets the display state for a new flight and derives the map's world window and the task window
 * from the turnpoints. StartNav clears the trajectory, profile and airspace triggers, reads the
 * terrain window's edges, passes the clamped turnpoint count to compute_task_windows and copies
 * its result into the globals, resets zoom and pan, then loads the map image or computes the
 * relief shading.
 */
#include "navigation/navigation_start.h"

#include "navigation/tick_hooks.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_pointer.h"
#include "state/map_inputs.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "state/task_tables.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {
constexpr float box_start = 1.0e7f; // m; beyond any landscape
}

task_windows compute_task_windows(const float* x, const float* y, int n, const map_box& fallback) {
  // The box starts inverted so the first point sets both ends of each axis.
  map_box b{box_start, -box_start, box_start, -box_start};
  for (int i = 0; i < n; ++i) {
    b.xmin = std::min(b.xmin, x[i]);
    b.xmax = std::max(b.xmax, x[i]);
    b.ymin = std::min(b.ymin, y[i]);
    b.ymax = std::max(b.ymax, y[i]);
  }
  // With no point the fallback's edges are put in order, so a terrain window given reversed still
  // yields a proper box.
  if (n <= 0) {
    b.xmin = std::min(fallback.xmin, fallback.xmax);
    b.xmax = std::max(fallback.xmin, fallback.xmax);
    b.ymin = std::min(fallback.ymin, fallback.ymax);
    b.ymax = std::max(fallback.ymin, fallback.ymax);
  }
  task_windows w;
  w.xcen = (b.xmax + b.xmin) / 2.0f;
  w.ycen = (b.ymax + b.ymin) / 2.0f;
  w.dx = b.xmax - b.xmin;
  w.dy = b.ymax - b.ymin;
  // A task 20 km by 10 km has extent 20 km and margin 6 km: a task window 26 by 16 km and a world
  // window 20 km beyond each side. A 5 km task takes extent 8 km and margin 2.4 km.
  float extent = std::max(w.dx, w.dy);
  float margin = task_margin_share * extent;
  if (extent < min_task_extent) {
    extent = min_task_extent;
    margin = small_task_margin;
  }
  w.dx += margin;
  w.dy += margin;
  w.turnpoints = {w.xcen - w.dx / 2.0f, w.xcen + w.dx / 2.0f, w.ycen - w.dy / 2.0f, w.ycen + w.dy / 2.0f};
  w.world = {b.xmin - extent, b.xmax + extent, b.ymin - extent, b.ymax + extent};
  return w;
}

void StartNav() {
  ntrj = 0;
  ndeg = 0;
  nman = -1;
  ManDeg = RchDeg = 0;
  NPla = -1;
  XPla = -1.0f;
  xcur = -1.0f;
  // The reach layer starts visible only on a PDA with ShoRch_0 set.
  ShoRch = PDA != 0 && ShoRch_0 != 0 ? 1 : 0;
  init_tlbr();
  std::fill(std::begin(AS_Trig), std::end(AS_Trig), 0);
  PrmChng = 0;

  get_border(xwrk1, xwrk2, ywrk1, ywrk2);
  // The count is clamped so tp_pp is never read past task_tp_count.
  const int n = std::clamp(nb_tp, 0, task_tp_count);
  std::printf("nb_tp %d\n", nb_tp);
  const task_windows w = compute_task_windows(tp_pp[0].data(), tp_pp[1].data(), n, {xwrk1, xwrk2, ywrk1, ywrk2});
  xcen_WP = w.xcen;
  ycen_WP = w.ycen;
  dx_WP = w.dx;
  dy_WP = w.dy;
  xmin_WP = w.turnpoints.xmin;
  xmax_WP = w.turnpoints.xmax;
  ymin_WP = w.turnpoints.ymin;
  ymax_WP = w.turnpoints.ymax;
  xmin = w.world.xmin;
  xmax = w.world.xmax;
  ymin = w.world.ymin;
  ymax = w.world.ymax;
  std::printf("xmin xmax ymin ymax %f %f %f %f \n", xmin, xmax, ymin, ymax);
  std::printf("xmin_WP xmax_WP ymin_WP ymax_WP %f %f %f %f \n", xmin_WP, xmax_WP, ymin_WP, ymax_WP);
  std::fflush(stdout);

  zoomf = 1.0f;
  xoffset = yoffset = 0.0f;

  // MapFile is the host path the flight set-up stored; the flight plan's own
  // name is the simulator's Windows path, which this side cannot open. The
  // loader keeps an image that already has the terrain's size.
  if (ReliefShading == 0) {
    if (!MapFile.empty()) tick_hooks.load_map(MapFile.c_str());
  } else {
    Computing = 1;
    tick_hooks.load_relief();
    Computing = 0;
  }
}
