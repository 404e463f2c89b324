// One live reach run on the full 1121 x 1121 grid, calm air, glide ratio 40,
// at each grid step (8, 4, 2, 1) and with 1, 2 and all threads: over a rough
// landscape (tools/mkworld relief, seed 1, stretched over 1216 x 1216 cells
// of 90 m) from 2500 m over its centre, and over the fixture landscape
// (1024 x 768 cells, the grid reaching beyond it) from 2000 m over the home
// field. With BRELVIN_BENCH_SMALL the grid is 281 x 281.
//
// The third argument: 1 keeps one result between runs, so its work grids
// are reused as the reach worker reuses them; 0 gives every run a fresh
// result that allocates its grids (how every run was made before the reuse).
// BM_reach_grids shows the two side by side at the finest step.

#include "bench/bench_support.h"
#include "reach/reach_driver.h"
#include "terrain/altitude.h"
#include "terrain/reach_guard.h"
#include "terrain/terrain_records.h"
#include "tools/mkworld/landscape.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace {

// A terrain window and a start point (map X, y, m MSL); use() makes it the
// loaded window.
struct bench_world {
  int ni = 0, nj = 0, n = 1121;
  std::vector<float> z;
  float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f;
  void fill(const landscape_options& o) {
    z.resize(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj));
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        z[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * ni] =
            landscape_height(o, 90.0 * i - 45, 90.0 * j - 45);
  }
  void use() const {
    trn001 = trn001_t{};
    trn001.ni_00 = ni, trn001.nj_00 = nj;
    trn001.x_scn_mx = 90.0f * static_cast<float>(ni);
    altitude::zp.assign(ni, nj);
    altitude::zp.z.assign(z.begin(), z.end());
  }
};

const bench_world& rough_world() {
  static const bench_world w = [] {
    bench_world b;
    if (bench::small()) b.n = 281;
    landscape_options o;
    o.columns = o.rows = b.ni = b.nj = b.n + 95;
    b.fill(o);
    const float c = 90.0f * static_cast<float>(b.ni / 2) - 45.0f;
    b.x0 = 90.0f * static_cast<float>(b.ni) - c, b.y0 = c, b.z0 = 2500.0f;
    return b;
  }();
  return w;
}

const bench_world& fixture_world() {
  static const bench_world w = [] {
    bench_world b;
    if (bench::small()) b.n = 281;
    const landscape_options o; // the fixture's own landscape
    b.ni = o.columns, b.nj = o.rows;
    b.fill(o);
    const landscape_places p = landscape_places_of(o);
    b.x0 = 90.0f * static_cast<float>(b.ni) - static_cast<float>(p.home_field.x);
    b.y0 = static_cast<float>(p.home_field.y), b.z0 = 2000.0f;
    return b;
  }();
  return w;
}

// FNV-1a over the bytes of the states, predecessors and values, and the extents.
std::uint32_t grid_digest(const reach_result& r) {
  std::uint32_t h = 2166136261u;
  auto add = [&h](const void* p, std::size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 16777619u;
  };
  add(r.grid.n.data(), r.grid.n.size() * sizeof(int));
  add(r.grid.lc.data(), r.grid.lc.size() * sizeof(int));
  add(r.grid.ppp.data(), r.grid.ppp.size() * sizeof(float));
  add(r.lim.data(), r.lim.size() * sizeof(float));
  return h;
}

void reach_run_on(benchmark::State& state, const bench_world& w) {
  w.use();
  const int step = static_cast<int>(state.range(0));
  int threads = static_cast<int>(state.range(1));
  if (threads == 0) threads = static_cast<int>(std::thread::hardware_concurrency());
  reach_snapshot s;
  s.n1 = s.n2 = w.n;
  s.x0 = s.x_glider = w.x0, s.y0 = s.y_glider = w.y0, s.z0 = w.z0;
  const bool reuse = state.range(2) != 0;
  s.wind.fcalc_inv = 1.0f / 40.0f;
  s.min_gri = s.max_gri = step;
  s.num_threads = threads;
  s.qnav = false;
  long long reached = 0;
  std::uint32_t digest = 0;
  bench::quiet_stdout quiet;
  reach_result kept;
  for (auto _ : state) {
    reach_result fresh;
    reach_result& r = reuse ? kept : fresh;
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
void BM_reach_run(benchmark::State& state) { reach_run_on(state, rough_world()); }
void BM_reach_fixture(benchmark::State& state) { reach_run_on(state, fixture_world()); }
void BM_reach_grids(benchmark::State& state) { reach_run_on(state, rough_world()); }
BENCHMARK(BM_reach_run)->ArgsProduct({{8, 4, 2, 1}, {1, 2, 0}, {1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reach_fixture)->ArgsProduct({{8, 4, 2, 1}, {1, 2, 0}, {1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reach_grids)->ArgsProduct({{8, 1}, {2}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
