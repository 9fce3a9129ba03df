#!/usr/bin/env bash
# Builds the Debian package from a configured build folder (default build/),
# unpacks it into a throw-away root with dpkg -x and checks what it holds:
# each program answers --version with the project's version, the packaged
# rivo-sim serves a unit on a pseudo-terminal (and the packaged rivo-cli, when
# there is one, reads it), the menu entry, the AppStream metadata and the
# manual pages pass their validators, and lintian finds no error. Nothing is
# installed on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
build=${1:-build}

say() { echo "test-package: $*"; }
fail() {
  echo "test-package: FAILED: $*" >&2
  exit 1
}

[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build folder (bash scripts/build.sh $build)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
architecture=$(dpkg --print-architecture)
installed_before=$(dpkg-query -W -f='${Status}' rivo-utility 2>/dev/null || true)

work=$(mktemp -d)
sim_pid=
cleanup() {
  stop "$sim_pid"
  rm -rf "$work"
}
trap cleanup EXIT

cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || {
  cat "$work/cpack.log" >&2
  fail "cpack"
}
deb="$work/out/rivo-utility_${version}_${architecture}.deb"
[ -f "$deb" ] || fail "cpack wrote $(ls "$work/out"/*.deb 2>/dev/null || echo nothing), not $(basename "$deb")"
say "built $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Depends | sed 's/^/  /'
depends=$(dpkg-deb --field "$deb" Depends)
for needed in fonts-ipafont-gothic qt6-translations-l10n libqt6widgets6; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed"
done

root="$work/root"
dpkg -x "$deb" "$root"

# Every program in the package answers --version with its name and the
# project's version, and has a manual page.
programs=()
for program in "$root"/usr/bin/*; do programs+=("$(basename "$program")"); done
for expected in rivo-utility rivo-sim; do
  [ -x "$root/usr/bin/$expected" ] || fail "/usr/bin/$expected is not in the package"
done
for name in "${programs[@]}"; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$name" --version)
  [ "$answer" = "$name $version" ] || fail "$name --version printed '$answer', not '$name $version'"
  help=$("$root/usr/bin/$name" --help) || fail "$name --help failed"
  grep -q -- --version <<<"$help" || fail "$name --help does not mention --version"
  [ -f "$root/usr/share/man/man1/$name.1.gz" ] || fail "$name has no manual page"
  say "$answer"
done

# Files a desktop needs, and the documents lintian looks for.
for file in usr/share/applications/rivo-utility.desktop \
  usr/share/icons/hicolor/48x48/apps/rivo-utility.png \
  usr/share/icons/hicolor/256x256/apps/rivo-utility.png \
  usr/share/doc/rivo-utility/copyright usr/share/doc/rivo-utility/changelog.gz \
  usr/share/doc/rivo-utility/docs/guide-ja.md usr/share/doc/rivo-utility/docs/guide-ja.html; do
  [ -f "$root/$file" ] || fail "/$file is not in the package"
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
ports="$work/ports"
"$root/usr/bin/rivo-sim" --dir "$ports" --port 7 --record "$work/record" </dev/null >"$work/sim.log" 2>&1 &
sim_pid=$!
wait_for_port_link "$ports" 7 || fail "rivo-sim did not publish $ports/com7: $(cat "$work/sim.log")"
# The version request: a reply header, 100 characters of version text, CR.
# Read with head, which leaves the terminal's settings as rivo-sim made them.
exec 3<>"$ports/com7"
printf 'RVV\r' >&3
reply=$(timeout 5 head -c 107 <&3 | tr -d '\r') || fail "rivo-sim did not answer RVV"
exec 3<&-
[[ "$reply" == "OK   :"*ver* ]] || fail "rivo-sim answered RVV with '$reply'"
say "rivo-sim on $ports/com7 answered: ${reply%% *} ... $(grep -o 'ver[0-9.]*' <<<"$reply")"

if [ -x "$root/usr/bin/rivo-cli" ]; then
  json=$("$root/usr/bin/rivo-cli" read --json --device "$ports/com7") || fail "rivo-cli read --json failed"
  jq -e 'type == "object"' <<<"$json" >/dev/null || fail "rivo-cli read --json printed no JSON: $json"
  grep -qx RVMX "$work/record" || fail "rivo-cli read did not make a full read: $(tr '\n' ' ' <"$work/record")"
  say "rivo-cli read --json against the packaged rivo-sim: ${#json} characters of JSON"
else
  say "no rivo-cli in this package"
fi
kill -TERM "$sim_pid"
wait "$sim_pid" || fail "rivo-sim did not end cleanly on SIGTERM"
sim_pid=
[ ! -e "$ports/com7" ] || fail "rivo-sim left $ports/com7 behind"

# The validators.
desktop-file-validate "$root/usr/share/applications/rivo-utility.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli validate"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $(basename "$page"): $warnings"
done
say "desktop entry, metainfo and manual pages pass their validators"

# Under CI lintian runs as root and says so; that notice is about the run,
# not the package.
lintian_status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"
say "lintian: $(grep -c '^E:' "$work/lintian.log" || true) errors, $(grep -c '^W:' "$work/lintian.log" || true) warnings"

[ "$(dpkg-query -W -f='${Status}' rivo-utility 2>/dev/null || true)" = "$installed_before" ] ||
  fail "the machine's own package state changed"
say "passed"
