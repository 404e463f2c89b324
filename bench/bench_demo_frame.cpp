// Cost of one whole frame of the live map over the fixture world as the
// demo flies it: the world from tools/mkworld (relief background, the task,
// its weather zones, the airspace, the landing areas), the player's flight
// fed fix by fix through the flight computer to half way, one reach run
// published, then the barogram, the map, the profile, the side bar and the
// boxes drawn by the program's own frame in a 1280 x 800 window (Mesa under
// Xvfb), as the window callback sets GL up. main_thread_cpu_ms is the
// drawing thread's own CPU time a frame, all_threads_cpu_ms the process's.
// Needs a display; without one it reports an error and measures nothing.

#include "bench/bench_support.h"
#include "bench/frame_bench_support.h"
#include "display/map_background.h"
#include "navigation/airspace_load.h"
#include "navigation/flight_computer.h"
#include "navigation/flight_setup.h"
#include "navigation/gui/display_start.h"
#include "navigation/gui/window_view.h"
#include "navigation/map_view.h"
#include "navigation/navigation_start.h"
#include "navigation/reach_worker.h"
#include "navigation/task_progress_records.h"
#include "navigation/udp_telemetry.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "settings/param_list.h"
#include "settings/settings_defaults.h"
#include "settings/upd_prm.h"
#include "simulator/condor_install.h"
#include "simulator/weather_zones.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/landing_display.h"
#include "state/flight_display.h"
#include "state/map_background.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/startup_state.h"
#include "support/program_state.h"
#include "support/units.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/navigation/flown_second.h"
#include "tests/navigation/installed_world.h"
#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/task_flight.h"
#include "tools/player/telemetry_text.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace wkit = platform::wkit;

constexpr int window_w = 1280, window_h = 800;
constexpr double flown_share = 0.5; // of the flight, when the frame is drawn
constexpr int reach_step_cells = 2;  // 180 m of 90 m cells

// The world installed as the program finds it at start; false with a reason.
bool install(temp_world& world, std::string& error) {
  if (!world.ok()) return error = world.error(), false;
  if (!flight_test::installs_world(world)) return error = "the world's installation is not found", false;
  return true;
}

bool open_window(std::string& error) {
  if (!wkit::init(&error)) return false;
  ThisWin = wkit::create_window("demo frame", 0, 0, window_w, window_h, wkit::WindowStyle{}, &error);
  if (ThisWin == 0) return false;
  wkit::WindowInfo info;
  wkit::window_info(ThisWin, info);
  windowInfo = {ThisWin, info.x, info.y, info.width, info.height};
  install_display_routines();
  Font = wkit::load_font("arial.ttf", &error);
  Font_C = wkit::load_font("arialbd.ttf", &error);
  if (!Font || !Font_C) return false;
  set_layout_fonts(Font, Font_C);
  window_callback(ThisWin, 1);
  return true;
}

// The player's flight through the flight computer up to the given share.
void fly(double share) {
  reset_flight_computer();
  reset_flight_display();
  PresetView = 2;
  zoomf = 1.0f;
  LockView = 1;
  quenth00.start_armed = true;
  GotUDP = 1;
  const landscape_options land;
  const wind_option wind;
  const std::vector<flight_sample> track = generate_flight(land, wind);
  const double day_start = 12 * 3600.0, end = share * track.back().t;
  for (double t = 0; t <= end; t += 1.0) flight_test::fly_second(land, wind, track, day_start, t);
}

// One reach run from the current fix, published as the tick would.
bool reach_once(float ttt) {
  if (!start_reach_worker_if_due(reach_start_min_bytes, ttt)) return false;
  for (int k = 0; k < 60000 && ThreadDone.load() == 0; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  watch_reach_worker(ttt);
  return publish_reach_if_done();
}

void BM_demo_frame(benchmark::State& state) {
  bench::program_folder folder;
  std::string error;
  auto world = std::make_unique<temp_world>();
  bool ready = false;
  {
    bench::quiet_stdout quiet; // the set-up's trace lines
    ready = install(*world, error);
    if (ready) { // the settings handed to the display, as at the start
      opt_array c_opt{};
      param_list(c_opt);
      upd_prm(c_opt);
      NavAid = 1;
    }
    ready = ready && open_window(error);
    if (ready) {
      // The tick's flight set-up.
      read_fpl_and_init();
      get_wz(WZCount, WZPointCount, WZpp, WZ_Vx, WZ_Vy, BorderWidth, CondorStartTime);
      GotFPL = 2;
      Initialized = Computed = 1;
      StartNav();
      ShoRch = ShoAS = 1;
      load_airspace();
      fly(flown_share);
      ReliefShading = 1;
      load_relief();
      // The reach refines its grid run by run down to the 180 m step.
      for (int run = 1; run <= 6 && (run == 1 || RchGri != reach_step_cells); ++run) reach_once(static_cast<float>(run));
      DisplayMap = 3;
      GotNMEA = 1;
      wnd_dim();
      set_ortho();
      draw_everything(ThisWin); // the first frame composes the texts
      glFinish();
    }
  }
  if (!ready) {
    state.SkipWithError(("no scene: " + error).c_str());
    wkit::shutdown();
    return;
  }
  const double cpu_start = process_cpu_ms(), main_start = thread_cpu_ms();
  {
    bench::quiet_stdout quiet;
    for (auto _ : state) {
      draw_everything(ThisWin);
      glFinish();
    }
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["all_threads_cpu_ms"] = (process_cpu_ms() - cpu_start) / frames;
  state.counters["main_thread_cpu_ms"] = (thread_cpu_ms() - main_start) / frames;
  state.counters["airspace_zones"] = AS_Nbzon;
  state.counters["landing_areas"] = nb_apt;
  state.counters["reach_step_m"] = 90.0 * RchGri;
  state.counters["track_points"] = ntrj;

  save_frame_shot("demo", window_w, window_h);
  stop_reach_worker_bounded();
  Font = Font_C = nullptr;
  wkit::shutdown();
  ThisWin = 0;
}
BENCHMARK(BM_demo_frame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
