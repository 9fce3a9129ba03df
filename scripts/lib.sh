# What the scripts share. Source it: . "$(dirname "$0")/lib.sh"
# shellcheck shell=bash

# Ends the script that sourced this file: "<script>: FAILED: <message>" on
# standard error, exit code 1 (the EXIT trap, if any, still tidies up). Every
# script stops on an error through this; only a wrong command line ends with
# its usage and exit code 2.
fail() {
  echo "$(basename "$0" .sh): FAILED: $*" >&2
  exit 1
}

# Runs the test "$@" every 0.1 s until it holds, for 10 s at the most.
wait_for() {
  local _
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Ends a background process, if it was started (an empty pid is none), and
# waits for it.
stop() {
  [ -n "${1:-}" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Waits until a simulated unit has published itself as com$2 in the port
# directory $1.
wait_for_port_link() {
  wait_for test -L "$1/com$2"
}

# The project's version, from project(... VERSION ...) in the top-level
# CMakeLists.txt: the one place it is written. CMake hands it on as
# PROJECT_VERSION (the programs' --version, the packages, the Windows
# resources and installer); every script reads it here.
project_version() {
  sed -n 's/^project(rivo_utility VERSION \([0-9.]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"
}

# Builds in folder $1 only the programs that the tests chosen by the CTest
# options after it run (a program of the build anywhere on a test's command
# line, with what it needs), or everything when a test runs nothing of the
# build's own. "--also TARGET" before the CTest options builds that target
# too, in the same run.
build_for_tests() {
  local dir=$1
  shift
  local names=()
  while [ "${1:-}" = --also ]; do
    names+=("$2")
    shift 2
  done
  local absolute
  absolute=$(cd "$dir" && pwd)
  local programs
  programs=$(cd "$dir" && ctest --show-only=json-v1 "$@" |
    jq -r --arg build "$absolute/" '.tests[] | ([.command[]? | select(startswith($build))] | if length == 0 then "-" else .[] end)')
  local program everything=false
  for program in $programs; do
    if [ "$program" = - ]; then
      everything=true
      break
    fi
    names+=("$(basename "$program")")
  done
  if $everything || [ ${#names[@]} -eq 0 ]; then
    cmake --build "$dir" --parallel "$(nproc)"
  else
    cmake --build "$dir" --parallel "$(nproc)" --target "${names[@]}"
  fi
}
