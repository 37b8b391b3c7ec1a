#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing, with sudo when not root.
#   scripts/install-deps.sh        the desktop build and its tests
#   scripts/install-deps.sh web    also the web build, its browser tests and the sources it
#                                  compiles to WebAssembly (apt's source entries are added when
#                                  missing, copied from the machine's own package entries)
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libstb-dev fonts-dejavu-core
  xvfb xauth
  libcpp-httplib-dev libhiredis-dev redis-server libcurl4-openssl-dev wrk
  valgrind
  clang-14 libclang-rt-14-dev
)
web_packages=(emscripten node-acorn brotli dpkg-dev chromium)

want_web=false
[ "${1:-}" = "web" ] && want_web=true
$want_web && packages+=("${web_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm may come bundled from elsewhere; Debian's are installed only when none is there.
if $want_web; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
apt_get() { $sudo apt-get -o DPkg::Lock::Timeout=600 "$@"; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

$want_web && "$(dirname "$0")/web/add-source-entries.sh"
exit 0
