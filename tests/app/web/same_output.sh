#!/usr/bin/env bash
# The headless host built for WebAssembly, under node, prints exactly what the desktop's prints
# for the same script and seed: the demo, a minute of steered flight (recorded now by the
# desktop's flight recorder), and a long session (throws, a revive, store presses, ...).
#   same_output.sh NATIVE_BUILD_DIR NODE HEADLESS_JS WORK_DIR
set -euo pipefail
native_build=$1 node=$2 wasm=$3 work=$4
root=$(cd "$(dirname "$0")/../../.." && pwd)
native=$native_build/src/app/skyfling
recorder=$native_build/tests/app/flight_recorder
for program in "$native" "$recorder"; do
  [ -x "$program" ] || { echo "FAILED: $program is missing: build the desktop first (make test)"; exit 1; }
done
rm -rf "$work" && mkdir -p "$work"

if ! SKYFLING_FLIGHT_SCRIPT="$work/flight.jsonl" "$recorder" >"$work/recorder.log" 2>&1; then
  echo "FAILED: the flight recorder could not record a minute of flight:"; cat "$work/recorder.log"; exit 1
fi

passed=0 failed=0
check() {  # name seed script
  local name=$1 seed=$2 script=$3
  "$native" --headless --seed "$seed" --script "$script" --prefs "$work/$name.sqlite" >"$work/$name.desktop" 2>"$work/$name.desktop.err" || true
  "$node" "$wasm" --seed "$seed" --script "$script" >"$work/$name.wasm" 2>"$work/$name.wasm.err" || true
  local lines; lines=$(wc -l <"$work/$name.desktop")
  if [ "$lines" -gt 0 ] && cmp -s "$work/$name.desktop" "$work/$name.wasm" && cmp -s "$work/$name.desktop.err" "$work/$name.wasm.err"; then
    echo "same output: $name ($lines lines)"; passed=$((passed + 1))
  else
    echo "DIFFERENT output: $name"; diff "$work/$name.desktop" "$work/$name.wasm" | head -4 | cut -c1-300
    diff "$work/$name.desktop.err" "$work/$name.wasm.err" | head -4; failed=$((failed + 1))
  fi
}
check demo 1 "$root/scripts/demo.jsonl"
check flight 5 "$work/flight.jsonl"
check long_session 1 "$root/tests/app/scripts/long_session.jsonl"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
