#!/usr/bin/env bash
# Builds everything and runs every test: the normal build (headless tests,
# then the display tests and display benchmarks under two Xvfbs), the sanitizer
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

# Every test's whole output kept in BUILD_DIR/NAME.xml, where skips_of
# finds the skipped tests: a program run as shards passes as a whole.
kept_output() { echo "--output-junit $1.xml --test-output-size-passed 100000000"; }
skips_of() {
  local skipped
  skipped=$(cat "$1"/*.xml 2>/dev/null | grep -a -o '\[  SKIPPED \] [A-Za-z_0-9]*\.[A-Za-z_0-9/]*' | sort -u | cut -c14- || true)
  for t in $skipped; do echo "test.sh: skipped in $1: $t"; done
}

# Two Xvfbs, started on first use. The display tests of one display run one
# at a time (they share its focus and keyboard); the two displays take every
# other test each, side by side. Mesa's software renderer draws on one thread:
# the sanitizers cannot see into it, and parallel rasterising only competes
# with the other tests.
# An Xvfb resets when its last client leaves, and closes every connection
# still in its handshake as it does: the tests poll with xdotool, a process a
# poll, so a box or program connecting as a poll left could lose its display.
# -noreset keeps the server as it is; -displayfd names the display only once
# the server accepts clients.
xvfb_pids=()
displays=()
cleanup() { for p in "${xvfb_pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
start_xvfb() {
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -noreset -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pids+=($!)
  for _ in $(seq 600); do [ -s "$display_file" ] && break; sleep 0.1; done
  local number
  number=$(head -n 1 "$display_file")
  rm -f "$display_file"
  [ -n "$number" ] || { echo "test.sh: Xvfb did not start" >&2; exit 1; }
  displays+=(":$number")
}
# display_tests BUILD_DIR [ctest options]: the tests labelled gui among those
# the options select.
display_tests() {
  local dir=$1
  shift
  [ ${#displays[@]} -eq 2 ] || { start_xvfb; start_xvfb; }
  local first=0 second=0
  env DISPLAY="${displays[0]}" LP_NUM_THREADS=0 ctest --test-dir "$dir" -L gui "$@" -I 1,,2 \
    --output-on-failure $(kept_output display_tests_1) > "$dir/display_tests_1.log" 2>&1 &
  local other=$!
  env DISPLAY="${displays[1]}" LP_NUM_THREADS=0 ctest --test-dir "$dir" -L gui "$@" -I 2,,2 \
    --output-on-failure $(kept_output display_tests_2) > "$dir/display_tests_2.log" 2>&1 || second=1
  wait "$other" || first=1
  cat "$dir/display_tests_1.log" "$dir/display_tests_2.log"
  return $((first | second))
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVIN_BENCH=ON
cmake --build build -j"$jobs"
step_done "the normal build"
headless ctest --test-dir build -LE gui --output-on-failure -j"$jobs" $(kept_output headless_tests) || status=1
step_done "its headless tests"
display_tests build || status=1
step_done "its display tests"

# The sanitizer builds run each test program as a few shards, a process
# each: a sanitized process takes long to start, and a process per test
# cost more than the tests themselves.
shards=4

# The sanitizer build: leaks that system libraries keep until exit are not ours.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELVIN_SANITIZE=ON -DBRELVIN_BENCH=OFF \
  -DBRELVIN_TEST_SHARDS="$shards"
cmake --build build-san -j"$jobs"
step_done "the sanitizer build"
headless ctest --test-dir build-san -LE gui --output-on-failure -j"$jobs" $(kept_output headless_tests) || status=1
step_done "its headless tests"
# The GL driver stays loaded to the end, so that what it keeps is told
# apart as its own (a driver unloaded at the kit's shutdown leaves leaks of
# no known library).
gl_driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
LD_PRELOAD="$gl_driver" ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0" display_tests build-san || status=1
step_done "its display tests"
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

# The workers, fetches and listeners under ThreadSanitizer: the platform,
# navigation, analysis and display test programs, the reach at one thread
# (the OpenMP runtime is not instrumented).
tsan_programs=(test_platform test_platform_gui test_navigation test_navigation_gui test_analysis test_analysis_gui
  test_display test_display_gui)
tsan_labels='^(platform|navigation|analysis|display)$'
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELVIN_TSAN=ON -DBRELVIN_BENCH=OFF \
  -DBRELVIN_TEST_SHARDS="$shards"
cmake --build build-tsan -j"$jobs" --target "${tsan_programs[@]}"
step_done "the ThreadSanitizer build"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/sanitizers/tsan.supp"
export OMP_NUM_THREADS=1
headless ctest --test-dir build-tsan -L "$tsan_labels" -LE gui --output-on-failure -j"$jobs" \
  $(kept_output headless_tests) || status=1
# The GL driver preloaded here too: the thread checker stops when a library
# its suppressions name is unloaded.
LD_PRELOAD="$gl_driver" display_tests build-tsan -L "$tsan_labels" || status=1
step_done "its tests"

for dir in build build-san build-tsan; do skips_of "$dir"; done
exit $status
