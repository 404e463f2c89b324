#include "navigation/fix_history.h"

#include "navigation/task_progress_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float max_axis_speed = 150.0f; // m/s on either axis; faster is a jump

// The fixes that jumped away from the history in a row, as decoded, each
// agreeing with the one before it; the newest stands in the last column.
struct jump_run {
  moved_fix_run fixes{};
  int count = 0; // 0..move_confirm_fixes
};
jump_run jumps;            // the run in progress
moved_fix_run new_place{}; // the last run that made a move

fix_history& ppsec() { return quenthaler_mod::ppsec; }

// Farther apart than the speed limit allows in dt seconds.
bool too_far_apart(float dx, float dy, float dt) {
  const float lim = max_axis_speed * dt;
  return std::fabs(dx) > lim || std::fabs(dy) > lim;
}

decoded_fix_column column_of(int j) {
  const fix_history& h = ppsec();
  return {h(0, j), h(1, j), h(2, j), h(3, j)};
}

// Adds a jumped fix to the run: it goes on when the fix agrees with the
// run's newest, else it starts afresh. A fix of the run's newest time
// replaces it (the history overwrote that column too).
void add_to_run(const decoded_fix_column& f) {
  if (jumps.count > 0) {
    decoded_fix_column& last = jumps.fixes[static_cast<std::size_t>(jumps.count - 1)];
    if (f.t == last.t) {
      last = f;
      return;
    }
    if (f.t > last.t && !too_far_apart(f.x - last.x, f.y - last.y, f.t - last.t) && jumps.count < move_confirm_fixes) {
      jumps.fixes[static_cast<std::size_t>(jumps.count++)] = f;
      return;
    }
  }
  jumps.fixes[0] = f;
  jumps.count = 1;
}

// The run's fixes go back into their columns, the last ones, as decoded.
void take_run_as_new_place() {
  fix_history& h = ppsec();
  const int n = loca02.ntot;
  const int first = std::max(1, n - jumps.count + 1);
  const int skipped = jumps.count - (n - first + 1); // none while each fix of the run has its column
  for (int j = first; j <= n; ++j) {
    const decoded_fix_column& f = jumps.fixes[static_cast<std::size_t>(j - first + skipped)];
    h(0, j) = f.t;
    h(1, j) = f.x;
    h(2, j) = f.y;
    h(3, j) = f.z;
  }
  new_place = jumps.fixes;
  jumps.count = 0;
}

} // namespace

int fix_capacity() { return std::min(maxtrj, ppsec().fixes()); }

bool store_fix(float ttt, float xxx, float yyy, float zzz) {
  fix_history& h = ppsec();
  const int capacity = fix_capacity();
  int& ntot = loca02.ntot;
  ntot = std::clamp(ntot, 0, capacity);
  bool shifted = false;
  if (ntot == 0) {
    ntot = 1;
  } else if (ttt > h(0, ntot)) {
    if (ntot >= capacity) {
      for (int j = 1; j < ntot; ++j)
        for (int row = 0; row < fix_rows; ++row) h(row, j) = h(row, j + 1);
      shifted = true;
    } else {
      ++ntot;
    }
  }
  h(0, ntot) = ttt;
  h(1, ntot) = xxx;
  h(2, ntot) = yyy;
  h(3, ntot) = zzz;
  return shifted;
}

fix_check check_fix_jump(float ttt) {
  fix_history& h = ppsec();
  int& n = loca02.ntot;
  if (n <= 1) {
    jumps.count = 0;
    return fix_check::kept;
  }
  const float t_before = h(0, n - 1);
  if (!(ttt > t_before)) {
    --n;
    jumps.count = 0;
    return fix_check::out_of_order;
  }
  const float dx = h(1, n) - h(1, n - 1), dy = h(2, n) - h(2, n - 1);
  if (!too_far_apart(dx, dy, ttt - t_before)) {
    jumps.count = 0;
    return fix_check::kept;
  }
  std::printf("MY_NMEA %d %f %f %f\n", n, double(ttt), double(std::fabs(dx)), double(std::fabs(dy)));
  if (n == 2) {
    // Two fixes only: the older may be the wild one (a first fix at 0 N 0 E),
    // and keeping it would make every later fix a jump. The newer stays.
    for (int row = 0; row < fix_rows; ++row) h(row, 1) = h(row, 2);
    --n;
    jumps.count = 0;
    return fix_check::older_dropped;
  }
  add_to_run(column_of(n));
  if (jumps.count >= move_confirm_fixes) {
    take_run_as_new_place();
    return fix_check::moved;
  }
  for (int row = 1; row <= 3; ++row) h(row, n) = 2.0f * h(row, n - 1) - h(row, n - 2);
  return fix_check::extrapolated;
}

const moved_fix_run& moved_fixes() { return new_place; }

void reset_fix_jumps() {
  jumps = jump_run{};
  new_place = moved_fix_run{};
}
