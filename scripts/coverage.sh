#!/usr/bin/env bash
# What the whole suite runs of the product: a build with --coverage of its
# own (build-coverage), its headless tests, its display tests under an Xvfb
# of its own, then the line and function figures of the product folders and
# every product function no test calls, by folder, in
# build-coverage/coverage/. Exits non-zero when a test fails (the figures are
# written all the same).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
# gcovr reads the counts; only this script needs it.
if ! command -v gcovr >/dev/null; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends gcovr
fi

jobs=$(nproc)
build=build-coverage
report=$build/coverage
# The product, without tests, benchmarks and test tools.
product='platform support state simulator terrain airspace settings reach navigation analysis display setup'
status=0

# Debug: no inlining, so that every function keeps counts of its own. Shards
# as in the sanitizer build: each process writes its counts at exit. Atomic
# counters: threads counting into the same counter lose counts, and gcov
# derives negative counts of branches from what was lost.
flags="--coverage -fprofile-update=atomic"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELVIN_BENCH=OFF -DBRELVIN_TEST_SHARDS=4 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=--coverage -DCMAKE_SHARED_LINKER_FLAGS=--coverage
cmake --build "$build" -j"$jobs"
# Counts of an earlier run would add to this one's.
find "$build" -name '*.gcda' -delete

setsid -w env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir "$build" -LE gui --output-on-failure -j"$jobs" \
  > "$build/headless_tests.log" 2>&1 || status=1
tail -n 3 "$build/headless_tests.log"

# -noreset: an Xvfb that resets when its last client leaves closes the
# connections still in their handshake. -displayfd names the display once
# the server accepts clients.
display_file=$(mktemp)
Xvfb -displayfd 3 -noreset -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 600); do [ -s "$display_file" ] && break; sleep 0.1; done
number=$(head -n 1 "$display_file")
rm -f "$display_file"
[ -n "$number" ] || { echo "coverage.sh: Xvfb did not start" >&2; exit 1; }
env DISPLAY=":$number" LP_NUM_THREADS=0 ctest --test-dir "$build" -L gui --output-on-failure \
  > "$build/display_tests.log" 2>&1 || status=1
tail -n 3 "$build/display_tests.log"

mkdir -p "$report"
filters=()
for folder in $product; do filters+=(--filter "^$folder/"); done
# CMakeFiles holds the compiler check's counts, of a source long gone.
gcovr --root . --object-directory "$build" --exclude-directories "$build/CMakeFiles\$" "${filters[@]}" -j "$jobs" \
  --json "$report/coverage.json" --txt "$report/files.txt" --print-summary | tee "$report/summary.txt"

# Functions at 0 calls, by folder: file:line name.
python3 - "$report/coverage.json" > "$report/zero_calls.txt" <<'EOF'
import collections, json, sys
by_folder = collections.defaultdict(set)
for f in json.load(open(sys.argv[1]))["files"]:
    for fn in f.get("functions", []):
        if fn["execution_count"] == 0:
            by_folder[f["file"].split("/")[0]].add(f"{f['file']}:{fn['lineno']} {fn['name']}")
for folder in sorted(by_folder):
    print(f"{folder}: {len(by_folder[folder])}")
    for line in sorted(by_folder[folder]):
        print("  " + line)
EOF
echo "coverage.sh: $(grep -c '^  ' "$report/zero_calls.txt" || true) product functions at 0 calls," \
  "listed in $report/zero_calls.txt"
exit $status
