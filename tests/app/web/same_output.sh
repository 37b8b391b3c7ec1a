#!/usr/bin/env bash
# The headless host built for WebAssembly, under node, prints exactly what the desktop's prints
# for the same script and seed: the demo, a minute of steered flight (recorded now by the
# desktop's flight recorder), and a long session (throws, a revive, store presses, ...); and a
# run of touch play recorded on the desktop replays under node to the outcome it claims, in the
# same bytes as on the desktop.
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

if ! SKYFLING_FLIGHT_SCRIPT="$work/flight.jsonl" SKYFLING_RUN_RECORD="$work/touch_play.run" "$recorder" \
    >"$work/recorder.log" 2>&1; then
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

# Both replays end where the record says the run ended (status 0), in the same line.
native_status=0 wasm_status=0
"$native" --headless --replay "$work/touch_play.run" >"$work/replay.desktop" 2>&1 || native_status=$?
"$node" "$wasm" --replay "$work/touch_play.run" >"$work/replay.wasm" 2>&1 || wasm_status=$?
if [ "$native_status" -eq 0 ] && [ "$wasm_status" -eq 0 ] && cmp -s "$work/replay.desktop" "$work/replay.wasm"; then
  echo "same replay: touch play ($(cat "$work/replay.desktop"))"; passed=$((passed + 1))
else
  echo "DIFFERENT replay: touch play (desktop $native_status, wasm $wasm_status)"
  cat "$work/replay.desktop" "$work/replay.wasm"; failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
