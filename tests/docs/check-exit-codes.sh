#!/usr/bin/env bash
# check-exit-codes.sh PROGRAM MANPAGE REFERENCE
# The exit codes under "Exit codes:" of PROGRAM --help, under EXIT STATUS of
# its manual page and in the table under "## Exit codes" of the reference are
# the same codes with the same words.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -eq 3 ] || fail "usage: check-exit-codes.sh PROGRAM MANPAGE REFERENCE"
program=$1 page=$2 reference=$3
name=$(basename "$program")

# "CODE<tab>meaning" lines, blanks squeezed and Markdown's backticks dropped.
tidy() { sed -E 's/`//g; s/ +/ /g; s/ $//' | sort; }

help=$("$program" --help) || fail "$name --help failed"
from_help=$(awk '
  /^Exit codes:/ { on = 1; next }
  on && /^  [0-9]+ / { if (code != "") print code "\t" text; code = $1; $1 = ""; text = $0; next }
  on && /^      +[^ ]/ { text = text " " $0; next }
  on { exit }
  END { if (code != "") print code "\t" text }' <<<"$help" | sed -E 's/\t +/\t/' | tidy)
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
status=0
for pair in "$page" "$reference"; do
  case $pair in
    "$page") listed=$from_page ;;
    *) listed=$from_reference ;;
  esac
  if [ "$listed" != "$from_help" ]; then
    echo "exit codes of $pair differ from $name --help (< help, > $pair):" >&2
    diff <(printf '%s\n' "$from_help") <(printf '%s\n' "$listed") >&2 || true
    status=1
  fi
done
[ $status -eq 0 ] || fail "exit codes of $name and its documents differ"
echo "$name: exit codes $(cut -f1 <<<"$from_help" | paste -sd' ') the same in --help, $page and $reference"
