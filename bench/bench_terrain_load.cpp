// Cost of the terrain load: a generated .trn of 5000 x 5000 cells (500 x 500
// with BRELVIN_BENCH_SMALL), read from the page cache, the whole landscape
// taken as the window (no task). bytes_per_second is the file's size over
// the time of one load.

#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "support/log.h"
#include "support/program_state.h"
#include "terrain/geogra.h"
#include "terrain/terrain_records.h"
#include "tools/mkworld/landscape.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct bench_landscape {
  fs::path dir;
  fs::path trn;
  std::uintmax_t bytes = 0;
  bench_landscape() {
    std::string pattern = (fs::temp_directory_path() / "brelvin_bench_XXXXXX").string();
    dir = mkdtemp(pattern.data());
    fs::create_directory(dir / "Logs");
    cmndta000.app_path = dir.string() + "/";
    log_message_f("CREATE " + (dir / "Logs" / "bench.log").string());
    const int n = std::getenv("BRELVIN_BENCH_SMALL") ? 500 : 5000;
    landscape_options o;
    o.columns = o.rows = n;
    std::vector<std::int16_t> grid(static_cast<std::size_t>(n) * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        grid[static_cast<std::size_t>(i) * n + j] = static_cast<std::int16_t>((i * 7 + j * 13) % 3000);
    trn = dir / "Bench.trn";
    std::string err;
    if (!write_trn(trn, o, grid, err)) std::fprintf(stderr, "%s\n", err.c_str());
    bytes = fs::file_size(trn);
  }
  ~bench_landscape() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// The load's trace lines would bury the figures: standard output goes to
// /dev/null while the loads run.
class quiet_stdout {
public:
  quiet_stdout() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~quiet_stdout() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

private:
  int saved_;
};

void BM_terrain_load_trn(benchmark::State& state) {
  static bench_landscape land;
  rd_fpl_0.nb_wp = 0;
  quenth01.aptfile.clear();
  loca00.nbcup = 0;
  trn00c.trnfile = land.trn.string();
  int result = 0;
  {
    quiet_stdout quiet;
    for (auto _ : state) {
      result = geogra();
      benchmark::ClobberMemory();
    }
  }
  if (result != terrain_loaded) state.SkipWithError("the terrain did not load");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(land.bytes));
  state.counters["cells"] = static_cast<double>(trn001.ni_trn) * trn001.nj_trn;
  state.counters["window_cells"] = static_cast<double>(trn001.ni_00) * trn001.nj_00;
}
BENCHMARK(BM_terrain_load_trn)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
