#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each on a copy of its seed corpus in
# fuzz/corpus/, so the corpus in the tree never grows here. Fails on any
# crash, leak, undefined behaviour, hang or broken property.
#
# A run repeats: each target runs on the number of inputs fuzz/CMakeLists.txt
# gives it (about 30 s of one core), from a seed made from a hash of the files
# it is built from and its corpus and dictionary. The same sources give the
# same inputs, so the outcome is the same on any machine and under any load; a
# change to what a target fuzzes explores anew, and a change elsewhere (the
# documents, another target's code) meets no fault it did not make. Every seed
# input, each input that ever broke a target among them, runs first.
# The targets run as many at a time as there are cores.
#
#   bash scripts/fuzz.sh                  every target, its runs from its seed
#   bash scripts/fuzz.sh reply fields     only the targets named
#   RIVO_FUZZ_RUNS=50000000 RIVO_FUZZ_SEED=7 bash scripts/fuzz.sh reply
#                                         a long hunt: other runs or another seed
#   bash scripts/fuzz.sh 600 reply        ten minutes a target instead of a count
#                                         (or RIVO_FUZZ_SECONDS=600; random seeds
#                                         unless RIVO_FUZZ_SEED)
#   RIVO_FUZZ_SECONDS=0 bash scripts/fuzz.sh    skip fuzzing
#
# Without clang or its fuzzer runtime (libclang-rt-14-dev) it says so and
# succeeds: the rest of the tests do not depend on it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

whole_number() {
  [[ $2 =~ ^[0-9]+$ ]] || { echo "fuzz: $1 is a whole number, not '$2'" >&2; exit 2; }
}
seconds=${RIVO_FUZZ_SECONDS:-}
# A first argument that is a number is the time a target, as RIVO_FUZZ_SECONDS.
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
runs_override=${RIVO_FUZZ_RUNS:-}
seed_override=${RIVO_FUZZ_SEED:-}
[ -z "$seconds" ] || whole_number RIVO_FUZZ_SECONDS "$seconds"
[ -z "$runs_override" ] || whole_number RIVO_FUZZ_RUNS "$runs_override"
[ -z "$seed_override" ] || whole_number RIVO_FUZZ_SEED "$seed_override"
if [ "$seconds" = 0 ]; then
  echo "fuzz: skipped (RIVO_FUZZ_SECONDS=0)"
  exit 0
fi
if [ -n "$seconds" ] && [ -n "$runs_override" ]; then
  echo "fuzz: give RIVO_FUZZ_SECONDS or RIVO_FUZZ_RUNS, not both" >&2
  exit 2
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
build="build-fuzz"
# Configured every time: a target whose code has come into the tree since is
# then built too.
generator=()
if [ ! -f "$build/CMakeCache.txt" ]; then
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  generator+=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
if ! cmake -S . -B "$build" "${generator[@]}" -DRIVO_FUZZ=ON -DRIVO_LINE_TABLES=ON >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log" >&2
  fail "cmake could not configure $build (its output above)"
fi
grep 'fuzz:' "$scratch/configure.log" || true
cmake --build "$build" --parallel "$(nproc)"
built=$((SECONDS - started))

# The files of the tree that target $1 is built from: its sources and every
# header they include (Ninja's record of the last build), else every source
# folder the fuzz build compiles from.
built_from() {
  local name=$1 root=$PWD
  if [ -f "$build/build.ninja" ]; then
    (
      cd "$build"
      local inputs
      inputs=$(ninja -t inputs "fuzz/$name")
      # shellcheck disable=SC2046 # one object a word
      { echo "$inputs"; ninja -t deps $(grep '\.o$' <<<"$inputs") | sed -n 's/^    //p'; } | sort -u | xargs realpath -m --
    ) | sed -n "s|^$root/||p" | grep -v '^build' | sort -u
  else
    git ls-files core sim cli fuzz cmake CMakeLists.txt
  fi
}

