#!/usr/bin/env bash
# check-pictures.sh DOCUMENT...
# Every picture a Markdown document shows (![...](path) or <img src="path">)
# is a file, its path taken from the document's folder.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: check-pictures.sh DOCUMENT..."

status=0
shown=0
for document in "$@"; do
  folder=$(dirname "$document")
  while IFS= read -r picture; do
    [ -n "$picture" ] || continue
    shown=$((shown + 1))
    if [ ! -f "$folder/$picture" ]; then
      echo "$document shows $picture, which is not there" >&2
      status=1
    fi
  done < <(grep -oE '!\[[^]]*\]\([^) ]+|<img [^>]*src="[^"]+' "$document" | sed -E 's/^!\[[^]]*\]\(//; s/^<img .*src="//')
done
[ $status -eq 0 ] || fail "pictures are missing"
echo "$shown pictures shown in $*, each there"
