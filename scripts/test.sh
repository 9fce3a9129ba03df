#!/usr/bin/env bash
# Sets up, builds and runs every test, then builds the Debian package and
# checks it (scripts/test-package.sh). Under CI (CI=true), or with --sanitize,
# the tests run a second time in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer. Then each fuzz target runs for a bounded time
# (scripts/fuzz.sh; RIVO_FUZZ_SECONDS sets the time, 0 skips it). Last, the
# core is cross-built for Windows and its tests run under Wine
# (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
(cd build && ctest --output-on-failure --timeout 600)
bash scripts/test-package.sh build

if [ "${CI:-}" = "true" ] || [ "${1:-}" = "--sanitize" ]; then
  bash scripts/build.sh build-sanitize -DRIVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  (cd build-sanitize && ctest --output-on-failure --timeout 600)
fi

bash scripts/fuzz.sh
bash scripts/test-windows.sh
