#!/usr/bin/env bash
# check-screen-texts.sh PROGRAM GUIDE LIST MENU_ENTRY
# Every text GUIDE quotes in 「」 (outside HTML comments) has a line in LIST
# (tests/docs/screen-texts.txt), every line of LIST is quoted in GUIDE, and
# what LIST says each text is holds: the pieces of a text of the window are in
# PROGRAM's file (as UTF-8, or UTF-16 as Qt keeps its literals), a text of the
# menu is in MENU_ENTRY.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -eq 4 ] || fail "usage: check-screen-texts.sh PROGRAM GUIDE LIST MENU_ENTRY"

perl -CSD -Mutf8 - "$@" <<'PERL' || fail "the guide's 「」 texts and $(basename "$1") differ"
use strict;
use warnings;
my ($program, $guide, $list, $menu) = @ARGV;

sub slurp { my ($path, $raw) = @_; open(my $f, $raw ? '<:raw' : '<:encoding(UTF-8)', $path) or die "$path: $!\n"; local $/; return <$f>; }

my $text = slurp($guide);
$text =~ s/<!--.*?-->//gs;
my %quoted;
while ($text =~ /「([^「」]*)」/g) {
  my $quote = $1;
  $quote =~ s/\n\s*//g;
  $quoted{$quote} = 1;
}

my $binary = slurp($program, 1);
my $entry = slurp($menu);
sub held {
  my ($piece) = @_;
  my $utf8 = $piece;
  utf8::encode($utf8);
  my $utf16 = pack('v*', map { ord } split //, $piece);
  return index($binary, $utf8) >= 0 || index($binary, $utf16) >= 0;
}

my $failed = 0;
my %listed;
for my $line (split /\n/, slurp($list)) {
  next if $line =~ /^#/ || $line eq '';
  my ($quote, $where) = split / => /, $line, 2;
  $listed{$quote} = 1;
  if (!$quoted{$quote}) { print STDERR "the list has 「$quote」, which the guide does not quote\n"; $failed = 1; next; }
  next if defined $where && $where =~ /^\@(desktop|windows|installer|typed|guide)$/;
  if (defined $where && $where eq '@menu') {
    if (index($entry, $quote) < 0) { print STDERR "「$quote」 is not in the menu entry $menu\n"; $failed = 1; }
    next;
  }
  if (defined $where && $where =~ /^\@/) { print STDERR "「$quote」: no such place as $where\n"; $failed = 1; next; }
  for my $piece (defined $where ? split(/ \| /, $where) : ($quote)) {
    next if held($piece);
    print STDERR "the guide quotes 「$quote」, but 「$piece」 is not a text of $program\n";
    $failed = 1;
  }
}
for my $quote (sort keys %quoted) {
  next if $listed{$quote};
  print STDERR "the guide quotes 「$quote」, which the list does not know\n";
  $failed = 1;
}
printf "%d texts quoted in the guide, each on screen as the list says\n", scalar(keys %quoted) unless $failed;
exit $failed;
PERL
