// The no-wind reach outline of the analysis mode, drawn every frame while
// the glide-ratio layer is on: 361 rays from 3000 m over the home field of
// the fixture landscape (1024 x 768 cells of 90 m), glide ratio 20.

#include "analysis/basic_reach.h"
#include "settings/settings_records.h"
#include "terrain/altitude.h"
#include "terrain/terrain_records.h"
#include "tools/mkworld/landscape.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

float start_x = 0.0f, start_y = 0.0f;

void load_fixture_landscape() {
  static bool done = false;
  if (done) return;
  const landscape_options o;
  trn001 = trn001_t{};
  trn001.ni_00 = o.columns, trn001.nj_00 = o.rows;
  trn001.x_scn_mx = 90.0f * static_cast<float>(o.columns);
  altitude::zp.assign(o.columns, o.rows);
  for (int j = 1; j <= o.rows; ++j)
    for (int i = 1; i <= o.columns; ++i)
      altitude::zp.z[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * o.columns] =
          landscape_height(o, 90.0 * i - 45, 90.0 * j - 45);
  const landscape_places p = landscape_places_of(o);
  start_x = trn001.x_scn_mx - static_cast<float>(p.home_field.x);
  start_y = static_cast<float>(p.home_field.y);
  done = true;
}

void BM_get_reach(benchmark::State& state) {
  load_fixture_landscape();
  loca00.fcalc = 20.0f;
  float ppp[basic_reach_rays][4];
  int n = 0;
  for (auto _ : state) {
    get_reach(n, ppp, start_x, start_y, 3000.0f);
    benchmark::DoNotOptimize(ppp);
  }
  state.counters["points"] = n;
}
BENCHMARK(BM_get_reach)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
