#!/usr/bin/env bash
# Makes Debian's source packages reachable for `apt-get source`: a deb-src
# entry with the same URIs, suites and key as the deb one of
# /etc/apt/sources.list.d/debian.sources. Nothing is done when a deb-src entry
# is there already; after adding one, `apt-get update` has to run before
# `apt-get source` finds anything (the scripts that fetch sources do it).
#   scripts/debian-sources.sh
set -euo pipefail
. "$(dirname "$0")/lib.sh"

if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
  exit 0
fi
sources=/etc/apt/sources.list.d/debian.sources
if [ ! -f "$sources" ]; then
  fail "no $sources: add a deb-src entry for bookworm main yourself"
fi
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    fail "run this script as root (or install sudo), or add a deb-src entry yourself"
  fi
  as_root=(sudo)
fi
echo "debian-sources: adding a deb-src entry beside $sources"
sed 's/^Types: deb$/Types: deb-src/' "$sources" | "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
