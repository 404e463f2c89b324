// The benchmarks start as the programs do, with passive waits (see
// platform/omp/omp_wait.h), unless BRELVIN_BENCH_RUNTIME_WAIT is set: then
// the runtime keeps its own default, which spins a while before it sleeps,
// so that one benchmark program can show both (bench/busy_compare.sh).

#include "platform/omp/omp_wait.h"

namespace {

void bench_wait_at_start(int, char** argv, char** envp) {
  if (!platform::omp::environment_names(envp, "BRELVIN_BENCH_RUNTIME_WAIT"))
    platform::omp::restart_with_passive_wait(argv, envp);
}

[[gnu::used, gnu::section(".preinit_array")]] void (*const bench_wait_entry)(int, char**, char**) =
    bench_wait_at_start;

} // namespace
