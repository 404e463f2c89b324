/*
 * Opens a recorded flight and re-runs its check for the analysis window, keeping the shared
 * display flags in step. ReadAndCompute clears what the previous flight left and shows the wait
 * cursor. It then lets open_file fill the track and clearance-path rows, and on success fits the
 * map (extents, projection, relief or map image) and sets Initialized. open_named_flight runs it
 * once for a file named beforehand, and analysis_recompute refuses with a box before any result,
 * else resets the path state and lets check_local refill the same rows.
 */
#include "analysis/gui/read_and_compute.h"

#include "analysis/check_local.h"
#include "analysis/gui/analysis_state.h"
#include "analysis/open_file.h"
#include "display/map_background.h"
#include "navigation/data_extents.h"
#include "navigation/gui/display_start.h"
#include "navigation/map_view.h"
#include "navigation/tick_hooks.h"
#include "platform/dlg/dlg.h"
#include "platform/wkit/window.h"
#include "settings/display_setters.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/map_inputs.h"
#include "state/map_pointer.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "support/log.h"

#include <cstdio>
#include <span>

namespace wkit = platform::wkit;

namespace {

void cursor(int shape) {
  if (ThisWin != 0) wkit::set_cursor(ThisWin, shape);
}

// Views every row of pptrj as one flat run of floats, trj_values to a row, starting at the first
// row's data; path_rows does the same for ppdeg with deg_row_values.
std::span<float> track_rows() { return {pptrj.front().data(), pptrj.size() * trj_values}; }
std::span<float> path_rows() { return {ppdeg.front().data(), ppdeg.size() * deg_row_values}; }

void clear_triggers() {
  for (int& t : AS_Trig) t = 0;
}

void print_flags() {
  std::printf("Computed %d Computing %d\n", Computed, Computing);
  std::fflush(stdout);
}

// Step 1 of an opening: nothing of the previous flight stays on the map.
void reset_analysis_display() {
  Computing = 1;
  Computed = 0;
  Progress = -3;
  nb_apt = ndeg = ntrj = ManDeg = RchDeg = ShoRch = AS_Loaded = 0;
  Measure = 0; // it started at a point of the previous flight
  // -1 marks no current point; the point labels and the wind measure both return early while NPla
  // < 0.
  NPla = nman = -1;
  xcur = -1.0f;
  XPla = -1.0f;
  clear_triggers();
}

void prepare_map() {
  if (DEM != 0) {
    ReliefShading = 1;
    ShadingDone = 0;
    DefaultMap = 1;
    set_relsha(ReliefShading);
    check_menu_entry(menu_map_relief, 1);
  }
  Computing = 0;
  PrmChng = 0;
  getminmax(false);
  // The task view's box is filled only by the live set-up: a flight opens
  // in the view of its own data box.
  PresetView = view_data_box;
  zoomf = 1.0f;
  xoffset = yoffset = 0.0f;
  set_ortho();
  if (ReliefShading != 0) {
    Computing = 1;
    tick_hooks.load_relief();
    Computing = 0;
  } else if ((image1.width != scn_wid || image1.height != scn_hei) && !MapFile.empty()) {
    tick_hooks.load_map(MapFile.c_str());
  }
}

} // namespace

void ReadAndCompute() {
  reset_analysis_display();
  cursor(wkit::cursor_wait);
  post_redisplay();
  Computed = open_file(ntrj, track_rows(), ndeg, path_rows(), std::span<int>(UseZA, 5), SelDif, DEM, xwrk1, xwrk2,
                       ywrk1, ywrk2);
  std::printf("wrk rect %f %f %f %f\nSelDif %d\n", xwrk1, xwrk2, ywrk1, ywrk2, SelDif);
  // A failed opening leaves the map unprepared and Initialized 0, with the cleared state of step 1
  // still in place.
  if (Computed == 0) {
    Initialized = 0;
    Computing = 0;
    cursor(wkit::cursor_arrow);
    return;
  }
  prepare_map();
  Initialized = 1;
  cursor(wkit::cursor_arrow);
  post_redisplay();
}

void open_named_flight() {
  // GotFile is cleared before opening so that the following frames do not open the same file
  // again.
  if (GotFile == 0 || count <= frames_before_open) return;
  GotFile = 0;
  ReadAndCompute();
}

void analysis_recompute() {
  if (Computed == 0) {
    const auto reply = platform::dlg::message_box(AppName, LangFR != 0 ? no_file_text_fr : no_file_text_en,
                                                  platform::dlg::Buttons::ok, platform::dlg::Icon::warning);
    if (reply.by_default) log_message_f("Recompute: " + reply.note);
    return;
  }
  Computing = 1;
  Progress = -1;
  cursor(wkit::cursor_wait);
  // Reset here, before check_local refills the track and path rows.
  na_deg = -1;
  ManDeg = RchDeg = 0;
  nman = -1;
  rcmp = 1;
  std::printf("**********************\nRecompute %d\n**********************\n", AS_Loaded);
  // Airspace that is shown or checked is loaded first when it is not loaded yet.
  if ((ShoAS != 0 || AS_Chk != 0) && AS_Loaded == 0) tick_hooks.load_airspace();
  clear_triggers();
  print_flags();
  nb_apt = 0;
  Computed = check_local(rcmp, ntrj, track_rows(), ndeg, path_rows(), xwrk1, xwrk2, ywrk1, ywrk2);
  std::printf("wrk rect %f %f %f %f\n", xwrk1, xwrk2, ywrk1, ywrk2);
  Computing = 0;
  print_flags();
  if (Computed == 1) {
    PrmChng = 0;
    getminmax(false);
    set_ortho();
    std::printf("%s\n", summary);
  }
  cursor(wkit::cursor_arrow);
  post_redisplay();
}
