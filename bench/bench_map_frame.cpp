// Cost of one map frame under the window kit (Mesa under Xvfb): a 1280 x 960
// map with a 20000-point track, a task of 31 turnpoints with their sectors
// and labels, 16 weather zones, 3000 airspace zones (every 50th with a
// warning label), the cursor labels, the scale bar, the wind arrow, the
// route line and the glider (a 320 x 240 map and 2000 points with
// BRELVIN_BENCH_SMALL). The airspace outlines cost what their drawer costs
// once it is installed. Needs a display; without one it reports an error
// and measures nothing.

#include "display/draw_map.h"
#include "display/draw_sil.h"
#include "state/display_fonts.h"
#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "tests/display/map_test_state.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace wkit = platform::wkit;

constexpr int warned_every = 50;

bool small() { return std::getenv("BRELVIN_BENCH_SMALL") != nullptr; }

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

void BM_map_frame(benchmark::State& state) {
  const int width = small() ? 320 : 1280, height = small() ? 240 : 960;
  std::string error;
  if (!wkit::init(&error)) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  const int window = wkit::create_window("map frame", 0, 0, width, height, wkit::WindowStyle{}, &error);
  if (window == 0) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  Font = wkit::load_font("arial.ttf", &error);
  Font_C = wkit::load_font("arialbd.ttf", &error);
  const auto sil = std::filesystem::path(BRELVIN_SOURCE_DIR) / "data" / "silhouette.txt";
  read_sil_file(sil.string(), XFU, YFU, XWI, YWI, XTA, YTA, NFU, NWI, NTA, NJO);
  set_scene(width, height, small() ? 2000 : trj_capacity);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, width, height);
    draw_map();
    glFinish();
  }
  Font = nullptr;
  Font_C = nullptr;
  wkit::shutdown();
}
BENCHMARK(BM_map_frame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
