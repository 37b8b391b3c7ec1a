#!/usr/bin/env bash
# Builds Bullet for WebAssembly from Debian's source package of the very version the desktop links
# (libbullet-dev), with the same choices as Debian's float build: LinearMath, BulletCollision and
# BulletDynamics, single precision. The result is kept in OUT and rebuilt only when the version
# changes.
#   scripts/web/build-bullet.sh OUT      -> OUT/include/bullet, OUT/lib/lib*.a
set -euo pipefail

out=$(realpath -m "${1:?usage: build-bullet.sh OUT}")
version=$(dpkg-query -W -f='${Version}' libbullet-dev 2>/dev/null) ||
  { echo "build-bullet: libbullet-dev is not installed (scripts/install-deps.sh)" >&2; exit 1; }
stamp="$out/built-from"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "bullet $version" ]; then exit 0; fi

echo "Building Bullet $version for WebAssembly in $out"
rm -rf "$out"
mkdir -p "$out/download"
(cd "$out/download" && apt-get source --download-only -qq "bullet=$version" 2>&1 | grep -v "unsandboxed" || true)
dsc=$(ls "$out"/download/bullet_*.dsc 2>/dev/null | head -1)
[ -n "$dsc" ] || { echo "build-bullet: apt-get source bullet=$version fetched nothing" >&2; exit 1; }
dpkg-source --no-check -x "$dsc" "$out/source" >/dev/null

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Through ccache where it is installed, paths hashed relative to OUT: a clean clone's rebuild of
# the same version finds its objects.
launcher=()
if command -v ccache >/dev/null; then
  for lang in C CXX; do
    launcher+=("-DCMAKE_${lang}_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$out;ccache")
  done
fi
emcmake cmake -S "$out/source" -B "$out/build" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET3=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=OFF -DCMAKE_CXX_FLAGS="-fwasm-exceptions" >/dev/null
cmake --build "$out/build" -j "${JOBS:-$(nproc)}" --target LinearMath BulletCollision BulletDynamics >/dev/null

mkdir -p "$out/lib" "$out/include/bullet"
for lib in LinearMath BulletCollision BulletDynamics; do
  cp "$(find "$out/build" -name "lib$lib.a" | head -1)" "$out/lib/"
done
(cd "$out/source/src" && find . -name '*.h' -exec cp --parents {} "$out/include/bullet/" \;)
rm -rf "$out/download" "$out/build"
echo "bullet $version" > "$stamp"
