#!/usr/bin/env bash
# Cross-builds for arm64 into build-arm64/ (cmake/aarch64-linux-gnu.cmake,
# without the window) rivo-cli, rivo-sim and the tests labelled "cross" (see
# rivo_cross_test in cmake/RivoTest.cmake: byte handling, the line, the
# ledger's stores, the programs end to end), runs those tests under
# qemu-user-static (CTest starts each test program, and the tests start
# rivo-cli and rivo-sim, through it), then builds the arm64 packages rivo-cli
# and rivo-sim, checks their architecture, that they bring no Qt, font or X
# library and that lintian finds neither error nor warning, unpacks them into
# a throw-away root and, under qemu, has the packaged rivo-sim serve a unit on
# a pseudo-terminal that the packaged rivo-cli reads. The other tests check
# logic and timing that the native run shows on the same sources. Each part
# says how long it took. Nothing is installed on the machine but the packages
# scripts/setup.sh --arm64 names.
#   scripts/test-arm64.sh           build and test
#   scripts/test-arm64.sh --build   only the cross-build (scripts/test.sh runs it
#                                   while other tests run)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
build="build-arm64"
mode="test"
case "${1:-}" in
  "") ;;
  --build) mode=build ;;
  *) echo "usage: scripts/test-arm64.sh [--build]" >&2; exit 2 ;;
esac
tests=(-L '^cross$')
architecture=arm64
emulator=(qemu-aarch64-static)

started=$SECONDS
part_began=$SECONDS
say() { echo "test-arm64: $*"; }
took() {
  say "$1 took $((SECONDS - part_began)) s"
  part_began=$SECONDS
}
. scripts/package-checks.sh

bash scripts/setup.sh --arm64
took setup

# Configured without building: only the tests run here and what the
# packages hold are built, and cpack builds nothing more.
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DRIVO_WINDOW=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DRIVO_LINE_TABLES=ON
fi
build_for_tests "$build" --also rivo-packaged "${tests[@]}"
kind=$(file "$build/cli/rivo-cli")
[[ "$kind" == *"ARM aarch64"* ]] || fail "$build/cli/rivo-cli is not an arm64 program: $kind"
took cross-build
[ "$mode" = test ] || exit 0

(cd "$build" && ctest --output-on-failure --timeout 600 --parallel "$(nproc)" "${tests[@]}")
took "ctest under qemu"


version=$(project_version)
make_packages "$build" "$work/out"
root="$work/root"
for package in rivo-cli rivo-sim; do
  deb=$(package_file "$work/out" "$package" "$version" "$architecture")
  say "built $(basename "$deb")"
  dpkg-deb --field "$deb" Package Version Architecture Depends | sed 's/^/  /'
  [ "$(dpkg-deb --field "$deb" Architecture)" = "$architecture" ] || fail "$(basename "$deb") is not for $architecture"
  check_no_desktop_dependencies "$deb"
  check_lintian "$deb"
  dpkg -x "$deb" "$root"
done
ls "$work/out"/rivo-utility_* >/dev/null 2>&1 && fail "the arm64 build packed the window"

for program in rivo-cli rivo-sim; do
  answer=$("${emulator[@]}" "$root/usr/bin/$program" --version)
  [ "$answer" = "$program $version" ] || fail "the packaged $program --version printed '$answer'"
  say "$answer (arm64, under qemu)"
done
start_simulated_unit "${emulator[@]}" "$root/usr/bin/rivo-sim"
check_cli_reads_unit "${emulator[@]}" "$root/usr/bin/rivo-cli"
end_simulated_unit
took "arm64 packages"
say "passed in $((SECONDS - started)) s"
