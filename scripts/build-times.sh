#!/usr/bin/env bash
# The slowest objects of the last build in a folder, from Ninja's log:
#   bash scripts/build-times.sh [BUILD_DIR] [COUNT]     (build/ and 20 by default)
# Ninja appends a line per output it made (start and end in ms, then the
# output); the latest line of each output counts, so after a clean build the
# figures are that build's.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
dir=${1:-build}
count=${2:-20}
log=$dir/.ninja_log
[ -f "$log" ] || fail "no $log (a Ninja build makes it)"
awk -v count="$count" '
  /^#/ { next }
  {
    if (!($4 in took)) order[++n] = $4
    took[$4] = $2 - $1
  }
  END {
    for (i = 1; i <= n; i++) { total += took[order[i]]; print took[order[i]], order[i] }
    printf "TOTAL %d %d\n", total, n
  }' "$log" | sort -k1,1nr | awk -v count="$count" '
  $1 == "TOTAL" { total = $2; outputs = $3; next }
  { lines[++n] = $0 }
  END {
    printf "build-times: %d outputs, %.1f s of compiler time in all; the %d slowest:\n", outputs, total / 1000, count
    for (i = 1; i <= n && i <= count; i++) {
      split(lines[i], f, " ")
      printf "  %7.1f s  %s\n", f[1] / 1000, f[2]
    }
  }'
