#!/usr/bin/env bash
# What a phone downloads to play: every file of the built page, raw, gzip -9 and brotli, and the
# total. Fails when the gzipped total is over the budget (1 MB), the most a first visit on a
# phone's network should cost.
#   scripts/web/payload.sh PAGE_DIR
set -euo pipefail

dir=${1:?usage: payload.sh PAGE_DIR}
budget=$((1024 * 1024))
[ -f "$dir/index.html" ] || { echo "payload: $dir holds no built page" >&2; exit 1; }
total_raw=0 total_gz=0 total_br=0
printf '%-22s %10s %10s %10s\n' file raw gzip-9 brotli
for f in "$dir"/*; do
  [ -f "$f" ] || continue
  case $f in *.br | *.gz) continue ;; esac  # the build's compressed copies for the server
  raw=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  br=$(brotli -c -q 11 "$f" | wc -c)
  printf '%-22s %10d %10d %10d\n' "$(basename "$f")" "$raw" "$gz" "$br"
  total_raw=$((total_raw + raw)) total_gz=$((total_gz + gz)) total_br=$((total_br + br))
done
printf '%-22s %10d %10d %10d\n' total "$total_raw" "$total_gz" "$total_br"
if [ "$total_gz" -gt "$budget" ]; then
  echo "payload: $total_gz bytes gzipped, over the budget of $budget" >&2
  exit 1
fi
