// Cost of one map frame under the window kit (Mesa under Xvfb): a 1280 x 960
// map with a 20000-point track, a task of 31 turnpoints with their sectors
// and labels, 16 weather zones, 3000 airspace zones (every 50th with a
// warning label), the cursor labels, the scale bar, the wind arrow, the
// route line and the glider, the reach at step 1 (1121 x 1121 cells, style 6,
// a margin field holding every band) with its legend, 1950 landing areas
// and 50 markers with their arrival heights and glide ratios (a 320 x 240
// map, 2000 points and a 161 x 161 reach with BRELVIN_BENCH_SMALL). Also the
// time to plan the reach picture again for one published result, and the
// frame once more with each layer's CPU time (the renderer's threads
// included) as counters. all_threads_cpu_ms is the whole process's CPU time
// a frame, main_thread_cpu_ms the drawing thread's own. The frame needs a display; without one it reports an error and
// measures nothing.

#include "bench/bench_support.h"
#include "bench/frame_bench_support.h"
#include "display/draw_map.h"
#include "display/draw_reachable.h"
#include "display/draw_sil.h"
#include "state/display_fonts.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "state/reach_generation.h"
#include "tests/display/map_test_state.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace wkit = platform::wkit;

constexpr int warned_every = 50;

using bench::small;

void set_scene(int width, int height, int points) {
  map_test::reset_map_state();
  MapWid = width, MapHeight = height;
  mapx = 92160.0f, mapy = 69120.0f;
  xwMmin = 0.0f, xwMmax = mapx, resol = mapx / width;
  ywMmin = 0.0f, ywMmax = resol * height;
  PlaneSize = 12.0f * resol, PlaneScale = 1.0f, WindScale = 1.0f;
  xwrk1 = 0.0f, xwrk2 = mapx, ywrk1 = 0.0f, ywrk2 = mapy;
  KmSca = 10000.0f, NMSca = 5399.6f;
  Computed = 1;
  // A track winding over the map.
  ntrj = points;
  for (int i = 0; i < points; ++i) {
    const float t = static_cast<float>(i);
    pptrj[i] = {t, 0.5f * mapx + 0.4f * mapx * std::sin(t * 0.0011f) + 300.0f * std::cos(t * 0.2f),
                0.5f * mapy + 0.4f * mapy * std::sin(t * 0.0007f) + 300.0f * std::sin(t * 0.2f), 1000.0f, 0.0f,
                3.0f * std::sin(t * 0.05f), 0.0f};
  }
  XPla = pptrj[points - 1][trj_x], YPla = pptrj[points - 1][trj_y];
  DXPla = 1.0f, DYPla = 0.0f, TurnRadius = 150.0f, dx_th_i = 150.0f;
  xbaro = 1, WindSpeed = 25.0f, WindDir = 270.0f;
  // The task: 31 turnpoints on a circle, each with a 75-point sector.
  ShoCIR = 1, nb_tp = task_tp_count;
  for (int i = 0; i < nb_tp; ++i) {
    const float a = 0.2f * i;
    tp_pp[0][i] = tp_pp_o[0][i] = 0.5f * mapx + 0.3f * mapx * std::cos(a);
    tp_pp[1][i] = tp_pp_o[1][i] = 0.5f * mapy + 0.3f * mapy * std::sin(a);
    tp_sec_num[i] = tp_outline_capacity;
    for (int j = 0; j < tp_outline_capacity; ++j) {
      tp_sec_pp[0][j][i] = tp_pp[0][i] + 1000.0f * std::cos(j * 0.085f);
      tp_sec_pp[1][j][i] = tp_pp[1][i] + 1000.0f * std::sin(j * 0.085f);
    }
    tp_max_alt[i] = 3000.0f, AltLim[i] = i % 4;
  }
  // Weather zones.
  Show_WX = 1, WZCount = wz_display_zones, CurWZ = 3.0f, FPLInfoBox = 1;
  for (int z = 0; z < WZCount; ++z) {
    WZPointCount[z] = wz_display_points;
    for (int j = 0; j < wz_display_points; ++j) {
      WZpp[z][j][0] = 5000.0f * z + 4000.0f * std::cos(j * 0.39f);
      WZpp[z][j][1] = 4000.0f * z + 4000.0f * std::sin(j * 0.39f);
    }
  }
  // Airspace: 3000 zones of 30 points; every 50th has a proximity state and
  // gets a warning label at its nearest point.
  ShoAS = 1, AS_Nbzon = as_store_zones;
  for (int z = 0; z < AS_Nbzon; ++z) {
    AS_Zon[z][0] = z % 14, AS_Zon[z][1] = 30 * z, AS_Zon[z][2] = 30 * z + 29;
    const float cx = std::fmod(997.0f * z, mapx), cy = std::fmod(769.0f * z, mapy);
    for (int p = 0; p < 30; ++p) {
      AS_Pt[30 * z + p][0] = cx + 2000.0f * std::cos(p * 0.21f);
      AS_Pt[30 * z + p][1] = cy + 2000.0f * std::sin(p * 0.21f);
    }
    AS_Trig[z] = z % warned_every != 0 ? 0 : z % 3 == 0 ? 1 : -1;
    AS_ShortNam[z] = "Zone " + std::to_string(z);
  }
  // The cursor over the ground, with a few zones under it; the route line.
  xcur = 0.5f * width, ycur = 0.5f * height, cur_alt = 800.0f;
  cur_zon = 4, AS_ShoAct = 0;
  for (int k = 0; k < 4; ++k) CZ[k] = k, AS_Sel[k] = 1;
  ManDeg = 1, nman = 3;
  for (int i = 0; i < 3; ++i) ppman[i][0] = XPla + 3000.0f * i, ppman[i][1] = YPla + 1000.0f * i;
}

