/*
 * Defines the task, fix-counter, start-time and other-pilots records and the fix history, whose
 * allocate always discards any earlier history first.
 */
#include "navigation/task_progress_records.h"

#include <new>

my_task_t my_task;
loca02_t loca02;
my_tsk2_t my_tsk2;
cunimb_t cunimb;

namespace quenthaler_mod {
fix_history ppsec;
}

bool fix_history::allocate(int n) noexcept {
  release();
  if (n < 1) return false;
  try {
    // One entry more than n, so that entry 0 stays unused and fixes run 1..n.
    fix_.assign(static_cast<std::size_t>(n) + 1, std::array<float, fix_rows>{});
  } catch (const std::bad_alloc&) {
    release();
    return false;
  }
  return true;
}

void fix_history::release() noexcept {
  fix_.clear();
  fix_.shrink_to_fit();
}
