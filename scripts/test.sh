#!/usr/bin/env bash
# Builds everything and runs every test: the normal build (headless tests,
# then the display tests and display benchmarks under one Xvfb), the sanitizer
# build (its headless and display tests), then the navigation, analysis and
# display test programs under ThreadSanitizer. Exits non-zero on any failure;
# says how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/deps.sh

jobs=$(nproc)
status=0
step_start=$SECONDS
step_done() {
  echo "test.sh: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

# Headless tests run without a display and without a controlling terminal,
# so a box no test script answers takes its default instead of waiting.
headless() { setsid -w env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }

# One Xvfb for every test that needs a display, started on first use.
xvfb_pid=""
display=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
start_xvfb() {
  [ -n "$display" ] && return 0
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 600); do [ -s "$display_file" ] && break; sleep 0.1; done
  display=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
  [ "$display" != ":" ] || { echo "test.sh: Xvfb did not start" >&2; exit 1; }
}
# The display tests share the one display, so they run one at a time; Mesa's
# software renderer draws on one thread (the sanitizers cannot see into it,
# and parallel rasterising only competes with the other tests).
on_display() { start_xvfb; env DISPLAY="$display" LP_NUM_THREADS=0 "$@"; }

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVIN_BENCH=ON
cmake --build build -j"$jobs"
step_done "the normal build"
headless ctest --test-dir build -LE gui --output-on-failure -j"$jobs" || status=1
step_done "its headless tests"
on_display ctest --test-dir build -L gui --output-on-failure || status=1
step_done "its display tests"

# The sanitizer build: leaks that system libraries keep until exit are not ours.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELVIN_SANITIZE=ON -DBRELVIN_BENCH=OFF
cmake --build build-san -j"$jobs"
step_done "the sanitizer build"
headless ctest --test-dir build-san -LE gui --output-on-failure -j"$jobs" || status=1
step_done "its headless tests"
on_display ctest --test-dir build-san -L gui --output-on-failure || status=1
step_done "its display tests"
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

# The workers, fetches and listeners under ThreadSanitizer: the navigation,
# analysis and display test programs, the reach at one thread (the OpenMP
# runtime is not instrumented).
tsan_programs=(test_navigation test_navigation_gui test_analysis test_analysis_gui test_display test_display_gui)
tsan_labels='^(navigation|analysis|display)$'
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELVIN_TSAN=ON -DBRELVIN_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target "${tsan_programs[@]}"
step_done "the ThreadSanitizer build"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/sanitizers/tsan.supp"
export OMP_NUM_THREADS=1
headless ctest --test-dir build-tsan -L "$tsan_labels" -LE gui --output-on-failure -j"$jobs" || status=1
on_display ctest --test-dir build-tsan -L "$tsan_labels" -L gui --output-on-failure || status=1
step_done "its tests"

exit $status
