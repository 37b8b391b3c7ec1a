#!/usr/bin/env bash
# `cmake --install` into a private prefix: the game, its window program, the board, the desktop
# entry, the icons and the metainfo land where a desktop looks for them, the desktop's validators
# accept the entry and the metainfo, and the installed programs run from there.
#   tests/install/install_test.sh BUILD_DIR VERSION APP_ID ICONS
# ICONS is 1 when the build draws the icons (its icon tool, skyfling-icon, is part of it).
set -euo pipefail
build=$1 version=$2 id=$3 icons=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" || fail "cmake --install: $(cat "$prefix/install.log")"

for f in bin/skyfling libexec/skyfling/skyfling-window bin/skyfling-board \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/doc/skyfling/copyright; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
if [ "$icons" = 1 ]; then
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
  for size in 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "no $size x $size icon: $(file "$icon")"
  done
else
  echo "icons not checked: this build has no icon tool (skyfling-icon)"
fi

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/install-deps.sh test)"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate refuses the entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli refuses the metainfo"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's releases do not name $version"

[ "$("$prefix/bin/skyfling" --version)" = "skyfling $version" ] || fail "skyfling --version"
[ "$("$prefix/bin/skyfling-board" --version)" = "skyfling-board $version" ] || fail "skyfling-board --version"
# The installed game finds its window program: without a display the window itself says so.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$prefix" "$prefix/bin/skyfling" --prefs "$prefix/p.sqlite" 2>&1) &&
  fail "a window opened without a display"
grep -q "no display to open a window on" <<<"$out" || fail "the installed game did not start its window: $out"
echo '{"frames": 2}
{"query": "coins/coin"}' | "$prefix/bin/skyfling" --headless --script - --prefs "$prefix/p.sqlite" | grep -q '"text":"00"' ||
  fail "the installed game does not play headless"
echo "installed and validated under $prefix"
