#!/usr/bin/env bash
# check-exit-codes.sh PROGRAM MANPAGE REFERENCE
# The exit codes under "Exit codes:" of PROGRAM --help, under EXIT STATUS of
# its manual page and in the table under "## Exit codes" of the reference are
# the same codes with the same words. The codes that --help gives a stop
# request (Ctrl-C, SIGTERM) are in the manual page too, in words of its own;
# the reference may list them.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -eq 3 ] || fail "usage: check-exit-codes.sh PROGRAM MANPAGE REFERENCE"
program=$1 page=$2 reference=$3
name=$(basename "$program")

# "CODE<tab>meaning" lines, blanks squeezed and Markdown's backticks dropped.
tidy() { sed -E 's/`//g; s/ +/ /g; s/ $//' | sort; }

help=$("$program" --help) || fail "$name --help failed"
from_help=$(exit_codes_in_help "$help" | tidy)
stop_codes=$(stop_codes_in_help "$help")
from_page=$(roff_plain "$page" | awk '
  /^\.SH / { if (code != "") print code "\t" text; code = ""; on = ($0 ~ /^\.SH "?EXIT STATUS/); next }
  on && /^\.TP/ { if (code != "") print code "\t" text; code = ""; want = 1; next }
  on && want { sub(/^\.B +/, ""); code = $0; text = ""; want = 0; next }
  on && code != "" { text = text (text == "" ? "" : " ") $0 }
  END { if (code != "") print code "\t" text }' | tidy)
from_reference=$(awk -F'|' '
  /^## / { on = ($0 == "## Exit codes"); next }
  on && /^\| *[0-9]+ *\|/ { code = $2; text = $3; gsub(/^ +| +$/, "", code); gsub(/^ +| +$/, "", text); print code "\t" text }' "$reference" | tidy)

[ -n "$from_help" ] || fail "$name --help has no exit codes"
[ -n "$stop_codes" ] || fail "$name --help names no exit code for a stop request (SIGINT, SIGTERM)"
# The lines of a listing whose code is not a stop code.
without_stops() { grep -v -E "^($(paste -sd'|' <<<"$stop_codes"))"$'\t' <<<"$1" || true; }

status=0
for pair in "$page" "$reference"; do
  case $pair in
    "$page") listed=$from_page ;;
    *) listed=$from_reference ;;
  esac
  if [ "$(without_stops "$listed")" != "$from_help" ]; then
    echo "exit codes of $pair differ from $name --help (< help, > $pair):" >&2
    diff <(printf '%s\n' "$from_help") <(without_stops "$listed") >&2 || true
    status=1
  fi
done
for code in $stop_codes; do
  if ! cut -f1 <<<"$from_page" | grep -qx "$code"; then
    echo "$page's EXIT STATUS lacks $code, which $name --help gives a stop request" >&2
    status=1
  fi
done
[ $status -eq 0 ] || fail "exit codes of $name and its documents differ"
echo "$name: exit codes $(cut -f1 <<<"$from_help" | paste -sd' ') the same in --help, $page and $reference;" \
  "the stop codes $(paste -sd' ' <<<"$stop_codes") in $page"
