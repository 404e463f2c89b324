// Linked into each program as an object of its own: the entry below runs
// before any library initialises, the OpenMP runtime included (see omp_wait.h).

#include "platform/omp/omp_wait.h"

namespace {

void passive_wait_at_start(int, char** argv, char** envp) { platform::omp::restart_with_passive_wait(argv, envp); }

[[gnu::used, gnu::section(".preinit_array")]] void (*const passive_wait_entry)(int, char**, char**) =
    passive_wait_at_start;

} // namespace
