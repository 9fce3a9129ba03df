#!/usr/bin/env bash
# check-guide-exit-codes.sh PROGRAM GUIDE
# The guide's table of PROGRAM's exit codes (the first table after a heading
# that names 終了コード and PROGRAM) has a row for each code PROGRAM --help
# lists under "Exit codes:" and each it gives a stop request, and no other.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -eq 2 ] || fail "usage: check-guide-exit-codes.sh PROGRAM GUIDE"
program=$1 guide=$2
name=$(basename "$program")

help=$("$program" --help) || fail "$name --help failed"
from_help=$( (exit_codes_in_help "$help" | cut -f1; stop_codes_in_help "$help") | sort -n)
# The rows' first cells up to the end of the first table under the heading.
from_guide=$(awk -v name="$name" '
  /^#/ { on = (index($0, "終了コード") && index($0, name)); table = 0; next }
  on && /^\|/ { table = 1; if (match($0, /^\| *`?[0-9]+`? *\|/)) { code = substr($0, 2, RLENGTH - 2); gsub(/[ `]/, "", code); print code }; next }
  on && table { exit }' "$guide" | sort -n)

[ -n "$from_help" ] || fail "$name --help has no exit codes"
[ -n "$from_guide" ] || fail "$guide has no table under a heading naming 終了コード and $name"
if [ "$from_guide" != "$from_help" ]; then
  echo "the exit codes in $guide differ from $name's (< $name --help, > $guide):" >&2
  diff <(echo "$from_help") <(echo "$from_guide") >&2 || true
  fail "the guide's exit codes of $name are not the program's"
fi
echo "$guide: a row for each exit code of $name: $(paste -sd' ' <<<"$from_guide")"
