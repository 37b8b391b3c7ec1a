#!/usr/bin/env bash
# Cuts the glyphs the game draws (printable Latin-1 and the few symbols its labels use, the same
# set the renderer's font atlas takes) from Debian's DejaVu Sans, regular and bold, into OUT.
# The whole fonts are 1.47 MB; the cut ones are a few tens of kilobytes.
#   scripts/web/subset-fonts.sh OUT
set -euo pipefail

out=${1:?usage: subset-fonts.sh OUT}
source_dir=/usr/share/fonts/truetype/dejavu
glyphs="U+0020-007E,U+00A0-00FF,U+2022,U+2026,U+2190,U+2191,U+2192,U+2193,U+2605,U+2665,U+2713,U+20AC"
# Debian's python, where python3-fonttools is installed (another python may come first on PATH).
subset=(/usr/bin/python3 -m fontTools.subset)
"${subset[@]}" --help >/dev/null 2>&1 || { echo "subset-fonts: python3-fonttools is missing (scripts/install-deps.sh web)" >&2; exit 1; }
mkdir -p "$out"
for face in DejaVuSans DejaVuSans-Bold; do
  [ -f "$source_dir/$face.ttf" ] || { echo "subset-fonts: $source_dir/$face.ttf is missing (fonts-dejavu-core)" >&2; exit 1; }
  # Outlines and metrics only: no hinting, no layout tables the atlas never reads.
  "${subset[@]}" "$source_dir/$face.ttf" --unicodes="$glyphs" --no-hinting --layout-features='' \
    --drop-tables+=GSUB,GPOS,GDEF,kern,FFTM --output-file="$out/$face.ttf.part"
  mv "$out/$face.ttf.part" "$out/$face.ttf"
done
