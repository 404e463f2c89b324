#!/usr/bin/env bash
# Builds everything and runs every test: the normal build (headless tests, then
# the display tests under one Xvfb), then the headless tests again in the
# sanitizer build. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVIN_BENCH=ON
cmake --build build -j"$jobs"

# Headless tests run without a display and without a controlling terminal,
# so a box no test script answers takes its default instead of waiting.
headless() { setsid -w env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }

status=0
headless ctest --test-dir build -LE gui --output-on-failure -j"$jobs" || status=1

# One Xvfb for every test that needs a display.
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if ctest --test-dir build -L gui -N | grep -q "Total Tests: [1-9]"; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  display_no=$(head -n 1 "$display_file")
  rm -f "$display_file"
  DISPLAY=":$display_no" ctest --test-dir build -L gui --output-on-failure || status=1
fi

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELVIN_SANITIZE=ON -DBRELVIN_BENCH=OFF
cmake --build build-san -j"$jobs"
headless ctest --test-dir build-san -LE gui --output-on-failure -j"$jobs" || status=1

# The worker hand-over under ThreadSanitizer: only that test, with the reach
# at one thread (the OpenMP runtime is not instrumented).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELVIN_TSAN=ON -DBRELVIN_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target test_navigation
TSAN_OPTIONS="halt_on_error=1" OMP_NUM_THREADS=1 headless build-tsan/tests/test_navigation \
  --gtest_filter='ReachWorker.HandOverCycles' || status=1

exit $status
