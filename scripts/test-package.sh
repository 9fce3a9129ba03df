#!/usr/bin/env bash
# Builds the Debian packages from a configured build folder (default build/):
# rivo-utility (the window), rivo-cli (the command line and the logger's
# systemd units) and rivo-sim (the simulated unit), and checks them:
# - each one's dependencies: the window's needs rivo-cli of the same version;
#   rivo-cli and rivo-sim bring no Qt, font or X library, not even through
#   their own dependencies;
# - which package holds which file, and lintian finds neither error nor warning;
# - unpacked together into a throw-away root with dpkg -x: each program answers
#   --version and --help, the packaged rivo-sim serves a unit on a
#   pseudo-terminal and the packaged rivo-cli reads it; the menu entry, the
#   AppStream metadata and the manual pages pass their validators; the
#   logger's systemd units pass systemd-analyze verify;
# - the upgrade: the single rivo-utility package of 0.2.0 installed into a
#   throw-away dpkg root, then `apt-get install ./*.deb` of the three.
# Nothing is installed on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
build=${1:-build}

say() { echo "test-package: $*"; }
. scripts/package-checks.sh

[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build folder (bash scripts/build.sh $build)"
version=$(project_version)
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
architecture=$(dpkg --print-architecture)
packages=(rivo-utility rivo-cli rivo-sim)
machine_state() { dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true; }
installed_before=$(machine_state)


cmake --build "$build" --parallel "$(nproc)"
out="$work/out"
make_packages "$build" "$out"
declare -A deb
for package in "${packages[@]}"; do
  deb[$package]=$(package_file "$out" "$package" "$version" "$architecture")
  say "built $(basename "${deb[$package]}")"
  dpkg-deb --field "${deb[$package]}" Package Version Architecture Depends Recommends Breaks Replaces | sed 's/^/  /'
done

# The dependencies.
depends=$(dpkg-deb --field "${deb[rivo-utility]}" Depends)
for needed in "rivo-cli (= $version)" fonts-ipafont-gothic qt6-translations-l10n libqt6widgets6; do
  [[ "$depends" == *"$needed"* ]] || fail "rivo-utility's Depends lacks $needed"
done
for package in rivo-cli rivo-sim; do
  check_no_desktop_dependencies "${deb[$package]}"
  for field in Breaks Replaces; do
    [ "$(dpkg-deb --field "${deb[$package]}" "$field")" = "rivo-utility (<< 0.3.0~)" ] ||
      fail "$package does not name the single package of 0.2.0 in $field"
  done
done
say "rivo-cli and rivo-sim need no Qt, font or X library"

# Which package holds which file: every program and its manual page in its
# own package, and no path in two packages (they are installed side by side).
holds() { dpkg-deb --contents "${deb[$1]}" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -qx "$2"; }
for program in "${packages[@]}"; do
  holds "$program" "/usr/bin/$program" || fail "$program does not hold /usr/bin/$program"
  holds "$program" "/usr/share/man/man1/$program.1.gz" || fail "$program does not hold its manual page"
done
for unit in rivo-log.service rivo-log.timer; do
  holds rivo-cli "/usr/lib/systemd/system/$unit" || fail "rivo-cli does not hold /usr/lib/systemd/system/$unit"
  holds rivo-cli "/usr/lib/systemd/user/$unit" || fail "rivo-cli does not hold /usr/lib/systemd/user/$unit"
done
holds rivo-cli /etc/default/rivo-log || fail "rivo-cli does not hold /etc/default/rivo-log"
dpkg-deb --info "${deb[rivo-cli]}" conffiles | grep -qx /etc/default/rivo-log ||
  fail "/etc/default/rivo-log is not a conffile of rivo-cli"
shared=$(for package in "${packages[@]}"; do
  dpkg-deb --contents "${deb[$package]}" | grep -v '^d' | awk '{print $6}'
done | sort | uniq -d)
[ -z "$shared" ] || fail "files in more than one package: $shared"
say "each program, manual page and unit in its own package; no file in two"

root="$work/root"
for package in "${packages[@]}"; do dpkg -x "${deb[$package]}" "$root"; done

# Every program answers --version with its name and the project's version,
# and has a manual page.
for name in "${packages[@]}"; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$name" --version)
  [ "$answer" = "$name $version" ] || fail "$name --version printed '$answer', not '$name $version'"
  help=$("$root/usr/bin/$name" --help) || fail "$name --help failed"
  grep -q -- --version <<<"$help" || fail "$name --help does not mention --version"
  say "$answer"
done

# Files a desktop needs, and the documents lintian looks for.
for file in usr/share/applications/rivo-utility.desktop \
  usr/share/icons/hicolor/48x48/apps/rivo-utility.png \
  usr/share/icons/hicolor/256x256/apps/rivo-utility.png \
  usr/share/doc/rivo-utility/docs/guide-ja.md usr/share/doc/rivo-utility/docs/guide-ja.html \
  usr/share/doc/rivo-cli/cli.md usr/share/doc/rivo-cli/rivo-log-postgresql.conf; do
  [ -f "$root/$file" ] || fail "/$file is not in the packages"
done
for package in "${packages[@]}"; do
  for file in copyright changelog.gz; do
    [ -f "$root/usr/share/doc/$package/$file" ] || fail "$package has no /usr/share/doc/$package/$file"
  done
done
for size in 48 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/rivo-utility.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}x${size} icon is not a $size x $size PNG"
done
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream metainfo in the package"
# The package's version in its changelog and in the metadata's latest release.
changelog_version=$(zcat "$root/usr/share/doc/rivo-utility/changelog.gz" | sed -n '1s/^rivo-utility (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the changelog's latest entry is '$changelog_version', not $version"
grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "the metainfo has no release $version"
# Every screenshot the guide shows is packaged beside it.
for picture in $(grep -o '\.\./screenshots/[a-z-]*\.png' "$root/usr/share/doc/rivo-utility/docs/guide-ja.md" | sort -u); do
  [ -f "$root/usr/share/doc/rivo-utility/docs/$picture" ] || fail "the guide shows $picture, which is not packaged"
done
# The HTML guide carries every picture inside it.
guide_html="$root/usr/share/doc/rivo-utility/docs/guide-ja.html"
shown=$(grep -c '!\[.*\](\.\./screenshots/' "$root/usr/share/doc/rivo-utility/docs/guide-ja.md")
embedded=$(grep -o '<img src="data:image/png;base64,' "$guide_html" | wc -l)
[ "$embedded" -eq "$shown" ] || fail "the HTML guide holds $embedded pictures, the Markdown shows $shown"
! grep -q 'src="\.\./' "$guide_html" || fail "the HTML guide points at pictures outside itself"

# The packaged simulator serves a unit on a pseudo-terminal, published in a
# port directory of its own.
start_simulated_unit "$root/usr/bin/rivo-sim"
# The version request: a reply header, 100 characters of version text, CR.
# Read with head, which leaves the terminal's settings as rivo-sim made them.
exec 3<>"$work/ports/com7"
printf 'RVV\r' >&3
reply=$(timeout 5 head -c 107 <&3 | tr -d '\r') || fail "rivo-sim did not answer RVV"
exec 3<&-
[[ "$reply" == "OK   :"*ver* ]] || fail "rivo-sim answered RVV with '$reply'"
say "rivo-sim on $work/ports/com7 answered: ${reply%% *} ... $(grep -o 'ver[0-9.]*' <<<"$reply")"
check_cli_reads_unit "$root/usr/bin/rivo-cli"
end_simulated_unit

# The validators.
desktop-file-validate "$root/usr/share/applications/rivo-utility.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli validate"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $(basename "$page"): $warnings"
done
say "desktop entry, metainfo and manual pages pass their validators"

# The logger's units, with systemd-analyze verify in a root of their own: the
# packages' files and this machine's system units, which the units name
# (timers.target, sysinit.target ...). verify warns about a bad line and still
# succeeds, so anything it prints is a failure. The PostgreSQL drop-in is
# checked on top of the service; the user's units as system units in a second
# root (verify takes no --root for the user's manager).
verify_units() {
  local units_root=$1 units_dir=$2 output
  shift 2
  mkdir -p "$units_root/usr/lib/systemd"
  cp -a /usr/lib/systemd/system "$units_root/usr/lib/systemd/"
  cp -a "$root/usr/bin" "$units_root/usr/"
  cp "$root/usr/lib/systemd/$units_dir"/rivo-log.* "$units_root/usr/lib/systemd/system/"
  output=$(systemd-analyze verify --man=no --root="$units_root" "$@" 2>&1) ||
    fail "systemd-analyze verify of $units_dir's $*: $output"
  [ -z "$output" ] || fail "systemd-analyze verify of $units_dir's $*: $output"
}
# The service's sandbox as systemd-analyze security rates it (0 is the least
# exposed, 10 the most): at most $1 tenths, or a sandbox option went missing.
check_exposure() {
  local report
  report=$(systemd-analyze security --offline=true --root="$work/units" --threshold="$1" rivo-log.service 2>&1) ||
    fail "rivo-log.service $2 is more exposed than $1 tenths: $(grep -E '✗|Overall' <<<"$report")"
  say "rivo-log.service $2: $(grep -o 'exposure level.*' <<<"$report")"
}
verify_units "$work/units" system rivo-log.timer rivo-log.service
check_exposure 10 "with a local ledger"
dropins="$work/units/etc/systemd/system/rivo-log.service.d"
mkdir -p "$dropins"
cp "$root/usr/share/doc/rivo-cli/rivo-log-postgresql.conf" "$dropins/postgresql.conf"
verify_units "$work/units" system rivo-log.service
check_exposure 20 "with the PostgreSQL drop-in"
verify_units "$work/user-units" user rivo-log.timer rivo-log.service
say "systemd-analyze verify: rivo-log.timer, rivo-log.service (also with the PostgreSQL drop-in), the user's pair"

for package in "${packages[@]}"; do
  check_lintian "${deb[$package]}"
done

bash scripts/test-package-upgrade.sh "$out" "$version"

[ "$(machine_state)" = "$installed_before" ] || fail "the machine's own package state changed"
say "passed"
