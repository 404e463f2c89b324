// One live reach run over a rough landscape (tools/mkworld relief, seed 1,
// stretched over 1216 x 1216 cells of 90 m) on the full 1121 x 1121 grid,
// from 2500 m over the centre, calm air, glide ratio 40, at each grid step
// (8, 4, 2, 1) and with 1, 2 and all threads. With BRELVIN_BENCH_SMALL the
// grid is 281 x 281.

#include "reach/reach_driver.h"
#include "terrain/altitude.h"
#include "terrain/reach_guard.h"
#include "terrain/terrain_records.h"
#include "tools/mkworld/landscape.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

struct rough_world {
  int n = 1121;
  rough_world() {
    if (std::getenv("BRELVIN_BENCH_SMALL")) n = 281;
    const int cells = n + 95;
    landscape_options o;
    o.columns = o.rows = cells;
    trn001 = trn001_t{};
    trn001.ni_00 = trn001.nj_00 = cells;
    trn001.x_scn_mx = 90.0f * cells;
    altitude::zp.assign(cells, cells);
    for (int j = 1; j <= cells; ++j)
      for (int i = 1; i <= cells; ++i) altitude::zp(i, j) = landscape_height(o, 90.0 * i - 45, 90.0 * j - 45);
  }
};

struct quiet_stdout {
  int saved = -1;
  quiet_stdout() {
    std::fflush(stdout);
    saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1), close(null);
  }
  ~quiet_stdout() {
    std::fflush(stdout);
    if (saved >= 0) dup2(saved, 1), close(saved);
  }
};

// FNV-1a over the bytes of the states, predecessors and values.
std::uint32_t grid_digest(const reach_result& r) {
  std::uint32_t h = 2166136261u;
  auto add = [&h](const void* p, std::size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 16777619u;
  };
  add(r.grid.n.data(), r.grid.n.size() * sizeof(int));
  add(r.grid.lc.data(), r.grid.lc.size() * sizeof(int));
  add(r.grid.ppp.data(), r.grid.ppp.size() * sizeof(float));
  return h;
}

void BM_reach_run(benchmark::State& state) {
  static rough_world w;
  const int step = static_cast<int>(state.range(0));
  int threads = static_cast<int>(state.range(1));
  if (threads == 0) threads = static_cast<int>(std::thread::hardware_concurrency());
  reach_snapshot s;
  s.n1 = s.n2 = w.n;
  const float c = 90.0f * (trn001.ni_00 / 2) - 45.0f;
  s.x0 = trn001.x_scn_mx - c, s.y0 = c, s.z0 = 2500.0f;
  s.wind.fcalc_inv = 1.0f / 40.0f;
  s.min_gri = s.max_gri = step;
  s.num_threads = threads;
  s.qnav = false;
  long long reached = 0;
  std::uint32_t digest = 0;
  quiet_stdout quiet;
  for (auto _ : state) {
    reach_result r;
    reach_driver = reach_driver_state{}; // every run a first run: it starts at max_gri
    reach_run_begin();
    run_live_reach(s, r);
    reach_run_end();
    state.PauseTiming();
    reached = 0;
    for (int v : r.grid.n) reached += v > 0;
    digest = grid_digest(r);
    state.ResumeTiming();
  }
  state.counters["reached"] = static_cast<double>(reached);
  // Equal digests: equal grids, bit for bit (across thread counts and builds).
  state.counters["digest"] = static_cast<double>(digest);
}
BENCHMARK(BM_reach_run)
    ->ArgsProduct({{8, 4, 2, 1}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
