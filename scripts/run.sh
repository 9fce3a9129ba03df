#!/usr/bin/env bash
# Sets up, builds and opens the utility with a simulated RIVO unit attached as
# COM3. The simulator ends with the utility.
set -euo pipefail
cd "$(dirname "$0")/.."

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
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT
sleep 0.5
build/ui/rivo-utility
