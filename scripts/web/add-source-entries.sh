#!/usr/bin/env bash
# `apt-get source` needs source entries in apt's lists. When the machine has none, this adds one
# beside each of its own entries for this Debian release (same address, suites and components),
# so the sources come from wherever the machine already takes its packages.
set -euo pipefail

lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
if grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "${lists[@]}"; then exit 0; fi

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "add-source-entries: this system names no release" >&2; exit 1; }
target=/etc/apt/sources.list.d/skyfling-sources.sources
entries=$(/usr/bin/python3 "$(dirname "$0")/source_entries.py" "$codename" "${lists[@]}")
[ -n "$entries" ] || { echo "add-source-entries: no package entry for $codename to copy" >&2; exit 1; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Adding source entries for $codename to $target"
printf '%s\n' "$entries" | $sudo tee "$target" >/dev/null
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
