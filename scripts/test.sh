#!/usr/bin/env bash
# Sets up, builds and runs every test. Under CI (CI=true), or with --sanitize,
# the tests run a second time in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer. Last, each fuzz target runs for a bounded time
# (scripts/fuzz.sh; RIVO_FUZZ_SECONDS sets the time, 0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
(cd build && ctest --output-on-failure --timeout 600)

if [ "${CI:-}" = "true" ] || [ "${1:-}" = "--sanitize" ]; then
  bash scripts/build.sh build-sanitize -DRIVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  (cd build-sanitize && ctest --output-on-failure --timeout 600)
fi

bash scripts/fuzz.sh
