#!/usr/bin/env bash
# Sets up, builds and runs every test, then builds the Debian packages and
# checks them (scripts/test-package.sh), then cross-builds the core, rivo-cli
# and rivo-sim for arm64 and runs the tests that can differ there under qemu
# (scripts/test-arm64.sh). Under CI (CI=true), or with --sanitize, the tests of
# everything but the window run a second time in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Each fuzz target runs on
# its fixed number of inputs from a seed made from its sources
# (scripts/fuzz.sh; RIVO_FUZZ_SECONDS=0 skips it). Last, the core and the
# window are cross-built for Windows and their tests run under Wine
# (scripts/test-windows.sh).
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
#
# The tests mostly wait (on simulated units, time-outs, qemu and Wine: the
# cores are four fifths idle while they run), so the next build runs beside
# them, in the background at the idle scheduling class: it takes only the time
# the tests leave, and the tests run as they would alone. Its output is shown
# when it is waited for.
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

# A step in the background: "begin NAME [--idle] COMMAND..." starts it, its
# output into a log; "finish NAME" waits for it, shows the log and its time,
# and stops the run if it failed. --idle runs it at the idle scheduling class
# (nice 19 where that cannot be had), so that it takes only the time the
# foreground leaves.
logs=$(mktemp -d)
declare -A pids=() begun=()
end_background() {
  local pid
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  rm -rf "$logs"
}
trap end_background EXIT
begin() {
  local name=$1
  shift
  local priority=()
  if [ "${1:-}" = --idle ]; then
    shift
    if chrt --idle 0 true 2>/dev/null; then priority=(chrt --idle 0); else priority=(nice -n 19); fi
  fi
  # A process group of its own, so that a stopped run ends it whole.
  setsid "${priority[@]}" "$@" >"$logs/$name.log" 2>&1 </dev/null &
  pids[$name]=$!
  begun[$name]=$SECONDS
  echo "test.sh: $name began in the background"
}
finish() {
  local name=$1 waited=$SECONDS status=0
  wait "${pids[$name]}" || status=$?
  unset "pids[$name]"
  sed "s/^/[$name] /" "$logs/$name.log"
  [ "$status" -eq 0 ] || fail "$name failed (exit $status; its output above)"
  echo "test.sh: $name took $((SECONDS - begun[$name])) s beside the other steps, of which" \
    "$((SECONDS - waited)) s waited for ($((SECONDS - started)) s in all)"
}

if [ "$mode" = --quick ] && [ -n "$part" ]; then
  # A configured build is enough: setup ran when it was first made.
  [ -f build/CMakeCache.txt ] || step setup bash scripts/setup.sh
  [ -f build/CMakeCache.txt ] || step configure bash scripts/build.sh build
  step build build_for_tests build -L "^$part(/|\$)"
  step ctest run_ctest build -L "^$part(/|\$)"
  exit 0
fi

sanitize=false
if [ "${CI:-}" = "true" ] || [ "$mode" = "--sanitize" ]; then
  sanitize=true
fi

step setup bash scripts/setup.sh
if [ "$mode" = --quick ]; then
  step build bash scripts/build.sh build
  step ctest run_ctest build
  exit 0
fi
# The cross builds' packages install while this machine's build compiles.
begin setup-cross bash scripts/setup.sh --arm64 --windows
step build bash scripts/build.sh build
finish setup-cross

begin arm64-build --idle bash scripts/test-arm64.sh --build
step ctest run_ctest build
step package bash scripts/test-package.sh build
finish arm64-build

# The core, rivo-cli, rivo-sim, the ledger and the report: where bytes from a
# unit, a file or a person are parsed and memory faults would hide. The
# window's tests run in the plain build; under the sanitizers they would add
# 115 of the build's 273 objects (Qt's headers) and 13 test programs. The
# benchmarks, which no test runs, are left out. Compiled by clang, which builds
# it in three quarters of GCC's time and warns where GCC does not; the plain
# build is GCC's.
sanitize_build=(bash scripts/build.sh build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DRIVO_SANITIZE=ON
  -DCMAKE_BUILD_TYPE=Debug -DRIVO_WINDOW=OFF -DRIVO_BENCH=OFF -DRIVO_LINE_TABLES=ON)
if $sanitize; then
  begin sanitize-build --idle "${sanitize_build[@]}"
else
  begin windows-build --idle bash scripts/test-windows.sh --build
fi
step arm64 bash scripts/test-arm64.sh

if $sanitize; then
  finish sanitize-build
  begin windows-build --idle bash scripts/test-windows.sh --build
  step sanitize-ctest run_ctest build-sanitize
fi
finish windows-build

# The fuzzers run on fixed counts of inputs: the time the Windows tests leave
# changes how long they take, never what they do.
begin fuzz --idle bash scripts/fuzz.sh
step windows bash scripts/test-windows.sh
finish fuzz
echo "test.sh: passed in $((SECONDS - started)) s"
