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
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
case "$mode" in
  "" | --sanitize | --quick) ;;
  *) echo "usage: scripts/test.sh [--sanitize | --quick]" >&2; exit 2 ;;
esac

# Each step says how long it took, so that a slow run shows where the time went.
started=$SECONDS
step() {
  local name=$1 began=$SECONDS
  shift
  "$@"
  echo "test.sh: $name took $((SECONDS - began)) s ($((SECONDS - started)) s in all)"
}
run_ctest() { (cd "$1" && ctest --output-on-failure --timeout 600); }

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
