// Time to build the airspace cell index for 3000 zones of the national-size
// file, every one over the landscape "Demo" (zones of about 4 to 24 km, 25
// points each), at the default budget of 64 MB (300 zones in 6 MB with
// BRELVIN_BENCH_SMALL: cells as coarse, so that the small run also raises
// the coarse-grid warning, answered from the benchmark's dialog script). The
// file is read once; one iteration is one build.
// Arguments: the thread count (0: one per processor), and 1 for a build into fresh storage (the
// first load) rather than into that of the last build (a reload).

#include "bench/bench_support.h"
#include "airspace/airspace_grid.h"
#include "airspace/airspace_mod.h"
#include "airspace/airspace_reader.h"
#include "airspace/airspace_records.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "state/airspace_store.h"
#include "terrain/terrain_records.h"
#include "terrain/utm.h"
#include "tools/mkworld/airspace_file.h"
#include "tools/mkworld/landscape.h"

#include <benchmark/benchmark.h>

#include <omp.h>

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
  bool ok = false;

  national_file() {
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
    a.zones = bench::small() ? 300 : 3000;
    a.inside_every = 1; // every zone over the landscape
    zones = a.zones;
    std::ofstream(folder / "national.air", std::ios::binary) << national_airspace_text(a);
    as000c.aspfile = (folder / "national.air").string();
    const landscape_options& l = a.landscape;
    as0002.as_xmin = as0002.as_ymin = 0.0f;
    as0002.as_xmax = static_cast<float>(l.columns * l.cell);
    as0002.as_ymax = static_cast<float>(l.rows * l.cell);
    as0003.qshow_unreach_as = true;
    trn001.x_scn_mx = as0002.as_xmax;
    rd_fpl_0.nb_pz = 0;
    ok = true;
  }
  ~national_file() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
};

void BM_airspace_grid(benchmark::State& state) {
  static national_file file;
  if (!file.ok) {
    state.SkipWithError("cannot write the airspace file");
    return;
  }
  quenth00.num_threads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : omp_get_num_procs();
  as0003.as_maxmeg = bench::small() ? 6 : 64;
  long long cells = 0;
  {
    bench::quiet_stdout quiet;
    init_airspace();
    AS_Nbzon = 0;
    read_airspace(0, AS_SP, AS_SB, AS_Nbzon, AS_Zon, AS_Pt); // no index yet
    const bool fresh = state.range(1) != 0;
    for (auto _ : state) {
      if (fresh) {
        state.PauseTiming();
        airspace_mod.as_gr = {};
        drop_spare_cell_index();
        state.ResumeTiming();
      }
      benchmark::DoNotOptimize(airspace_grid(AS_Nbzon));
      cells = static_cast<long long>(airspace_mod.as_gr.size());
    }
  }
  state.counters["threads"] = quenth00.num_threads;
  state.counters["zones"] = AS_Nbzon;
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["cell_m"] = as0001.nb_zon > 0 ? as0001.as_lim[0][7] : 0.0;
}
BENCHMARK(BM_airspace_grid)->ArgsProduct({{1, 2, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
