#!/usr/bin/env bash
# check-scheduled-tasks.sh GUIDE
# Every `schtasks /Create` line of GUIDE, typed at a command prompt, registers
# a task that keeps what rivo-cli says: the command prompt passes the line to
# schtasks whole (no >, <, | or & of it taken by the prompt itself), the task
# runs `cmd /c "..."`, and that command sends rivo-cli's output and its
# messages (2>&1) to a file. A task without that shows only an exit code in
# the task scheduler, never its reason.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -eq 1 ] || fail "usage: check-scheduled-tasks.sh GUIDE"

perl -CSD -Mutf8 - "$1" <<'PERL' || fail "a scheduled task of the guide loses rivo-cli's output"
use strict;
use warnings;
my ($guide) = @ARGV;

# A command line as cmd reads it before running it: a quote opens or closes a
# quoted part; outside one, ^ takes the next character as it is, and <, >, |
# and & are cmd's own. Returns the line without the carets and the text of
# the line in which only cmd's own characters are kept as such (a quoted or
# escaped character becomes a letter).
sub cmd_reads {
  my ($line) = @_;
  my ($text, $own, $quoted) = ('', '', 0);
  my @c = split //, $line;
  for (my $i = 0; $i < @c; $i++) {
    my $ch = $c[$i];
    if ($ch eq '"') { $quoted = !$quoted; $text .= $ch; $own .= 'q'; next; }
    if (!$quoted && $ch eq '^' && $i + 1 < @c) { $text .= $c[++$i]; $own .= 'e'; next; }
    $text .= $ch;
    $own .= $quoted ? 'q' : $ch;
  }
  return ($text, $own);
}

# A program's arguments from its command line, as Windows programs split it:
# blanks outside quotes separate; 2n backslashes and a quote are n
# backslashes and a quote that opens or closes, 2n+1 are n and a quote.
sub arguments {
  my ($line) = @_;
  my @args;
  my ($current, $quoted, $started) = ('', 0, 0);
  my @c = split //, $line;
  for (my $i = 0; $i < @c; $i++) {
    my $ch = $c[$i];
    if ($ch eq '\\') {
      my $n = 0;
      $n++, $i++ while $i < @c && $c[$i] eq '\\';
      if ($i < @c && $c[$i] eq '"') {
        $current .= '\\' x int($n / 2);
        if ($n % 2) { $current .= '"'; } else { $quoted = !$quoted; }
      } else {
        $current .= '\\' x $n;
        $i--;
      }
      $started = 1;
      next;
    }
    if ($ch eq '"') { $quoted = !$quoted; $started = 1; next; }
    if (!$quoted && $ch =~ /\s/) {
      push @args, $current if $started;
      ($current, $started) = ('', 0);
      next;
    }
    $current .= $ch;
    $started = 1;
  }
  push @args, $current if $started;
  return @args;
}

open(my $f, '<:encoding(UTF-8)', $guide) or die "$guide: $!\n";
my @lines = grep { /^\s*schtasks\s+\/create\b/i } <$f>;
if (!@lines) { print STDERR "$guide has no schtasks /Create line\n"; exit 1; }
my $failed = 0;
for my $line (@lines) {
  chomp $line;
  $line =~ s/^\s+//;
  my $problem = sub { print STDERR "$_[0]:\n  $line\n"; $failed = 1; };
  my ($typed, $own) = cmd_reads($line);
  if ($own =~ /([<>|&])/) { $problem->("the command prompt takes the $1 for itself, not for the task"); next; }
  my @args = arguments($typed);
  my ($at) = grep { lc($args[$_]) eq '/tr' } 0 .. $#args;
  if (!defined $at || $at == $#args) { $problem->("no /TR command"); next; }
  my $task = $args[$at + 1];
  if ($task !~ s/^cmd(?:\.exe)?\s+\/c\s+//i) { $problem->("the task does not run cmd /c, so nothing can keep its output"); next; }
  # cmd /c "...": the first and the last quote go, the rest is the command.
  $task =~ s/^"(.*)"$/$1/s;
  my (undef, $runs) = cmd_reads($task);
  my ($program) = arguments($task);
  if (!defined $program || $program !~ /rivo-cli(?:\.exe)?$/i) { $problem->("the task does not run rivo-cli"); next; }
  if ($runs !~ /(?<![0-9&])>>?\s*\S/) { $problem->("the task's output goes to no file"); next; }
  if ($runs !~ /2>&1/ && $runs !~ /2>>?\s*\S/) { $problem->("the task's messages (standard error) go to no file"); next; }
}
printf "%d schtasks lines in %s, each keeping rivo-cli's output and messages in a file\n", scalar(@lines), $guide
  unless $failed;
exit $failed;
PERL
