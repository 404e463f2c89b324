#!/usr/bin/env bash
# The live map on the fixture world: installs what is missing, builds, writes
# the world, plays a flight over it and opens Brelvin on it. Closing the map
# (or the simulated flight ending, with -speed) stops the player too.
#
#   bash scripts/demo.sh [--speed F] [--world FOLDER]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
speed=1
world="${TMPDIR:-/tmp}/brelvin_world"
while [ $# -gt 0 ]; do
  case "$1" in
    --speed) speed="$2"; shift 2 ;;
    --world) world="$2"; shift 2 ;;
    *) echo "usage: demo.sh [--speed F] [--world FOLDER]" >&2; exit 2 ;;
  esac
done

bash "$here/scripts/deps.sh"
# A build folder of its own: the test script configures build/ with the
# benchmarks, and either configuring the other's folder would change it.
build="$here/build-demo"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVIN_BENCH=OFF > /dev/null
cmake --build "$build" --target Brelvin mkworld player brelvin_data

rm -rf "$world"
"$build/tools/mkworld" "$world"
export WINEPREFIX="$world/prefix"

"$build/tools/player" --world "$world" --speed "$speed" > "$world/player.log" 2>&1 &
player=$!
stop_player() { kill "$player" 2>/dev/null || true; wait "$player" 2>/dev/null || true; }
trap stop_player EXIT

run=("$build/bin/Brelvin")
if [ -z "${DISPLAY:-}" ]; then
  echo "demo.sh: no display; running the map under Xvfb (close it with Ctrl+C)"
  # -noreset: a server that resets when its last client leaves drops one
  # still connecting.
  run=(xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "${run[@]}")
fi
status=0
"${run[@]}" || status=$?
echo "demo.sh: the map ended with status $status; logs in $build/bin/Logs"
exit "$status"
