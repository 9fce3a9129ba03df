#!/usr/bin/env bash
# Sets up, builds and runs every test, then builds the Debian packages and
# checks them (scripts/test-package.sh), then cross-builds the core, rivo-cli
# and rivo-sim for arm64 and runs their tests under qemu (scripts/test-arm64.sh).
# Under CI (CI=true), or with --sanitize, the tests of everything but the
# window run a second time in a build with AddressSanitizer and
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
step arm64 bash scripts/test-arm64.sh

if [ "${CI:-}" = "true" ] || [ "$mode" = "--sanitize" ]; then
  # The core, rivo-cli, rivo-sim, the ledger and the report: where bytes from a
  # unit, a file or a person are parsed and memory faults would hide. The
  # window's tests run in the plain build; under the sanitizers they would
  # add 115 of the build's 273 objects (Qt's headers) and 13 test programs.
  step sanitize-build bash scripts/build.sh build-sanitize -DRIVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DRIVO_WINDOW=OFF
  step sanitize-ctest run_ctest build-sanitize
fi

step fuzz bash scripts/fuzz.sh
step windows bash scripts/test-windows.sh
