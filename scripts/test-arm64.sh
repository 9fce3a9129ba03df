#!/usr/bin/env bash
# Cross-builds the core, rivo-cli, rivo-sim and their tests for arm64 into
# build-arm64/ (cmake/aarch64-linux-gnu.cmake, without the window), runs the
# tests under qemu-user-static (CTest starts each test program, and the tests
# start rivo-cli and rivo-sim, through it), then builds the arm64 packages
# rivo-cli and rivo-sim, checks their architecture, that they bring no Qt,
# font or X library and that lintian finds neither error nor warning, unpacks
# them into a throw-away root and, under qemu, has the packaged rivo-sim serve
# a unit on a pseudo-terminal that the packaged rivo-cli reads. Each part says
# how long it took. Nothing is installed on the machine but the packages
# scripts/setup.sh --arm64 names.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
build=build-arm64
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

bash scripts/build.sh "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DRIVO_WINDOW=OFF
kind=$(file "$build/cli/rivo-cli")
[[ "$kind" == *"ARM aarch64"* ]] || fail "$build/cli/rivo-cli is not an arm64 program: $kind"
took cross-build

(cd "$build" && ctest --output-on-failure --timeout 600 --parallel "$(nproc)")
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
