#!/usr/bin/env bash
# Installs the browser test's npm packages (tests/web/package-lock.json) into DIR/node_modules,
# only when the lock file changed since the last install.
#   scripts/web/browser-test-deps.sh DIR
set -euo pipefail

dir=${1:?usage: browser-test-deps.sh DIR}
src="$(cd "$(dirname "$0")/../../tests/web" && pwd)"
mkdir -p "$dir"
if [ -d "$dir/node_modules" ] && cmp -s "$src/package-lock.json" "$dir/package-lock.json"; then exit 0; fi
cp "$src/package.json" "$src/package-lock.json" "$dir/"
(cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