// The reach grid centred on the glider: 90 m cells, map X falling with the
// first index; the margin falls from 900 m at the centre to -600 m at the
// corners, crossing every band.
void set_reach(int cells) {
  RcDim1 = RcDim2 = cells, RchGri = 1, ReachDone = 1, ShoRch = 1, DispReach = 6, SftyH = 300, SftyG = 100;
  ppp_rch.assign(3 * static_cast<std::size_t>(cells) * cells, 0.0f);
  n_rch.assign(static_cast<std::size_t>(cells) * cells, 1);
  const float half = 0.5f * cells;
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      float* c = &ppp_rch[3 * (static_cast<std::size_t>(j) * cells + i)];
      const float u = (i - half) / half, v = (j - half) / half;
      c[0] = XPla - 90.0f * (i - half), c[1] = YPla + 90.0f * (j - half);
      c[2] = 900.0f - 750.0f * (u * u + v * v) + 80.0f * std::sin(0.05f * i) * std::cos(0.07f * j);
    }
  ++reach_generation;
}

// 1950 landing areas over the map and 50 markers, every one labelled.
void set_landing_areas() {
  constexpr int markers = 50, areas = 2000 - markers;
  for (int i = 0; i < areas; ++i)
    store_apt(areas, i, "Field " + std::to_string(i), std::fmod(613.0f * i, mapx), std::fmod(389.0f * i, mapy),
              200.0f + (i % 7) * 50.0f, i % 5, i % 3 != 0);
  for (int k = 0; k < markers; ++k) {
    const int n = areas + k;
    apt_pp[n][0] = std::fmod(1777.0f * k, mapx), apt_pp[n][1] = std::fmod(1231.0f * k, mapy), apt_pp[n][2] = 500.0f;
    std::snprintf(apt_nam[n], apt_name_size, "%d m", 500 + k);
    apt_di[n] = 5, apt_sel[n] = 1, mkr_num[k] = n;
  }
  nb_apt = areas + markers, nb_mkr = markers;
  for (int i = 0; i < nb_apt; ++i) apt_rch[static_cast<std::size_t>(i) + 1] = -150.0f + 0.3f * i;
  ZPla = 2500.0f, WGR = 40.0f, N_ArrHei = 2, ArrHei = 0, ShoGGR = 1, SelApt = 3;
  selboxtop = MapHeight - 10;
}

// The window, faces, silhouette and the whole benchmark scene; 0 (with the
// benchmark skipped) when there is no display.
int open_scene(benchmark::State& state) {
  const int width = small() ? 320 : 1280, height = small() ? 240 : 960;
  std::string error;
  if (!wkit::init(&error)) {
    state.SkipWithError(("no display: " + error).c_str());
    return 0;
  }
  const int window = wkit::create_window("map frame", 0, 0, width, height, wkit::WindowStyle{}, &error);
  if (window == 0) {
    state.SkipWithError(("no window: " + error).c_str());
    return 0;
  }
  Font = wkit::load_font("arial.ttf", &error);
  Font_C = wkit::load_font("arialbd.ttf", &error);
  const auto sil = std::filesystem::path(BRELVIN_SOURCE_DIR) / "data" / "silhouette.txt";
  read_sil_file(sil.string(), XFU, YFU, XWI, YWI, XTA, YTA, NFU, NWI, NTA, NJO);
  set_scene(width, height, small() ? 2000 : trj_capacity);
  set_reach(small() ? 161 : 1121);
  set_landing_areas();
  return window;
}

