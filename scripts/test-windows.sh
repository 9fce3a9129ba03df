#!/usr/bin/env bash
# Cross-builds the core for Windows with mingw-w64 into build-windows/ and runs
# its tests under Wine, in a fresh Wine prefix, against the Linux simulated
# unit, whose pseudo-terminal the prefix maps as COM3.
#   scripts/test-windows.sh           build and test
#   scripts/test-windows.sh --bench   build, then run the link benchmark under Wine
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=test
case "${1:-}" in
  "") ;;
  --bench) mode=bench ;;
  *) echo "usage: scripts/test-windows.sh [--bench]" >&2; exit 2 ;;
esac

port=3  # a fresh prefix maps COM1 to /dev/ttyS0; 3 and up are free
started=$SECONDS

bash scripts/setup.sh --windows

# The simulated unit runs on Linux: it needs a pseudo-terminal.
if [ ! -x build/sim/rivo-sim ]; then
  bash scripts/build.sh build
fi
bash scripts/build.sh build-windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DRIVO_WINDOW=OFF
echo "test-windows: cross-built in $((SECONDS - started)) s"

work=$(mktemp -d)
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all
# No .NET or HTML engine to install, no menu entries to write.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY

sim_pid=
cleanup() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  exec 3>&-
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$work"
}
trap cleanup EXIT

# One Wine server for the whole run, so that each program starts quickly.
# wineboot's service processes would otherwise inherit CTest's output pipe and
# keep it open for minutes: every standard stream goes elsewhere.
wineserver -f -p </dev/null >/dev/null 2>&1 &
wineboot -i </dev/null >/dev/null 2>&1
echo "test-windows: Wine prefix ready after $((SECONDS - started)) s"

# The simulator publishes its pseudo-terminal as comN straight in the prefix's
# device folder, which is where Wine looks up COMn (and where a line that goes
# away and comes back is published again). Its console reads a pipe that this
# script holds open, so that the tests can give it lines (faults, unplug)
# while it never sees the end of its input.
mkfifo "$work/console"
build/sim/rivo-sim --dir "$WINEPREFIX/dosdevices" --port "$port" --record "$work/record" \
  <"$work/console" >"$work/log" 2>&1 &
sim_pid=$!
exec 3>"$work/console"
for _ in $(seq 100); do
  [ -L "$WINEPREFIX/dosdevices/com$port" ] && break
  sleep 0.05
done
if [ ! -L "$WINEPREFIX/dosdevices/com$port" ]; then
  echo "test-windows: the simulated unit did not start:" >&2
  cat "$work/log" >&2
  exit 1
fi

export RIVO_SIM_PORT=$port
RIVO_SIM_DIR=$(winepath -w "$work")
export RIVO_SIM_DIR

if [ "$mode" = bench ]; then
  wine build-windows/bench/link_bench.exe "$port"
else
  (cd build-windows && ctest --output-on-failure --timeout 300)
fi
echo "test-windows: done in $((SECONDS - started)) s"
