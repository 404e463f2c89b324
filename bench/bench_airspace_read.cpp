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
#include "airspace/airspace_records.h"
#include "simulator/flight_plan_records.h"
#include "state/airspace_store.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"
#include "tools/mkworld/airspace_file.h"
#include "tools/mkworld/landscape.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct national_file {
  fs::path folder;
  int zones = 0;
  std::string text;
  bool ok = false;

  national_file(int zone_count, int points_per_zone) {
    std::string pattern = (fs::temp_directory_path() / "brelvin_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder = pattern;
    landscape_options o; // the Demo projection on a 2 x 2 grid
    o.columns = o.rows = 2;
    std::string err;
    float w = 0, h = 0;
    if (!write_trn(folder / "demo.trn", o, std::vector<std::int16_t>(4), err) ||
        utm_init((folder / "demo.trn").string(), w, h) != 1)
      return;
    national_airspace_options a;
    a.zones = std::getenv("BRELVIN_BENCH_SMALL") ? zone_count / 10 : zone_count;
    a.points_per_zone = points_per_zone;
    zones = a.zones;
    text = national_airspace_text(a);
    std::ofstream(folder / "national.air", std::ios::binary) << text;
    ok = true;
  }
  ~national_file() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
  void make_current() const {
    as000c.aspfile = (folder / "national.air").string();
    const landscape_options& l = national_airspace_options{}.landscape;
    as0002.as_xmin = as0002.as_ymin = 0.0f;
    as0002.as_xmax = static_cast<float>(l.columns * l.cell);
    as0002.as_ymax = static_cast<float>(l.rows * l.cell);
    as0003.qshow_unreach_as = true;
    trn001.x_scn_mx = as0002.as_xmax;
    rd_fpl_0.nb_pz = 0;
  }
};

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

// The reader's trace lines go to standard output; keep them out of the report.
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

void read_airspace_file(benchmark::State& state, const national_file& file) {
  if (!file.ok) {
    state.SkipWithError("cannot write the airspace file");
    return;
  }
  file.make_current();
  const double floor = floor_seconds(file.text);
  int kept = 0, points = 0;
  {
    quiet_stdout quiet;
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
  static national_file file(3000, 30);
  read_airspace_file(state, file);
}
BENCHMARK(BM_read_airspace_3000_zones)->Unit(benchmark::kMillisecond);

void BM_read_airspace_national(benchmark::State& state) {
  static national_file file(700, 36);
  read_airspace_file(state, file);
}
BENCHMARK(BM_read_airspace_national)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
