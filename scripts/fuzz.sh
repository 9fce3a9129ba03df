#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time on a copy of its
# seed corpus in fuzz/corpus/, so the corpus in the tree never grows here.
# Fails on any crash, leak, undefined behaviour, hang or broken property, and
# prints the executions per target.
#
#   bash scripts/fuzz.sh                 30 seconds a target
#   bash scripts/fuzz.sh 600             ten minutes a target (or RIVO_FUZZ_SECONDS=600)
#   bash scripts/fuzz.sh 600 reply       only the targets named
#   RIVO_FUZZ_SECONDS=0 bash scripts/fuzz.sh    skip fuzzing
#
# Without clang or its fuzzer runtime (libclang-rt-14-dev) it says so and
# succeeds: the rest of the tests do not depend on it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

seconds=${1:-${RIVO_FUZZ_SECONDS:-30}}
shift || true
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz: the time per target is a whole number of seconds, not '$seconds'" >&2
  exit 2
fi
if [ "$seconds" -eq 0 ]; then
  echo "fuzz: skipped (0 seconds a target)"
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: skipped: clang++ is not installed (bash scripts/setup.sh installs it)"
  exit 0
fi
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$scratch/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$scratch/probe.cpp" -o "$scratch/probe" 2>/dev/null; then
  echo "fuzz: skipped: clang has no fuzzer runtime (install libclang-rt-14-dev)"
  exit 0
fi

started=$SECONDS
build=build-fuzz
# Configured every time: a target whose code has come into the tree since is
# then built too.
generator=()
if [ ! -f "$build/CMakeCache.txt" ]; then
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  generator+=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
if ! cmake -S . -B "$build" "${generator[@]}" -DRIVO_FUZZ=ON >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log" >&2
  fail "cmake could not configure $build (its output above)"
fi
grep 'fuzz:' "$scratch/configure.log" || true
cmake --build "$build" --parallel "$(nproc)"
built=$((SECONDS - started))

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets <"$build/fuzz/targets.txt"
fi

mkdir -p "$build/artifacts"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
summary=()
for name in "${targets[@]}"; do
  program="$build/fuzz/$name"
  if [ ! -x "$program" ] || [ ! -d "fuzz/corpus/$name" ]; then
    echo "fuzz: no target '$name' (a program in $build/fuzz/ and a corpus in fuzz/corpus/)" >&2
    failed+=("$name")
    continue
  fi
  corpus="$scratch/$name"
  cp -r "fuzz/corpus/$name" "$corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/artifacts/$name-")
  [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="fuzz/dict/$name.dict")
  log="$build/artifacts/$name.log"
  status=0
  "$program" "${options[@]}" "$corpus" >"$log" 2>&1 || status=$?
  runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    summary+=("$(printf '%-14s %12s executions  ok' "$name" "${runs:-?}")")
  else
    summary+=("$(printf '%-14s %12s executions  FAILED (exit %s)' "$name" "${runs:-?}" "$status")")
    failed+=("$name")
    echo "fuzz: $name failed; the end of its log ($log):" >&2
    tail -n 60 "$log" >&2
  fi
done

echo "fuzz: $seconds s a target, build $built s, $((SECONDS - started)) s in all"
printf '  %s\n' "${summary[@]}"
[ ${#failed[@]} -eq 0 ] || fail "${failed[*]} (inputs kept in $build/artifacts/)"