# The seed of target $1: the first 31 bits of a hash of what it is built from,
# its corpus and its dictionary (never 0, which libFuzzer takes as "random").
source_seed() {
  local name=$1 files
  mapfile -t files < <(built_from "$name"; find "fuzz/corpus/$name" -type f | sort; ls "fuzz/dict/$name.dict" 2>/dev/null)
  [ ${#files[@]} -gt 0 ] || fail "no source files found for target $name"
  local hash
  hash=$(sha256sum "${files[@]}" | sha256sum | cut -c1-8)
  echo $(((16#$hash & 0x7FFFFFFF) | 1))
}

declare -A given_runs=()
all=()
while read -r name count; do
  [ -n "$name" ] || continue
  all+=("$name")
  given_runs[$name]=$count
done <"$build/fuzz/targets.txt"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

mkdir -p "$build/artifacts"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Runs one target; its line of the summary goes to $scratch/<name>.line.
fuzz_one() {
  local name=$1 seed=$2 runs=$3
  local program="$build/fuzz/$name" corpus="$scratch/$name" log="$build/artifacts/$name.log"
  cp -r "fuzz/corpus/$name" "$corpus"
  # The corpus folder is read once: with -reload it would be read again on a
  # timer, and what a run does would depend on the machine's speed.
  local options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -reload=0
                 -artifact_prefix="$build/artifacts/$name-")
  if [ -n "$seconds" ]; then
    options+=(-max_total_time="$seconds")
  else
    options+=(-runs="$runs")
  fi
  [ -z "$seed" ] || options+=(-seed="$seed")
  [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="fuzz/dict/$name.dict")
  local status=0 began=$SECONDS
  "$program" "${options[@]}" "$corpus" >"$log" 2>&1 || status=$?
  local done_runs used_seed
  done_runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log" | tail -n 1)
  used_seed=$(sed -n 's/.*Seed: \([0-9]*\).*/\1/p' "$log" | head -n 1)
  local outcome=ok
  [ "$status" -eq 0 ] || outcome="FAILED (exit $status; log $log)"
  printf '%-14s seed %-10s %10s runs %4s s  %s\n' "$name" "${used_seed:-?}" "${done_runs:-?}" \
    "$((SECONDS - began))" "$outcome" >"$scratch/$name.line"
  return "$status"
}

failed=()
declare -A seeds=()
for name in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/$name" ] || [ ! -d "fuzz/corpus/$name" ] || [ -z "${given_runs[$name]:-}" ]; then
    echo "fuzz: no target '$name' (a program in $build/fuzz/ and a corpus in fuzz/corpus/)" >&2
    failed+=("$name")
    continue
  fi
  seeds[$name]=$seed_override
  if [ -z "$seed_override" ] && [ -z "$seconds" ]; then
    seeds[$name]=$(source_seed "$name")
  fi
done
# As many targets at a time as there are cores. The running ones are counted
# afresh each time: a target that ended while the shell was busy is no longer
# one that "wait -n" would report.
for name in "${targets[@]}"; do
  [ -n "${seeds[$name]+set}" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
    sleep 0.2
  done
  fuzz_one "$name" "${seeds[$name]}" "${runs_override:-${given_runs[$name]}}" &
done
wait || true

if [ -n "$seconds" ]; then
  echo "fuzz: $seconds s a target, build $built s, $((SECONDS - started)) s in all"
else
  echo "fuzz: build $built s, $((SECONDS - started)) s in all"
fi
for name in "${targets[@]}"; do
  [ -f "$scratch/$name.line" ] || continue
  echo "  $(cat "$scratch/$name.line")"
  if grep -q FAILED "$scratch/$name.line"; then
    failed+=("$name")
    echo "fuzz: $name failed; the end of its log:" >&2
    tail -n 60 "$build/artifacts/$name.log" >&2
  fi
done
[ ${#failed[@]} -eq 0 ] || fail "${failed[*]} (inputs kept in $build/artifacts/)"
