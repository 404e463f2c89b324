#include "settings/thread_count.h"

#include "settings/settings_records.h"

#include <omp.h>

#include <algorithm>
#include <cstdio>

void init_mp(int processors) {
  int n = quenth00.num_threads > 0 ? quenth00.num_threads : 1;
  n = std::min({n, max_threads, std::max(processors, 1)});
  quenth00.num_threads = n;
  std::printf("THREADS %d %d\n", n, processors);
  omp_set_num_threads(n);
}

// The processor count, not omp_get_max_threads(): that one answers with the
// count set by the previous call, so a raised setting would never take effect.
void init_mp() { init_mp(omp_get_num_procs()); }