void BM_map_frame(benchmark::State& state) {
  const int window = open_scene(state);
  if (window == 0) return;
  const int width = MapWid, height = MapHeight; // as the scene laid them out
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  draw_map(); // the texts' first composition is not the steady frame
  glFinish();
  const double cpu_start = process_cpu_ms(), main_start = thread_cpu_ms();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, width, height);
    draw_map();
    glFinish();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["all_threads_cpu_ms"] = (process_cpu_ms() - cpu_start) / frames;
  state.counters["main_thread_cpu_ms"] = (thread_cpu_ms() - main_start) / frames;
  save_frame_shot("map", width, height);
  Font = nullptr;
  Font_C = nullptr;
  wkit::shutdown();
}
BENCHMARK(BM_map_frame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with the renderer drained around every layer, reporting
// each layer's CPU time in ms, the renderer's threads included (the sum
// exceeds the frame: draining costs), and as main_<layer> the drawing
// thread's own.
map_steps_t untimed_steps;
std::map<std::string, double> layer_ms, main_ms;

template <auto Step, typename... Args>
void timed_step(const char* name, Args... args) {
  glFinish();
  const double start = process_cpu_ms(), main_start = thread_cpu_ms();
  (untimed_steps.*Step)(args...);
  glFinish();
  layer_ms[name] += process_cpu_ms() - start;
  main_ms[name] += thread_cpu_ms() - main_start;
}

void time_every_layer() {
  untimed_steps = map_steps;
  map_steps.draw_map_textures = [] { timed_step<&map_steps_t::draw_map_textures>("textures"); };
  map_steps.draw_border = [] { timed_step<&map_steps_t::draw_border>("border"); };
  map_steps.draw_apt = [] { timed_step<&map_steps_t::draw_apt>("apt"); };
  map_steps.draw_task = [] { timed_step<&map_steps_t::draw_task>("task"); };
  map_steps.draw_airspace = [] { timed_step<&map_steps_t::draw_airspace>("airspace"); };
  map_steps.draw_WXZ = [] { timed_step<&map_steps_t::draw_WXZ>("WXZ"); };
  map_steps.draw_traj = [] { timed_step<&map_steps_t::draw_traj>("traj"); };
  map_steps.draw_reachable = [] { timed_step<&map_steps_t::draw_reachable>("reachable"); };
  map_steps.draw_glider = [] { timed_step<&map_steps_t::draw_glider>("glider"); };
  map_steps.draw_wind_arrow = [](float s, float d) { timed_step<&map_steps_t::draw_wind_arrow>("wind", s, d); };
  map_steps.draw_deg_man = [] { timed_step<&map_steps_t::draw_deg_man>("route"); };
  map_steps.draw_scale = [] { timed_step<&map_steps_t::draw_scale>("scale"); };
  map_steps.draw_markers = [] { timed_step<&map_steps_t::draw_markers>("markers"); };
  map_steps.draw_TP_labels = [] { timed_step<&map_steps_t::draw_TP_labels>("TP_labels"); };
  map_steps.draw_other_labels = [] { timed_step<&map_steps_t::draw_other_labels>("other_labels"); };
  map_steps.begin_glide_ratio_labels = [] {
    glFinish();
    layer_ms["GGR"] -= process_cpu_ms();
    main_ms["GGR"] -= thread_cpu_ms();
    untimed_steps.begin_glide_ratio_labels();
  };
  map_steps.end_glide_ratio_labels = [] {
    untimed_steps.end_glide_ratio_labels();
    glFinish();
    layer_ms["GGR"] += process_cpu_ms();
    main_ms["GGR"] += thread_cpu_ms();
  };
  map_steps.draw_arrival_altitude = [] { timed_step<&map_steps_t::draw_arrival_altitude>("arrival"); };
  map_steps.draw_reach_alt_scale = [] { timed_step<&map_steps_t::draw_reach_alt_scale>("legend"); };
}

void BM_map_frame_layers(benchmark::State& state) {
  const int window = open_scene(state);
  if (window == 0) return;
  const int width = MapWid, height = MapHeight; // as the scene laid them out
  time_every_layer();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  draw_map();
  layer_ms.clear();
  main_ms.clear();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, width, height);
    const double start = process_cpu_ms(), main_start = thread_cpu_ms();
    draw_map();
    glFinish();
    layer_ms["whole"] += process_cpu_ms() - start;
    main_ms["whole"] += thread_cpu_ms() - main_start;
  }
  for (const auto& [name, ms] : layer_ms) state.counters[name] = ms / static_cast<double>(state.iterations());
  for (const auto& [name, ms] : main_ms) state.counters["main_" + name] = ms / static_cast<double>(state.iterations());
  reset_map_steps();
  Font = nullptr;
  Font_C = nullptr;
  wkit::shutdown();
}
BENCHMARK(BM_map_frame_layers)->Unit(benchmark::kMillisecond)->UseRealTime();

// Planning the reach picture for one published result (style 4: the grey
// runs as well as the bands), without a display.
void BM_reach_rebuild(benchmark::State& state) {
  set_scene(small() ? 320 : 1280, small() ? 240 : 960, 10);
  set_reach(small() ? 161 : 1121);
  DispReach = 4;
  for (auto _ : state) {
    ++reach_generation;
    refresh_reach_picture();
  }
  forget_reach_picture();
}
BENCHMARK(BM_reach_rebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
