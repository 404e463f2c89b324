// The local-flight check of a 5-hour flight at one fix a second, with 500
// landing zones over the mountainous fixture relief (tools/mkworld, seed 7,
// 1024 x 768 cells of 90 m): loops around the landscape's centre at 20 to
// 1400 m above the ground, so that straight glides, crest and valley paths
// and the zone re-sorting all take their share. Reports the whole check and
// the time per checked moment (every 20 s). With BRELVIN_BENCH_SMALL: 20
// minutes and 50 zones.

#include "bench/bench_support.h"
#include "analysis/check_local.h"
#include "analysis/clearance_path_records.h"
#include "analysis/display_copies.h"
#include "airspace/airspace_records.h"
#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "state/startup_state.h"
#include "support/program_state.h"
#include "terrain/altitude.h"
#include "terrain/landing_zones.h"
#include "terrain/terrain_records.h"
#include "tools/mkworld/landscape.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <numbers>
#include <unistd.h>
#include <vector>

namespace {

struct bench_flight {
  landscape_options o;
  std::vector<float> z;
  std::vector<std::array<float, 5>> fixes;
  std::vector<airport> zones;
  float zmax = 0.0f, zmoy = 0.0f;
  float ground(double x, double y) const { return landscape_height(o, x, y); }
};

const bench_flight& flight() {
  static const bench_flight f = [] {
    const bool small = std::getenv("BRELVIN_BENCH_SMALL") != nullptr;
    bench_flight b;
    b.o.seed = 7;
    const int ni = b.o.columns, nj = b.o.rows;
    b.z.resize(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj));
    double sum = 0.0;
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const float h = landscape_height(b.o, 90.0 * i - 45, 90.0 * j - 45);
        b.z[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * ni] = h;
        b.zmax = std::max(b.zmax, h);
        sum += h;
      }
    b.zmoy = static_cast<float>(sum / static_cast<double>(b.z.size()));
    // Zones on a jittered grid over the landscape; every fourth an outlanding field.
    const int per_side_x = small ? 10 : 25, per_side_y = small ? 5 : 20;
    const double w = 90.0 * ni, h = 90.0 * nj;
    for (int a = 0; a < per_side_x; ++a)
      for (int c = 0; c < per_side_y; ++c) {
        airport z;
        z.x = static_cast<float>((a + 0.5 + 0.3 * std::sin(7.0 * a + c)) * w / per_side_x);
        z.y = static_cast<float>((c + 0.5 + 0.3 * std::cos(5.0 * c + a)) * h / per_side_y);
        z.z = b.ground(z.x, z.y);
        z.stl = (a + c) % 4 == 0 ? 3 : 1;
        z.sel = true;
        z.nam = "Zone " + std::to_string(a) + "-" + std::to_string(c);
        b.zones.push_back(z);
      }
    // Loops of 25 km radius around the centre at 25 m/s; the height above
    // the ground swings between 20 and 1400 m every 40 minutes.
    const int seconds = small ? 1200 : 5 * 3600;
    const double cx = w / 2, cy = h / 2, radius = 25000.0, speed = 25.0;
    for (int t = 0; t <= seconds; ++t) {
      const double a = speed * t / radius;
      const double x = cx + radius * std::cos(a) + 3000.0 * std::sin(a * 3.0);
      const double y = cy + 0.8 * radius * std::sin(a);
      const double above = 710.0 + 690.0 * std::sin(2.0 * std::numbers::pi * t / 2400.0);
      b.fixes.push_back({36000.0f + static_cast<float>(t), static_cast<float>(x), static_cast<float>(y),
                         static_cast<float>(b.ground(x, y) + above), 0.0f});
    }
    return b;
  }();
  return f;
}

void use(const bench_flight& b) {
  trn001 = trn001_t{};
  trn001.ni_00 = b.o.columns, trn001.nj_00 = b.o.rows;
  trn001.x_scn_mx = 90.0f * static_cast<float>(b.o.columns);
  trn001.y_scn_mx = 90.0f * static_cast<float>(b.o.rows);
  trn001.xmax = trn001.x_scn_mx, trn001.ymax = trn001.y_scn_mx;
  trn001.zmax = b.zmax, trn001.zmoy = b.zmoy;
  altitude::zp.assign(b.o.columns, b.o.rows);
  altitude::zp.z.assign(b.z.begin(), b.z.end());
  lz0000.nb_lnd = static_cast<int>(b.zones.size());
  for (std::size_t k = 0; k < b.zones.size(); ++k) lz0000.apt[k + 1] = b.zones[k];
  NavAid = 0;
  quenth00.qnav = false;
  quenth00.qcalcdeg = true;
  quenth00.qwrsum = false;
  quenth00.qgeojson = false;
  as0003.qcheckas = false;
  as0003.qshowas = false;
  loca00 = loca00_t{};
  loca02.npt_mx = 20000;
  loca02.ndeg_mx = 10000;
}

void load_fixes(const bench_flight& b) {
  const int n = static_cast<int>(b.fixes.size());
  quenthaler_mod::ppsec.allocate(n);
  for (int j = 1; j <= n; ++j)
    for (int r = 0; r < 5; ++r) quenthaler_mod::ppsec(r, j) = b.fixes[static_cast<std::size_t>(j - 1)][r];
  loca02.ntot = n;
  for (std::size_t k = 0; k < b.zones.size(); ++k) lz0000.apt[k + 1] = b.zones[k]; // the re-sort reorders them
}

void BM_local_check(benchmark::State& state) {
  const bench_flight& b = flight();
  use(b);
  std::vector<float> trj(20000 * trj_row_size), deg(10000 * deg_row_size);
  int ntrj = 0, ndeg = 0, result = 0;
  float xw1 = 0, xw2 = 0, yw1 = 0, yw2 = 0;
  bench::quiet_stdout quiet;
  for (auto _ : state) {
    state.PauseTiming();
    load_fixes(b);
    state.ResumeTiming();
    result = check_local(0, ntrj, trj, ndeg, deg, xw1, xw2, yw1, yw2);
  }
  const check_outcome& o = last_check_outcome();
  const double moments = (b.fixes.back()[0] - b.fixes.front()[0]) / loca00.dt_chk + 1.0;
  state.counters["result"] = result;
  state.counters["moments"] = moments;
  state.counters["per_moment"] = benchmark::Counter(moments, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
  state.counters["paths"] = o.n_deg;
  state.counters["not_ok_s"] = o.figures.dt_noloc;
}
BENCHMARK(BM_local_check)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
BENCHMARK_MAIN();
