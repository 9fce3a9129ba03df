#!/usr/bin/env bash
# The upgrade from the single rivo-utility package of 0.2.0 to the three
# packages in folder $1 (version $2), in a throw-away root: dpkg's and apt's
# state there start as a copy of this machine's dpkg status (so that the
# libraries the packages need count as installed), the old package is
# installed with dpkg, then the three with `apt-get install ./*.deb`, as an
# owner upgrades. apt reads none of the machine's apt settings and sources.
# The old package is laid out from the new ones as 0.2.0 held its files: the
# window, rivo-cli and rivo-sim with their manual pages, in one package with
# the dependencies of all three, and without what 0.3.0 added (the systemd
# units, /etc/default/rivo-log, the new packages' documents).
# Needs root (dpkg --root installs files as root); run by scripts/test-package.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
out=$(realpath "$1")
version=$2

say() { echo "test-package-upgrade: $*"; }
[ "$(id -u)" -eq 0 ] || fail "needs root: dpkg installs the packages into a throw-away root as root"

architecture=$(dpkg --print-architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
new_debs=("$out"/rivo-utility_"$version"_"$architecture".deb "$out"/rivo-cli_"$version"_"$architecture".deb
  "$out"/rivo-sim_"$version"_"$architecture".deb)

# The single package of 0.2.0.
old="$work/old"
for deb in "${new_debs[@]}"; do dpkg-deb -x "$deb" "$old"; done
rm -r "$old/usr/lib/systemd" "$old/etc" "$old/usr/share/doc/rivo-cli" "$old/usr/share/doc/rivo-sim"
mkdir "$old/DEBIAN"
depends=$(for deb in "${new_debs[@]}"; do dpkg-deb --field "$deb" Depends | tr ',' '\n'; done |
  sed 's/^ *//' | grep -v '^rivo-' | sort -u | paste -sd, | sed 's/,/, /g')
cat >"$old/DEBIAN/control" <<CONTROL
Package: rivo-utility
Version: 0.2.0
Architecture: $architecture
Maintainer: $(dpkg-deb --field "${new_debs[0]}" Maintainer)
Depends: $depends
Section: utils
Priority: optional
Description: maintenance utility for the RIVO coin-operated sales unit
 The single package of 0.2.0: the window, rivo-cli and rivo-sim.
CONTROL
dpkg-deb --root-owner-group --build "$old" "$work/rivo-utility_0.2.0_$architecture.deb" >/dev/null

# The throw-away root and its dpkg state.
root="$work/root"
admin="$root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
# The packages this machine has installed and configured (one another apt
# is busy with would be configured here too), each with an empty file list:
# none of their files is in the throw-away root.
awk -v RS= -v ORS='\n\n' '/\nStatus: install ok installed\n/' /var/lib/dpkg/status >"$admin/status"
dpkg-query --admindir="$admin" -W -f='${binary:Package}\n' | while read -r package; do
  : >"$admin/info/$package.list"
done
[ ! -f /var/lib/dpkg/arch ] || cp /var/lib/dpkg/arch "$admin/arch"
touch "$admin/available"
dpkg --root="$root" --install "$work/rivo-utility_0.2.0_$architecture.deb" >"$work/dpkg.log" 2>&1 ||
  fail "dpkg could not install the single package of 0.2.0: $(cat "$work/dpkg.log")"
[ -x "$root/usr/bin/rivo-cli" ] && [ -x "$root/usr/bin/rivo-sim" ] || fail "0.2.0 did not install its programs"
say "rivo-utility 0.2.0 (window, rivo-cli, rivo-sim in one package) installed into $root"

# apt with settings of its own: the throw-away status, no sources, no hooks.
mkdir -p "$work/apt/parts" "$work/apt/state/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/log"
cat >"$work/apt.conf" <<CONF
Dir::Etc::main "/dev/null";
Dir::Etc::parts "$work/apt/parts";
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$work/apt/parts";
Dir::Etc::preferencesparts "$work/apt/parts";
Dir::Etc::trustedparts "$work/apt/parts";
Dir::State "$work/apt/state";
Dir::State::status "$admin/status";
Dir::Cache "$work/apt/cache";
Dir::Log "$work/apt/log";
DPkg::Options { "--root=$root"; "--admindir=$admin"; };
APT::Sandbox::User "root";
CONF
(cd "$out" && APT_CONFIG="$work/apt.conf" DEBIAN_FRONTEND=noninteractive \
  apt-get install --yes --no-install-recommends ./rivo-utility_"$version"_"$architecture".deb \
  ./rivo-cli_"$version"_"$architecture".deb ./rivo-sim_"$version"_"$architecture".deb) >"$work/apt.log" 2>&1 ||
  fail "apt-get install ./*.deb did not upgrade 0.2.0: $(cat "$work/apt.log")"
grep -E '^(Inst|Conf|Remv|Unpacking|Setting up|Removing)' "$work/apt.log" | sed 's/^/  /' || true

for package in rivo-utility rivo-cli rivo-sim; do
  state=$(dpkg-query --admindir="$admin" -W -f='${Version} ${Status}' "$package" 2>/dev/null || true)
  [ "$state" = "$version install ok installed" ] || fail "$package after the upgrade: '$state'"
done
for program in rivo-cli rivo-sim; do
  owner=$(dpkg-query --admindir="$admin" --search "/usr/bin/$program" | cut -d: -f1)
  [ "$owner" = "$program" ] || fail "/usr/bin/$program belongs to $owner after the upgrade"
  answer=$("$root/usr/bin/$program" --version)
  [ "$answer" = "$program $version" ] || fail "the upgraded $program --version printed '$answer'"
done
[ -f "$root/etc/default/rivo-log" ] && [ -f "$root/usr/lib/systemd/system/rivo-log.timer" ] ||
  fail "the upgrade did not install the logger's settings file and units"
say "apt-get install ./*.deb upgraded it to rivo-utility, rivo-cli and rivo-sim $version"
