// Reading a ten-hour flight track at 4 fixes a second (144 000 records of
// 64 bytes, about 9 MB) with its events and trailer, from the page cache.
#include "analysis/flight_track_fixes.h"
#include "analysis/flight_track_header.h"
#include "tools/mkworld/flight_track.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Fix i is stamped 10 + i / 14400 hours, four a second, so fix 14400 falls at 11 h; x and y cycle
// every 5000 and 7000 fixes, so neighbouring fixes differ.
std::string write_track(int fixes) {
  std::vector<track_fix> track(static_cast<std::size_t>(fixes));
  for (int i = 0; i < fixes; ++i) {
    track_fix& f = track[static_cast<std::size_t>(i)];
    f.hours = 10.0 + i / (4.0 * 3600.0);
    f.values = {1000.0f + i % 5000, 2000.0f + i % 7000, 1500.0f, 1.0f, 0, 0, 0, 0, 0};
  }
  track_header h;
  h.compid = "B1";
  std::vector<track_event> events(40, track_event{2, 100.0f, 1.0f});
  track_trailer t;
  t.distance_m = 500000.0f;
  // The folder carries the process id, so two runs at once write separate files; the benchmark
  // removes the whole folder when it ends.
  const std::string folder = (std::filesystem::temp_directory_path() / ("brelvin-bench-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/long.ftr";
  std::ofstream(path, std::ios::binary) << flight_track_bytes(h, track, events, trailer_bytes(t));
  return path;
}

void BM_ReadTenHourTrack(benchmark::State& state) {
  const int fixes = std::getenv("BRELVIN_BENCH_SMALL") ? 4 * 3600 : 144000;
  const std::string path = write_track(fixes);
  // The readers' console trace goes nowhere while timing.
  std::fflush(stdout);
  // Standard output is kept with dup so it can be restored after timing; if /dev/null cannot be
  // opened, the trace stays on the console.
  const int saved = dup(1);
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, 1);
  std::vector<float> pp5;
  for (auto _ : state) {
    int npts = 0, nrec = 0;
    read_ftr_hdr(path, npts);
    // The table is sized from the count that read_ftr_hdr returns, pp5_rows floats a fix, before
    // the fixes are read into it.
    pp5.assign(static_cast<std::size_t>(npts) * pp5_rows, 0.0f);
    read_ftr_fixes_304(pp5, nrec, npts, false);
    read_ftr_trl();
    if (nrec != fixes) state.SkipWithError("fixes missing");
    benchmark::DoNotOptimize(pp5.data());
  }
  // Flushing before the restore sends the buffered trace to /dev/null rather than to the console.
  std::fflush(stdout);
  if (saved >= 0) dup2(saved, 1);
  if (saved >= 0) close(saved);
  if (null >= 0) close(null);
  state.counters["fixes"] = fixes;
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_ReadTenHourTrack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
