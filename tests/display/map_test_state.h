#pragma once
// Start values of everything the map layers read, for the display tests.

#include "display/draw_label.h"
#include "display/draw_map.h"
#include "display/draw_markers.h"
#include "display/draw_reachable.h"
#include "display/number_labels.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/map_inputs.h"
#include "state/map_layer_inputs.h"
#include "state/map_layout.h"
#include "state/map_pointer.h"
#include "state/map_view.h"
#include "state/pass_arrays.h"
#include "state/reach_display.h"
#include "state/shared_mod.h"
#include "state/startup_state.h"

namespace map_test {

// A 1000 x 800 m view on a 1000 x 800 px map (1 m a pixel), a task of
// nb_tp 0, no track, no zones.
inline void reset_map_state() {
  reset_display_globals();
  reset_flight_display();
  reset_map_view();
  reset_map_layout();
  reset_map_background();
  reset_map_layer_inputs();
  reset_startup_state();
  reset_reach_display();
  reset_landing_display();
  init_airspace();
  reset_map_steps();
  reset_map_pointer();
  saddle_pp = {};
  saddle_cc = {};
  rdg_pp = {};
  val_pp = {};
  nn_hi.fill(0);
  nn_lo.fill(0);
  nbpt_cntr = {};
  nb_cntr = 0;
  forget_reach_picture();
  set_glide_helpers({});
  set_pass_finder(nullptr);
  AS_Nbzon = 0;
  for (int& state : AS_Trig) state = 0; // no zone near or inside
  cur_zon = 0;
  nb_tp = 0;
  nman = -1;
  ManDeg = 0;
  xcur = -1.0f;
  xwMmin = 0.0f, xwMmax = 1000.0f, ywMmin = 0.0f, ywMmax = 800.0f;
  resol = 1.0f;
  MapWid = 1000, MapHeight = 800;
  PlaneSize = 12.0f;
  LabX = LabY = 0.0f;
}

} // namespace map_test
