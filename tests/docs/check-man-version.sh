#!/usr/bin/env bash
# check-man-version.sh PROGRAM MANPAGE
# The page's title line (.TH) carries a date and, as its footer, what
# PROGRAM --version prints: its name and the project's version.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -eq 2 ] || fail "usage: check-man-version.sh PROGRAM MANPAGE"
program=$1 page=$2

version=$("$program" --version)
title=$(grep -m1 '^\.TH ' "$page") || fail "$page has no .TH line"
# .TH NAME SECTION "date" "footer" "manual"
fields=$(sed -E 's/^\.TH +[^ ]+ +[^ ]+ +//' <<<"$title")
date=$(sed -E 's/^"([^"]*)".*/\1/' <<<"$fields")
footer=$(sed -E 's/^"[^"]*" +"([^"]*)".*/\1/' <<<"$fields")
[[ "$date" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "$page's date is '$date', not YYYY-MM-DD"
[ "$footer" = "$version" ] || fail "$page says '$footer', but $(basename "$program") --version prints '$version'"
echo "$page: $footer, $date"
