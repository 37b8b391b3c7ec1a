#!/usr/bin/env bash
# `make play`: opens the game window; on a machine without a display it says in one line what to
# do instead, and succeeds. `scripts/play.sh BUILD --headless` instead plays one scripted run of
# the real game headless (close the daily reward, Start, charge the bar to 90 %, throw) in a
# throw-away save, and tells what happened.
set -euo pipefail

build="${1:-build}"
if [ "${2:-}" != "--headless" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "No display here: scripts/play.sh $build --headless plays a throw without one; xvfb-run -a make play runs the window on a virtual display nobody sees."
    exit 0
  fi
  exec "$build/src/app/skyfling"
fi
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/src/app/skyfling" --headless --seed 1 --script "$here/demo.jsonl" \
  --prefs "$work/prefs.sqlite" >"$work/run.jsonl"

# The value of one field of a JSON line (numbers, true/false, or a string without quotes).
field() { sed -nE "s/.*\"$1\":(\"[^\"]*\"|[^,}]*).*/\1/p" <<<"$2" | tr -d '"'; }

echo "Skyfling, headless: one throw from a fresh save."
while IFS= read -r line; do
  case "$line" in
    '{"frame"'*)
      printf '  %6.2f s  %-13s %4s m  %4s coins\n' "$(field unscaledTime "$line")" \
        "$(field gameStates "$line")" "$(field meterScore "$line" | cut -d. -f1)" "$(field coins "$line")"
      ;;
    '{"prefs"'*)
      echo "Saved: best distance $(field myhigh "$line") m, $(field coins "$line") coins."
      ;;
    '{"query":"levelFailed"'*)
      [ "$(field active "$line")" = "true" ] && echo "The failed screen is up: Retry or Home."
      ;;
    '{"warning"'*)
      echo "  note: $line"
      ;;
  esac
done <"$work/run.jsonl"
