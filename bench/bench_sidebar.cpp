// Cost of one side-bar frame: the default 18 blocks with every status line
// (start speed, regatta, arming, inside airspace with three zones, the
// other-pilots failure), the reach line and the chat warning, drawn in a
// 200 x 700 side bar under the window kit. Needs a display (Xvfb).

#include "display/draw_sidebar.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "settings/define_sidebar.h"
#include "settings/settings_records.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_layout.h"
#include "state/shared_mod.h"
#include "state/sidebar_inputs.h"
#include "state/startup_state.h"
#include "state/task_tables.h"

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace wkit = platform::wkit;

bool open_window(std::string& error) {
  static int window = 0;
  if (window) return true;
  if (!wkit::init(&error)) return false;
  window = wkit::create_window("side bar bench", 0, 0, 200, 700, {}, &error);
  if (!window) return false;
  Font = wkit::load_font("arial.ttf", &error);
  Font_C = wkit::load_font("arialbd.ttf", &error);
  return Font && Font_C;
}

void busy_flight() {
  reset_display_globals();
  reset_flight_display();
  reset_map_layout();
  RColWid = 200, MapHeight = 700;
  define_sidebar(); // the default list
  nb_tp = 5;
  Tgt_WP = Next_WP = 2;
  XPla = 1000.0f, YPla = 2000.0f, DXPla = 1.0f, VPla_mps = 30.0f, VPla = 108.0f;
  dist_tot = 200.0f, dist_flown = 80.0f;
  t_Gate = 0.0f;
  Regatta = ArmStart = Cunimb = CnbError = ChatActive = 1;
  GotUDP = 1;
  init_airspace();
  AS_Nbzon = 3;
  for (int k = 0; k < 3; ++k) {
    AS_ShortNam[static_cast<std::size_t>(k)] = "ZONE " + std::to_string(k);
    AS_Trig[k] = 1;
  }
  AS_IN = 1;
}

void BM_SidebarFrame(benchmark::State& state) {
  std::string error;
  if (!open_window(error)) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  busy_flight();
  glViewport(0, 0, 200, 700);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    draw_sidebar();
    glFinish();
  }
}
BENCHMARK(BM_SidebarFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
