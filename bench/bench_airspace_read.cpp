// Time to read airspace files spread over 1200 km around the landscape
// "Demo", of which one zone in fifty lies over the landscape and is kept:
// 3000 zones of about 30 points (90 000 points) and a national-size file of
// 700 zones of about 36 points (25 000 points); a tenth of each with
// BRELVIN_BENCH_SMALL. One iteration is one whole read into the display store
// and the computing-side records, outside the moving map (no cell index: its
// own benchmark is bench_airspace_grid). In the same run, floor_ms: the best
// time of splitting the same bytes into lines and numbers with
// std::from_chars, and read_over_floor.

#include "airspace/airspace_reader.h"
#include "bench/bench_airspace_file.h"
#include "bench/bench_support.h"
#include "state/airspace_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

namespace {

using bench::national_airspace_file;

// zone_count zones of about points_per_zone points; a tenth of them for the
// small runs.
national_airspace_options national(int zone_count, int points_per_zone) {
  national_airspace_options a;
  a.zones = bench::small() ? zone_count / 10 : zone_count;
  a.points_per_zone = points_per_zone;
  return a;
}

// The floor: the same bytes split into lines, and each line's numbers read
// with std::from_chars. Returns a sum, so that nothing is left out.
double split_lines_and_numbers(std::string_view text) {
  double sum = 0.0;
  std::size_t lines = 0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lines;
    const char* p = line.data();
    const char* e = p + line.size();
    while (p < e) {
      if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
        double v = 0.0;
        const auto r = std::from_chars(p, e, v);
        if (r.ec == std::errc()) {
          sum += v;
          p = r.ptr;
          continue;
        }
      }
      ++p;
    }
  }
  return sum + static_cast<double>(lines);
}

double floor_seconds(const std::string& text) {
  double best = 1e9;
  for (int k = 0; k < 20; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(split_lines_and_numbers(text));
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void read_airspace_file(benchmark::State& state, const national_airspace_file& file) {
  if (!file.ok) {
    state.SkipWithError("cannot write the airspace file");
    return;
  }
  file.make_current();
  const double floor = floor_seconds(file.text);
  int kept = 0, points = 0;
  {
    bench::quiet_stdout quiet;
    for (auto _ : state) {
      init_airspace();
      AS_Nbzon = 0;
      benchmark::DoNotOptimize(read_airspace(0, AS_SP, AS_SB, AS_Nbzon, AS_Zon, AS_Pt));
      kept = AS_Nbzon;
    }
  }
  for (std::size_t k = 0; k < file.text.size(); ++k) points += file.text.compare(k, 3, "\nDP") == 0;
  state.counters["zones_in_file"] = file.zones;
  state.counters["DP_records"] = points;
  state.counters["zones_kept"] = kept;
  state.counters["floor_ms"] = floor * 1e3;
  // floor x iterations over the reads' time, inverted: one read over the floor.
  state.counters["read_over_floor"] =
      benchmark::Counter(floor * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_read_airspace_3000_zones(benchmark::State& state) {
  static national_airspace_file file(national(3000, 30));
  read_airspace_file(state, file);
}
BENCHMARK(BM_read_airspace_3000_zones)->Unit(benchmark::kMillisecond);

void BM_read_airspace_national(benchmark::State& state) {
  static national_airspace_file file(national(700, 36));
  read_airspace_file(state, file);
}
BENCHMARK(BM_read_airspace_national)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
