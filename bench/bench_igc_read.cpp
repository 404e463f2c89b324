// Reading an IGC file of about 10 MB (250 000 B records with an engine-noise
// extension): the whole file through read_igc, as the analysis mode opens it.
#include "analysis/igc_reader.h"
#include "support/program_state.h"
#include "tests/fixtures/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string igc_text(int fixes) {
  std::string s = "ACSS00001\r\nHFDTE160723\r\nHFFTYFRTYPE:CCSS\r\nI023638FXA3941ENL\r\n";
  s.reserve(static_cast<std::size_t>(fixes) * 43 + 200);
  char line[64];
  for (int i = 0; i < fixes; ++i) {
    const int t = 36000 + i; // a fix a second, past midnight once
    const int ts = t % 86400;
    std::snprintf(line, sizeof line, "B%02d%02d%02d45%05dN006%05dEA%05d%05d005%03d\r\n", ts / 3600, ts / 60 % 60,
                  ts % 60, i % 60000, (i * 7) % 60000, 1000 + i % 2000, 1000 + i % 2000, i % 1000);
    s += line;
  }
  return s;
}

void BM_ReadIgc(benchmark::State& state) {
  const int fixes = std::getenv("BRELVIN_BENCH_SMALL") ? 5000 : 250000;
  testkit::ScratchFolder folder;
  const std::string text = igc_text(fixes);
  const std::string path = folder.write("big.igc", text);
  std::vector<float> table;
  std::vector<std::string> hdr(igc_hdr_lines);
  int nrec = 0, nhdr = 0;
  for (auto _ : state) {
    table.reserve(static_cast<std::size_t>(text.size() * 1.1 / 35) * 5);
    read_igc(path, false, false, table, hdr, nrec, nhdr);
    benchmark::DoNotOptimize(table.data());
  }
  state.counters["fixes"] = nrec;
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadIgc)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
