// Cost of the terrain load: a generated .trn of 5000 x 5000 cells (500 x 500
// with BRELVIN_BENCH_SMALL), read from the page cache, the whole landscape
// taken as the window (no task), with one thread per processor (init_mp).
// bytes_per_second is the file's size over the time of one load. In the same
// run: floor_ms, the best time of reading the same file into memory with one
// read, and load_over_floor; peak_extra_MB, the growth of the peak resident
// memory during the loads beyond the window itself. Argument 1: every load
// into fresh storage (a first load); 0: into the window of the last load (a
// reload of the same landscape). new_windows: windows taken anew per load.

#include "bench/bench_support.h"
#include "settings/settings_records.h"
#include "settings/thread_count.h"
#include "simulator/flight_plan_records.h"
#include "terrain/altitude.h"
#include "terrain/geogra.h"
#include "terrain/terrain_records.h"
#include "tools/mkworld/landscape.h"

#include <benchmark/benchmark.h>

#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A generated landscape file, Bench.trn, in a program folder of its own.
struct bench_landscape : bench::program_folder {
  fs::path trn;
  std::uintmax_t bytes = 0;
  bench_landscape() {
    const int n = bench::small() ? 500 : 5000;
    landscape_options o;
    o.columns = o.rows = n;
    std::vector<std::int16_t> grid(static_cast<std::size_t>(n) * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        grid[static_cast<std::size_t>(i) * n + j] = static_cast<std::int16_t>((i * 7 + j * 13) % 3000);
    trn = at("Bench.trn");
    std::string err;
    if (!write_trn(trn, o, grid, err)) std::fprintf(stderr, "%s\n", err.c_str());
    std::error_code ec;
    bytes = fs::file_size(trn, ec);
    if (ec) bytes = 0;
  }
};

// Best of a few reads of the whole file with one read, into memory taken
// (and touched) beforehand, s.
double floor_seconds(const fs::path& file, std::uintmax_t bytes) {
  std::vector<char> buf(bytes);
  double best = 1e9;
  for (int k = 0; k < 5; ++k) {
    const int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0) return 0.0;
    const auto t0 = std::chrono::steady_clock::now();
    const ssize_t got = read(fd, buf.data(), buf.size());
    const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    close(fd);
    if (got != static_cast<ssize_t>(bytes)) return 0.0;
    best = std::min(best, dt);
  }
  return best;
}

long peak_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Resident memory now, kB.
long resident_kb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Lets the peak start again from what is resident now (Linux).
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_terrain_load_trn(benchmark::State& state) {
  static bench_landscape land;
  quenth00.num_threads = omp_get_num_procs();
  init_mp();
  release_height_window();
  altitude::zp.z.shrink_to_fit();
  const double floor = floor_seconds(land.trn, land.bytes);
  reset_peak();
  const long resident_before = resident_kb();
  rd_fpl_0.nb_wp = 0;
  quenth01.aptfile.clear();
  loca00.nbcup = 0;
  trn00c.trnfile = land.trn.string();
  int result = 0;
  const bool first = state.range(0) != 0;
  long long new_windows = 0;
  {
    bench::quiet_stdout quiet;
    if (!first) geogra(); // every timed load a reload
    for (auto _ : state) {
      if (first) {
        state.PauseTiming();
        altitude::zp = height_window{};
        state.ResumeTiming();
      }
      const long long before = altitude::zp.allocations;
      result = geogra();
      new_windows += altitude::zp.allocations - before;
      benchmark::ClobberMemory();
    }
  }
  if (result != terrain_loaded) state.SkipWithError("the terrain did not load");
  const double window_kb = static_cast<double>(altitude::zp.z.capacity() * sizeof(float)) / 1024.0;
  state.counters["threads"] = quenth00.num_threads;
  state.counters["floor_ms"] = floor * 1e3;
  // floor x iterations over the loads' time, inverted: one load over the floor.
  state.counters["load_over_floor"] = benchmark::Counter(
      floor * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak_extra_MB"] = (static_cast<double>(peak_kb() - resident_before) - window_kb) / 1024.0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(land.bytes));
  state.counters["cells"] = static_cast<double>(trn001.ni_trn) * trn001.nj_trn;
  state.counters["window_cells"] = static_cast<double>(trn001.ni_00) * trn001.nj_00;
  state.counters["new_windows"] =
      benchmark::Counter(static_cast<double>(new_windows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_terrain_load_trn)->ArgName("first")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
