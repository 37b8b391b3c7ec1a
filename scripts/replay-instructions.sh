#!/usr/bin/env bash
# Instructions a verifier spends replaying a minute of steered flight from its record (the
# scene's build, the menu's frames and the minute in the air), counted by valgrind's callgrind:
# repeatable where timings are not.
#   scripts/replay-instructions.sh [BUILD]     (BUILD defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v valgrind >/dev/null || { echo "needs valgrind (scripts/install-deps.sh installs it)"; exit 1; }
cmake --build "$build" --target bench_replay >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --compress-strings=no --toggle-collect="*replayOnce(*" --callgrind-out-file="$out/replay.out" \
  "$build/bench/bench_replay" --benchmark_min_time=0.01 >/dev/null 2>&1
awk '
  /^summary:/ { total = $2 }
  /^cfn=/ { inside = index($0, "replayOnce(") > 0 }
  /^calls=/ && inside { calls += substr($1, 7); inside = 0 }
  END { if (calls > 0) printf "instructions per replay of a minute of steered flight: %.0f (%d replays)\n", total / calls, calls; else print "no replay was counted" }' "$out/replay.out"
