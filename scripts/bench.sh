#!/usr/bin/env bash
# `make bench`: every benchmark program in BUILD/bench, one after the other. The renderer's needs a
# window: without a display it runs on a virtual one (Xvfb, with Mesa's software renderer: its
# times are relative figures), or is skipped with one line where there is no xvfb-run.
#   scripts/bench.sh BUILD
set -uo pipefail
build=$1
status=0
for b in "$build"/bench/bench_*; do
  # The first minute of a flight is set beside WebAssembly's by make web-bench.
  [ "$(basename "$b")" = bench_first_minute ] && continue
  echo "== $b"
  run=("$b" --benchmark_min_time=0.2)
  if [ "$(basename "$b")" = bench_render ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    if ! command -v xvfb-run >/dev/null; then
      echo "skipped: no display for its window (scripts/install-deps.sh play brings xvfb-run)"
      continue
    fi
    echo "(on a virtual display: software rendering, relative figures)"
    run=(xvfb-run -a -s "-screen 0 1080x1920x24" "${run[@]}")
  fi
  "${run[@]}" || status=1
done
exit $status
