#!/usr/bin/env bash
# check-options.sh PROGRAM MANPAGE [DOCUMENT...]
# Every option that PROGRAM's --help prints (with each subcommand's) is named
# in its manual page and in each document, and neither names a "--" option
# that the program does not have.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -ge 2 ] || fail "usage: check-options.sh PROGRAM MANPAGE [DOCUMENT...]"
program=$1
shift
name=$(basename "$program")

help_options=$(whole_help "$program" | options_in --short)
[ -n "$help_options" ] || fail "$name --help names no option"
help_long=$(grep '^--' <<<"$help_options")

status=0
for document in "$@"; do
  case $document in
    *.1) text=$(roff_plain "$document") ;;
    *) text=$(cat "$document") ;;
  esac
  named=$(options_in --short <<<"$text")
  lacking=$(missing_from "$help_options" "$named")
  if [ -n "$lacking" ]; then
    echo "$document lacks options that $name --help prints:" $lacking >&2
    status=1
  fi
  unknown=$(missing_from "$(grep '^--' <<<"$named" || true)" "$help_long")
  if [ -n "$unknown" ]; then
    echo "$document names options that $name does not have:" $unknown >&2
    status=1
  fi
done
[ $status -eq 0 ] || fail "options of $name and its documents differ"
echo "$name: $(wc -l <<<"$help_options") options, each in $*"
