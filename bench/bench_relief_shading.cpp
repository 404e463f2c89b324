// Cost of the relief shading of a whole terrain window: 2048 x 2048 and
// 3392 x 3392 cells of the fixture relief (seed 1; 256 x 256 with
// BRELVIN_BENCH_SMALL), with 1 thread, 2 threads and one per processor. The
// counter time_per_pixel is the time of one pixel.

#include "bench/bench_support.h"
#include "settings/settings_records.h"
#include "settings/thread_count.h"
#include "support/log.h"
#include "support/program_state.h"
#include "terrain/altitude.h"
#include "terrain/relshade.h"
#include "terrain/terrain_records.h"
#include "tools/mkworld/landscape.h"

#include <benchmark/benchmark.h>

#include <omp.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A program folder with the project's colour table, and the log in it.
struct bench_folder {
  fs::path dir;
  bench_folder() {
    std::string pattern = (fs::temp_directory_path() / "brelvin_bench_XXXXXX").string();
    dir = mkdtemp(pattern.data());
    fs::create_directory(dir / "Logs");
    cmndta000.app_path = dir.string() + "/";
    log_message_f("CREATE " + (dir / "Logs" / "bench.log").string());
    std::error_code ec;
    fs::copy_file(fs::path(BRELVIN_SOURCE_DIR) / "data" / "AltCol.txt", dir / "AltCol.txt", ec);
  }
  ~bench_folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void set_window(int n) {
  landscape_options o;
  o.columns = o.rows = n;
  o.seed = 1;
  const std::vector<std::int16_t> grid = landscape_grid(o);
  trn001 = trn001_t{};
  trn001.ni_00 = trn001.nj_00 = trn001.ni_scn = trn001.nj_scn = n;
  trn001.x_scn_mx = trn001.y_scn_mx = trn001.xmax_r = trn001.ymax_r = 90.0f * n;
  altitude::zp.assign(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      altitude::zp(i, j) = grid[static_cast<std::size_t>(i - 1) * n + (j - 1)];
}

void BM_relshade(benchmark::State& state) {
  static bench_folder folder;
  const int n = std::getenv("BRELVIN_BENCH_SMALL") ? 256 : static_cast<int>(state.range(0));
  const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1)) : omp_get_num_procs();
  set_window(n);
  quenth00.nrelsha = 1;
  quenth00.num_threads = threads;
  init_mp(threads);
  std::vector<unsigned char> rgb(static_cast<std::size_t>(n) * n * shading_depth);
  relshade_status status = relshade_status::done;
  {
    bench::quiet_stdout quiet;
    for (auto _ : state) {
      status = relshade(n, n, shading_depth, rgb);
      benchmark::ClobberMemory();
    }
  }
  if (status != relshade_status::done) state.SkipWithError("the shading was refused");
  const double pixels = static_cast<double>(state.iterations()) * n * n;
  state.counters["threads"] = threads;
  state.counters["time_per_pixel"] =
      benchmark::Counter(pixels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Second argument: threads, 0 for one per processor.
BENCHMARK(BM_relshade)
    ->ArgsProduct({{2048, 3392}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
