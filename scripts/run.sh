#!/usr/bin/env bash
# Sets up, builds and opens the utility with a simulated RIVO unit attached as
# COM3. The simulator ends with the utility.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
There is no display here, so the window cannot open.
To look at the program anyway:
  - render its pages to PNG files in screenshots/:
      bash scripts/setup.sh && bash scripts/build.sh && build/tools/rivo-screenshot screenshots/
  - or run it on a virtual display (the setup installs Xvfb):
      bash scripts/setup.sh && xvfb-run -a bash scripts/run.sh
MSG
  exit 2
fi

bash scripts/setup.sh
bash scripts/build.sh build

build/sim/rivo-sim --port 3 --demo < /dev/null &
sim=$!
trap 'stop "$sim"' EXIT
wait_for_port_link "${XDG_DATA_HOME:-$HOME/.local/share}/rivo/ports" 3 || echo "run: the simulated unit did not publish COM3; the window opens anyway" >&2
build/window/rivo-utility
