#!/usr/bin/env bash
# Installs the Debian packages of the given groups, only those missing, with sudo when not root.
#   scripts/install-deps.sh play build        what make play needs: the game built from source
#   scripts/install-deps.sh                   also test: the tests, the sanitizer build, the
#                                             fuzzer and the benchmarks (make test, check, bench)
#   scripts/install-deps.sh build test web    the web build and its tests; apt's source entries,
#                                             for the sources it compiles to WebAssembly, are
#                                             added when missing, copied from the machine's own
#                                             package entries
set -euo pipefail

# What the game needs at run time beyond the libraries that building it brings: a GL driver, and
# a virtual display for a machine without one (make play says how to use it).
play=(libgl1-mesa-dri xvfb xauth)
# Compilers, CMake and the libraries' headers; ccache where a rebuild can use it. The font atlas
# is baked from DejaVu Sans at build time.
build=(
  build-essential cmake pkg-config ccache
  libsqlite3-dev nlohmann-json3-dev libbullet-dev
  libsdl2-dev libgles-dev libegl-dev libstb-dev fonts-dejavu-core
  libcpp-httplib-dev libhiredis-dev libcurl4-openssl-dev
)
# GoogleTest and Google Benchmark; Redis for the board's tests; clang 14 and its sanitizer
# runtimes for make check, fuzz and soak; wrk and valgrind for the benchmarks. The window's tests
# use the virtual display of play. The install test validates the desktop entry and the metainfo
# and the package test (and make deb) makes the Debian packages.
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  redis-server
  clang-14 libclang-rt-14-dev
  wrk valgrind
  desktop-file-utils appstream dpkg-dev file
)
web=(emscripten node-acorn brotli dpkg-dev chromium)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(play build test)
packages=()
want_web=false
for group in "${groups[@]}"; do
  case $group in
    play) packages+=("${play[@]}") ;;
    build) packages+=("${build[@]}") ;;
    test) packages+=("${test[@]}") ;;
    web) packages+=("${web[@]}"); want_web=true ;;
    *) echo "install-deps: no group '$group' (play, build, test, web)" >&2; exit 2 ;;
  esac
done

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
  # apt and dpkg say a few lines per package; they are shown only when the install fails.
  echo "Installing: ${missing[*]}"
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  if ! { apt_get update -qq && apt_get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
fi

$want_web && "$(dirname "$0")/web/add-source-entries.sh"
exit 0
