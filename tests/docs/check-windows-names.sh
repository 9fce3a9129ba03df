#!/usr/bin/env bash
# check-windows-names.sh SOURCE_DIR DOCUMENT...
# Each DOCUMENT names the Windows installer by the file name the build gives it
# and its install folder as the installer script has it, and names no other
# file of ours for Windows and no other folder under %LOCALAPPDATA%\Programs.
# The names come from the build's own files in SOURCE_DIR: the package's name
# (cmake/Packaging.cmake), the system's (cmake/PackagingWindows.cmake), the
# installer's ending (cmake/WindowsInstaller.cmake) and InstallDir
# (packaging/windows/installer.nsi).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -ge 2 ] || fail "usage: check-windows-names.sh SOURCE_DIR DOCUMENT..."
source_dir=$1
shift

# The one value of `set(NAME value)` in a CMake file.
cmake_value() {
  local value
  value=$(sed -n "s/^ *set($2 \([^ )]*\))/\1/p" "$1")
  if [ -z "$value" ] || [ "$(wc -l <<<"$value")" -ne 1 ]; then
    fail "$1 does not set $2 once"
  fi
  echo "$value"
}

package=$(cmake_value "$source_dir/cmake/Packaging.cmake" CPACK_PACKAGE_NAME)
system=$(cmake_value "$source_dir/cmake/PackagingWindows.cmake" CPACK_SYSTEM_NAME)
# CPack's file name is <package>-<version>-<system> unless a file sets its own.
if grep -q 'set(CPACK_PACKAGE_FILE_NAME' "$source_dir"/cmake/*.cmake; then
  fail "cmake/ sets CPACK_PACKAGE_FILE_NAME: this check assumes CPack's own file name"
fi
ending=$(sed -n 's/.*{CPACK_PACKAGE_FILE_NAME}\([^)]*\)).*/\1/p' "$source_dir/cmake/WindowsInstaller.cmake")
[ -n "$ending" ] || fail "no installer file name in cmake/WindowsInstaller.cmake"
folder=$(sed -n 's/^InstallDir "\(.*\)"$/\1/p' "$source_dir/packaging/windows/installer.nsi")
[ -n "$folder" ] || fail "no InstallDir in packaging/windows/installer.nsi"
# NSIS's $LOCALAPPDATA is the folder Windows names %LOCALAPPDATA%.
folder=${folder/\$LOCALAPPDATA/%LOCALAPPDATA%}

perl -CSD -Mutf8 - "$package" "$system" "$ending" "$folder" "$@" <<'PERL' || fail "the Windows names differ"
use strict;
use warnings;
my ($package, $system, $ending, $folder, @documents) = @ARGV;
my $failed = 0;
for my $document (@documents) {
  open(my $f, '<:encoding(UTF-8)', $document) or die "$document: $!\n";
  local $/;
  my $text = <$f>;
  $text =~ s/<!--.*?-->//gs;
  # A version in a name: a placeholder such as <バージョン> or a number.
  my $version = qr/(?:<[^<>\s]+>|[0-9]+(?:\.[0-9]+)*)/;
  my $installer = qr/\Q$package\E-$version-\Q$system$ending\E/;
  my $zip = qr/\Q$package\E-$version-\Q$system\E\.zip/;
  my ($installers, $folders) = (0, 0);
  while ($text =~ /(\Q$package\E-[^\s`"'()|]*\.(?:exe|zip))/g) {
    my $name = $1;
    if ($name =~ /^$installer$/) { $installers++; next; }
    next if $name =~ /^$zip$/;
    print STDERR "$document names $name, which the build does not make (installer: $package-<version>-$system$ending)\n";
    $failed = 1;
  }
  while ($text =~ /(%LOCALAPPDATA%\\Programs\\[^\\"`;\n]*)/g) {
    my $named = $1;
    $named =~ s/\s+$//;
    if ($named eq $folder) { $folders++; next; }
    print STDERR "$document names the folder $named, but the installer installs into $folder\n";
    $failed = 1;
  }
  if (!$installers) { print STDERR "$document does not name the installer $package-<version>-$system$ending\n"; $failed = 1; }
  if (!$folders) { print STDERR "$document does not name the install folder $folder\n"; $failed = 1; }
  print "$document: the installer $package-<version>-$system$ending ($installers times), the folder $folder ($folders times)\n"
    unless $failed;
}
exit $failed;
PERL
