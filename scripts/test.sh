#!/usr/bin/env bash
# Sets up, builds and runs every test, then builds the Debian package and
# checks it (scripts/test-package.sh). Under CI (CI=true), or with --sanitize,
# the tests run a second time in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer. Then each fuzz target runs for a bounded time
# (scripts/fuzz.sh; RIVO_FUZZ_SECONDS sets the time, 0 skips it). Last, the
# core and the window are cross-built for Windows and their tests run under
# Wine (scripts/test-windows.sh).
#   scripts/test.sh             everything above
#   scripts/test.sh --sanitize  everything, with the sanitizer build too
#   scripts/test.sh --quick     build and ctest on Linux only, for the edit-test
#                               loop: no package, sanitizers, fuzzing or Windows
#   scripts/test.sh --quick PART  the same for one part of the tests (a folder
#                               under tests/: core, core/link, cli, sim, window,
#                               docs, ...): builds only what its tests need and
#                               runs only them
# CTest runs as many tests at once as there are cores; each test keeps its
# ports, files and display to itself.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
mode=${1:-}
part=${2:-}
case "$mode" in
  "" | --sanitize) [ $# -le 1 ] || mode=usage ;;
  --quick) [ $# -le 2 ] || mode=usage ;;
  *) mode=usage ;;
esac
if [ "$mode" = usage ]; then
  echo "usage: scripts/test.sh [--sanitize | --quick [PART]]" >&2
  exit 2
fi

# Each step says how long it took, so that a slow run shows where the time went.
started=$SECONDS
step() {
  local name=$1 began=$SECONDS
  shift
  "$@"
  echo "test.sh: $name took $((SECONDS - began)) s ($((SECONDS - started)) s in all)"
}
run_ctest() {
  local dir=$1
  shift
  (cd "$dir" && ctest --output-on-failure --timeout 600 --parallel "$(nproc)" "$@")
}

if [ "$mode" = --quick ] && [ -n "$part" ]; then
  # A configured build is enough: setup ran when it was first made.
  [ -f build/CMakeCache.txt ] || step setup bash scripts/setup.sh
  [ -f build/CMakeCache.txt ] || step configure bash scripts/build.sh build
  step build build_for_tests build -L "^$part(/|\$)"
  step ctest run_ctest build -L "^$part(/|\$)"
  exit 0
fi

step setup bash scripts/setup.sh
step build bash scripts/build.sh build
step ctest run_ctest build
[ "$mode" != --quick ] || exit 0
step package bash scripts/test-package.sh build

if [ "${CI:-}" = "true" ] || [ "$mode" = "--sanitize" ]; then
  step sanitize-build bash scripts/build.sh build-sanitize -DRIVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  step sanitize-ctest run_ctest build-sanitize
fi

step fuzz bash scripts/fuzz.sh
step windows bash scripts/test-windows.sh
