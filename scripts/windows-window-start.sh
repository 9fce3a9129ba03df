#!/usr/bin/env bash
# Run by scripts/test-windows.sh on its Xvfb display, with its Wine prefix: starts
# the given rivo-utility.exe and waits until a top-level window with the
# program's title is on the display, then closes it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$1
title="RIVO-Column UtilitySoftware"

timeout 180 wine "$program" </dev/null >/dev/null 2>&1 &
pid=$!
for _ in $(seq 120); do
  if xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; then
    echo "windows-window-start: the window is on the display"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    fail "rivo-utility.exe ended before its window showed"
  fi
  sleep 1
done
echo "windows-window-start: the display holds:" >&2
xwininfo -root -tree >&2 || true
kill "$pid" 2>/dev/null || true
fail "no window titled '$title' after 120 s"
