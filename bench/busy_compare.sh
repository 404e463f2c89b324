#!/bin/bash
# Passive OpenMP waits (the programs' setting) against the runtime's default
# (spinning a while before sleeping), on an idle machine and with one
# busy-looping process per core beside the benchmark, all on the same cores.
# Rounds are interleaved (each round runs every case once) and the table
# gives the best real time of each case over the rounds, ms.
#
#   bench/busy_compare.sh BUILD_DIR [ROUNDS] [CORES]
#
# BUILD_DIR holds bench/ (a build with -DBRELVIN_BENCH=ON); ROUNDS defaults
# to 5, CORES to 0,1. BENCH_CASES may replace the cases: lines of
# "program filter", e.g. "bench_reach BM_reach_run/2/2$".
set -u
build=${1:?usage: busy_compare.sh BUILD_DIR [ROUNDS] [CORES]}
rounds=${2:-5}
cores=${3:-0,1}
cases=${BENCH_CASES:-"bench_reach BM_reach_run/2/2\$
bench_reach BM_reach_fixture/2/2\$
bench_airspace_grid BM_airspace_grid/2/1/
bench_terrain_load BM_terrain_load_trn/first:0/"}

busy_pids=()
start_busy() {
  local c
  for c in ${cores//,/ }; do
    taskset -c "$c" sh -c 'while :; do :; done' &
    busy_pids+=($!)
  done
}
stop_busy() {
  local p
  for p in "${busy_pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  busy_pids=()
}
trap stop_busy EXIT

# One run: the real time of the case, ms.
run_case() { # program filter policy
  local env=()
  [ "$3" = default ] && env=(BRELVIN_BENCH_RUNTIME_WAIT=1)
  env "${env[@]}" taskset -c "$cores" "$build/bench/$1" --benchmark_filter="$2" --benchmark_format=csv \
    --benchmark_min_time=0.2 2>/dev/null |
    awk -F, '/^"/ && $1 !~ /^"name"/ { t = $3; u = $5; gsub(/"/, "", u)
      if (u == "us") t /= 1000; else if (u == "ns") t /= 1e6; else if (u == "s") t *= 1000
      print t; exit }'
}

declare -A best
for ((r = 1; r <= rounds; ++r)); do
  for load in idle busy; do
    [ "$load" = busy ] && start_busy
    while read -r prog filter; do
      [ -z "$prog" ] && continue
      for policy in passive default; do
        t=$(run_case "$prog" "$filter" "$policy")
        [ -z "$t" ] && continue
        key="$prog $filter|$load|$policy"
        if [ -z "${best[$key]:-}" ] || awk -v a="$t" -v b="${best[$key]}" 'BEGIN { exit !(a < b) }'; then
          best[$key]=$t
        fi
      done
    done <<<"$cases"
    [ "$load" = busy ] && stop_busy
  done
  echo "round $r of $rounds done" >&2
done

printf '%-48s %12s %12s %12s %12s\n' "case (best of $rounds, ms, cores $cores)" "idle pass." "idle def." "busy pass." "busy def."
while read -r prog filter; do
  [ -z "$prog" ] && continue
  k="$prog $filter"
  printf '%-48s %12s %12s %12s %12s\n' "$k" "${best[$k|idle|passive]:--}" "${best[$k|idle|default]:--}" \
    "${best[$k|busy|passive]:--}" "${best[$k|busy|default]:--}"
done <<<"$cases"
