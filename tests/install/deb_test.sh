#!/usr/bin/env bash
# The Debian packages CPack makes of the finished build (what `make deb` does), into a private
# folder: each holds its programs and files where Debian keeps them, and names the libraries it
# needs, the ones found by dpkg-shlibdeps and the ones the game opens at run time.
#   tests/install/deb_test.sh BUILD_DIR VERSION APP_ID ICONS   (as install_test.sh takes them)
set -euo pipefail
build=$1 version=$2 id=$3 icons=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || fail "cpack: $(cat "$out/cpack.log")"
arch=$(dpkg --print-architecture)
game=$out/skyfling_${version}_$arch.deb board=$out/skyfling-board_${version}_$arch.deb
[ -f "$game" ] && [ -f "$board" ] || fail "no packages: $(ls "$out")"

contents=$(dpkg-deb --contents "$game")
files=(./usr/bin/skyfling ./usr/libexec/skyfling/skyfling-window ./usr/share/applications/$id.desktop
       ./usr/share/metainfo/$id.metainfo.xml ./usr/share/doc/skyfling/copyright)
[ "$icons" = 1 ] && files+=(./usr/share/icons/hicolor/256x256/apps/$id.png)
for f in "${files[@]}"; do
  grep -q " $f\$" <<<"$contents" || fail "skyfling's package lacks $f"
done
grep -q " ./usr/bin/skyfling-board\$" <<<"$(dpkg-deb --contents "$board")" || fail "the board's package lacks its program"
grep -q "skyfling-board" <<<"$contents" && fail "the game's package holds the board"

depends=$(dpkg-deb --field "$game" Depends)
for lib in libsdl2 libbullet libsqlite3 libegl1; do
  grep -q "$lib" <<<"$depends" || fail "skyfling does not depend on $lib: $depends"
done
grep -q "libsqlite3" <<<"$(dpkg-deb --field "$board" Depends)" || fail "the board does not depend on SQLite"
echo "packages: $(cd "$out" && ls ./*.deb | tr '\n' ' ')"
