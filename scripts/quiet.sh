#!/usr/bin/env bash
# Runs a build, a test run or the fuzzer, showing its progress on one line and everything else in
# full: warnings and errors, the output of a failed test, a finding.
#   scripts/quiet.sh cmake --build build -j 2
#   scripts/quiet.sh ctest --test-dir build --output-on-failure -j 2
# On a terminal the progress line is rewritten in place; in a log it is written at every tenth.
# The command's exit status is kept.
set -euo pipefail

tty=0
[ -t 1 ] && tty=1
"$@" 2>&1 | awk -v tty=$tty -f "$(dirname "$0")/quiet.awk"
