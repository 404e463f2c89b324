// Cost of the ground-height lookups that sit in the reach's innermost loop:
// random points over a window of 1121 x 1121 cells of the fixture relief
// (256 x 256 with BRELVIN_BENCH_SMALL). The counter time_per_lookup is the
// time of one lookup.

#include "terrain/ground_height.h"
#include "terrain/terrain_records.h"
#include "tools/mkworld/landscape.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct point {
  float x, y;
};

const std::vector<point>& window_points() {
  static const std::vector<point> pts = [] {
    const int n = std::getenv("BRELVIN_BENCH_SMALL") ? 256 : 1121;
    landscape_options o;
    o.columns = o.rows = n;
    std::vector<std::int16_t> grid = landscape_grid(o);
    trn001.i_00 = trn001.j_00 = 1;
    trn001.ni_00 = trn001.nj_00 = n;
    trn001.x_scn_mx = trn001.y_scn_mx = dxy_c * n;
    altitude::zp.assign(n, n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) altitude::zp(i, j) = grid[std::size_t(i - 1) * n + (j - 1)];
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(0.0f, dxy_c * n);
    std::vector<point> v(4096);
    for (auto& p : v) p = {u(gen), u(gen)};
    return v;
  }();
  return pts;
}

template <class Lookup>
void run(benchmark::State& state, Lookup lookup) {
  const auto& pts = window_points();
  for (auto _ : state) {
    float sum = 0.0f;
    for (const point& p : pts) sum += lookup(p);
    benchmark::DoNotOptimize(sum);
  }
  double lookups = double(state.iterations()) * double(pts.size());
  // Seconds per lookup, shown with its SI prefix (for example "4.8ns").
  state.counters["time_per_lookup"] =
      benchmark::Counter(lookups, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_z_ground_p(benchmark::State& state) {
  run(state, [](point p) { return z_ground_p(p.x, p.y, altitude::zp); });
}

void BM_rechxy_i_z_ground_i(benchmark::State& state) {
  run(state, [](point p) {
    int ii, jj;
    float tx, ty;
    return rechxy_i(p.x, p.y, ii, jj, tx, ty) ? z_ground_i(ii, jj, tx, ty, altitude::zp) : 0.0f;
  });
}

void BM_rechxy_z_ground(benchmark::State& state) {
  run(state, [](point p) {
    int ii, jj;
    return rechxy(p.x, p.y, ii, jj) ? z_ground(p.x, p.y, ii, jj, altitude::zp) : 0.0f;
  });
}

void BM_get_alt(benchmark::State& state) {
  run(state, [](point p) {
    int ii = 0, jj = 0;
    return get_alt(mirror_x(p.x), p.y, ii, jj);
  });
}

} // namespace

BENCHMARK(BM_z_ground_p);
BENCHMARK(BM_rechxy_i_z_ground_i);
BENCHMARK(BM_rechxy_z_ground);
BENCHMARK(BM_get_alt);
BENCHMARK_MAIN();
