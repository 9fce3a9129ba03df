#!/usr/bin/env bash
# check-subcommands.sh PROGRAM MANPAGE REFERENCE
# The subcommands PROGRAM's --help lists are the ones its manual page
# describes under SUBCOMMANDS and the reference (Markdown) lists in the table
# under "## Subcommands": none missing, none that does not exist.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -eq 3 ] || fail "usage: check-subcommands.sh PROGRAM MANPAGE REFERENCE"
program=$1 page=$2 reference=$3
name=$(basename "$program")

have=$(subcommands_of "$program")
[ -n "$have" ] || fail "$name --help lists no subcommand"

# In the page: the word each .TP entry of SUBCOMMANDS begins with.
in_page=$(roff_plain "$page" | awk '
  /^\.SH / { on = ($2 == "SUBCOMMANDS"); next }
  on && /^\.TP/ { entry = 1; next }
  on && entry { sub(/^\.[A-Z]+ +/, ""); gsub(/"/, ""); split($0, word, " "); print word[1]; entry = 0 }')
# In the reference: the first word of each row of the subcommand table.
in_reference=$(awk '
  /^## / { on = ($0 == "## Subcommands"); next }
  /^### / { on = 0 }
  on && /^\| `/ { sub(/^\| `/, ""); split($0, word, /[ `]/); print word[1] }' "$reference")

status=0
for pair in "$page:$in_page" "$reference:$in_reference"; do
  document=${pair%%:*}
  listed=${pair#*:}
  lacking=$(missing_from "$have" "$listed")
  extra=$(missing_from "$listed" "$have")
  [ -z "$lacking" ] || { echo "$document does not describe:" $lacking >&2; status=1; }
  [ -z "$extra" ] || { echo "$document describes subcommands $name does not have:" $extra >&2; status=1; }
done
[ $status -eq 0 ] || fail "subcommands of $name and its documents differ"
echo "$name: subcommands" $have "in $page and $reference"
