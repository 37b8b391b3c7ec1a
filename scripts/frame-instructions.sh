#!/usr/bin/env bash
# Instructions per game frame and per bare Bullet step over the same colliders, counted by
# valgrind's callgrind: repeatable where timings are not (a busy machine, a phone-sized budget).
#   scripts/frame-instructions.sh [BUILD]     (BUILD defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v valgrind >/dev/null || { echo "needs valgrind (scripts/install-deps.sh installs it)"; exit 1; }
cmake --build "$build" --target bench_physics_ratio >/dev/null
bench=$build/bench/bench_physics_ratio
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions per call of the function $1 while the benchmarks matching $2 run.
per_call() {
  local file=$out/$3.out
  valgrind --tool=callgrind --compress-strings=no --toggle-collect="*$1(*" --callgrind-out-file="$file" \
    "$bench" --benchmark_filter="$2" --benchmark_min_time=0.3 >/dev/null 2>&1
  awk -v fn="$1(" '
    /^summary:/ { total = $2 }
    /^cfn=/ { inside = index($0, fn) > 0 }
    /^calls=/ && inside { calls += $1 == "calls=" ? 0 : substr($1, 7); inside = 0 }
    END { if (calls > 0) printf "%.0f\n", total / calls; else print 0 }' "$file"
}

game=$(per_call gameFrame '^GameFrame$' game)
defaults=$(per_call bareStep '^BareStep/forceUpdateAllAabbs:1$' defaults)
moved=$(per_call bareStep '^BareStep/forceUpdateAllAabbs:0$' moved)
echo "instructions per game frame:                                $game"
echo "instructions per bare step, Bullet's defaults:              $defaults"
echo "instructions per bare step, setForceUpdateAllAabbs(false):  $moved"
awk -v g="$game" -v d="$defaults" -v m="$moved" 'BEGIN {
  printf "game frame / bare step: %.2f (defaults), %.2f (setForceUpdateAllAabbs(false))\n", g / d, g / m }'
