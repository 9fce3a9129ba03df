# What the document checks share: a program's whole --help, manual page
# source as plain text, and the options named in a text.
# shellcheck shell=bash

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The subcommands a program's --help lists under "Subcommands:", one a line.
subcommands_of() {
  # The help is read whole first: an awk that stopped reading early would
  # leave the program writing into a closed pipe (SIGPIPE under pipefail).
  local help
  help=$("$1" --help) || return 1
  awk '/^Subcommands:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }' <<<"$help"
}

# The program's --help and, when it has subcommands, each subcommand's.
whole_help() {
  local program=$1 sub
  "$program" --help || fail "$program --help failed"
  for sub in $(subcommands_of "$program"); do
    "$program" "$sub" --help || fail "$program $sub --help failed"
  done
}

# A manual page's source with roff's escapes for '-', '\' and fonts undone,
# and its comment lines left out.
roff_plain() {
  sed -e '/^\.\\"/d' -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\e/\\/g' -e 's/\\ / /g' "$1"
}

# The options named in standard input, one a line, sorted: "--word" always,
# and "-x" (a single letter) with --short too. An option starts a word, so
# "Shift-JIS" and "10-yen" name none; "-h,--help" names two.
options_in() {
  local long='--[a-z][a-z0-9]*(?:-[a-z0-9]+)*'
  local pattern="(?<![[:alnum:]_-])$long"
  [ "${1:-}" = --short ] && pattern="(?<![[:alnum:]_-])(?:$long|-[a-zA-Z](?![[:alnum:]_-]))"
  grep -oP -- "$pattern" | sort -u
}

# Lines of the first list that the second lacks.
missing_from() {
  comm -23 <(printf '%s\n' "$1" | sed '/^$/d' | sort -u) <(printf '%s\n' "$2" | sed '/^$/d' | sort -u)
}

# The exit codes under "Exit codes:" of a program's --help (given as $1, its
# text), one "CODE<tab>meaning" line each, the meaning's lines joined.
exit_codes_in_help() {
  awk '
    /^Exit codes:/ { on = 1; next }
    on && /^  [0-9]+ / { if (code != "") print code "\t" text; code = $1; $1 = ""; text = $0; next }
    on && /^      +[^ ]/ { text = text " " $0; next }
    on { exit }
    END { if (code != "") print code "\t" text }' <<<"$1" | sed -E 's/\t +/\t/'
}

# The codes a stop request (SIGINT, SIGTERM) ends with, as a program's --help
# (given as $1, its text) names them after its exit codes, one a line:
# "... SIGTERM ends the program ... with exit code 130 or 143".
stop_codes_in_help() {
  perl -0777 -ne 'print "$1\n" =~ s/(?:,| or) */\n/gr if /SIG(?:INT|TERM)\b.*?\bexit codes? ([0-9]+(?:(?:,| or) *[0-9]+)*)/s' <<<"$1"
}
