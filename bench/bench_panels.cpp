// Cost of the panels of one map frame at full size: the barogram over 20000
// trajectory points, the elevation profile over 5555 ground samples with
// both airspace bands, an error message, the wait box, the flight-plan and
// key-help boxes, the side bar and the computing overlay, in a 1280 x 800
// window under the window kit. Needs a display (Xvfb). The whole frame
// should stay within 16 ms.

#include "bench/frame_bench_support.h"
#include "display/draw_baro.h"
#include "display/draw_deg.h"
#include "display/draw_sidebar.h"
#include "display/flight_plan_box.h"
#include "display/screen_messages.h"
#include "display/write_computing.h"
#include "platform/wkit/beep.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "settings/define_sidebar.h"
#include "state/airspace_store.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_inputs.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_worker_state.h"
#include "state/startup_state.h"

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

namespace wkit = platform::wkit;

// The map gets the window width less the 200-pixel side bar (1080) and the height less the
// 150-pixel barogram strip (650).
constexpr int window_w = 1280, window_h = 800, sidebar_w = 200, strip_h = 150;

// The static handle makes later runs return true at once, so the window is made and both fonts are
// loaded only once per process; a failure of init, the window or either font returns false with
// the error filled.
bool open_window(std::string& error) {
  static int window = 0;
  if (window) return true;
  if (!wkit::init(&error)) return false;
  window = wkit::create_window("panels bench", 0, 0, window_w, window_h, {}, &error);
  if (!window) return false;
  Font = wkit::load_font("arial.ttf", &error);
  Font_C = wkit::load_font("arialbd.ttf", &error);
  return Font && Font_C;
}

// Sets the display globals, the layout and the side-bar list before any data, then fills the
// trajectory, the profile, a message and the wait status that every frame draws.
void whole_flight() {
  reset_display_globals();
  reset_flight_display();
  reset_map_layout();
  reset_map_view();
  windowInfo.width = window_w, windowInfo.height = window_h;
  RColWid = sidebar_w, RColWid_2 = 240;
  MapLeft = 0, MapBot = 0, MapWid = window_w - sidebar_w, MapRight = MapWid;
  MapHeight = window_h - strip_h, MapTop = MapHeight, baroheight = strip_h, WinTop = window_h;
  std::strcpy(CUnitAlt, "m"), std::strcpy(CUnitDis, "km"), std::strcpy(CUnitV, "km/h");
  define_sidebar();

  ntrj = trj_capacity;
  // One point per second from 36000 s, with the altitude swinging between 600 and 1800 m, inside
  // zmin..zmax.
  for (int i = 0; i < ntrj; ++i) {
    const float t = 36000.0f + i, z = 1200.0f + 600.0f * std::sin(i * 0.001f);
    pptrj[static_cast<std::size_t>(i)] = {t, 0, 0, z, 400.0f + 200.0f * std::sin(i * 0.0003f),
                                          2.0f * std::sin(i * 0.01f), trj_live_mark};
  }
  tmin = 36000, tmax = 36000.0f + ntrj, zmin = -1000, zmax = 1800;
  xwBmin = tmin - 1000, xwBmax = tmax + 1000, ywBmin = -1500, ywBmax = 2200;
  // With 20000 points tmax is 56000, so resBx = (57000 - 35000) / 1280 ≈ 17.2 s per pixel and
  // resBy = 3700 / 150 ≈ 24.7 m per pixel.
  resBx = (xwBmax - xwBmin) / window_w, resBy = (ywBmax - ywBmin) / strip_h;
  tgrad_0 = 36000, tgrad_s = 3600, tgrad_n = 6, xbaro = 500, TPla = 40000;
  std::strcpy(summary, "Whole flight of the benchmark: 20000 points over five and a half hours");

  np_deg = 40;
  for (int i = 0; i < np_deg; ++i) p2deg[i][0] = 5000.0f * i, p2deg[i][1] = 2500.0f - 40.0f * i;
  np_gnd = profile_capacity;
  for (int k = 0; k < np_gnd; ++k) {
    float* s = p2gnd[k];
    // Dividing by np_gnd - 1 puts the last sample at exactly 195000 m; it needs at least two
    // samples.
    s[0] = 195000.0f * k / (np_gnd - 1);
    s[1] = 600.0f + 300.0f * std::sin(k * 0.01f);
    // The band bounds alternate in runs of samples: samples 0..499 get -999.99 and 500..999 get
    // 1000; the second band switches every 700 samples.
    s[2] = (k / 500) % 2 ? 1000.0f : -999.99f, s[3] = 1800.0f;
    s[4] = (k / 700) % 2 ? 2200.0f : -999.99f, s[5] = 3000.0f;
  }
  AS_Nbzon = 3;
  ddmin = 0, ddmax = 195000, zdmin = 0, zdmax = 3500;
  xwDmin = -20000, xwDmax = 215000, ywDmin = -400, ywDmax = 4000;
  resDx = (xwDmax - xwDmin) / deg_width, resDy = (ywDmax - ywDmin) / deg_height;
  PrfPos = 1;
  Next_WP = Tgt_WP = 2;

  post_screen_message(1, 2, "Airspace ahead", "Class C floor 1500 m", "");
  post_message(wait_status, "Waiting for the reach");
  Progress = 60;
  GotUDP = 1;
}

void BM_PanelsFrame(benchmark::State& state) {
  std::string error;
  if (!open_window(error)) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  // The recording beeper takes any beeps from the drawing calls, and it is unset again after the
  // loop.
  wkit::RecordingBeeper quiet;
  wkit::set_beeper(&quiet);
  whole_flight();
  const double cpu_start = process_cpu_ms();
  for (auto _ : state) {
    MsgTime = std::max(1, MsgTime); // keep the message on screen
    glClear(GL_COLOR_BUFFER_BIT);
    // The strip starts at y 650 (MapTop), spans the whole width and is 150 pixels high.
    glViewport(MapLeft, MapTop, window_w, baroheight);
    draw_baro();
    draw_deg();
    print_screen_message();
    print_wait_message();
    // The side bar starts at x 1080 and is 650 pixels high, beside the map.
    glViewport(MapRight, MapBot, RColWid, MapHeight);
    draw_sidebar();
    print_FPL(0);
    print_help();
    write_computing();
    // glFinish makes each timed frame wait for the rendering to finish, not just for the commands
    // to be issued.
    glFinish();
  }
  // CPU time of the process over all threads, per frame, next to the wall time that the benchmark
  // reports.
  state.counters["all_threads_cpu_ms"] = (process_cpu_ms() - cpu_start) / static_cast<double>(state.iterations());
  save_frame_shot("panels", window_w, window_h);
  wkit::set_beeper(nullptr);
}
BENCHMARK(BM_PanelsFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
