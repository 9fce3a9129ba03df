#!/usr/bin/env bash
# Installs every Debian package the utility, its simulator and its tests need;
# with --windows also the mingw-w64 cross compilers and Wine, for the Windows
# build and its tests (scripts/test-windows.sh), and a deb-src entry for the
# Debian source package its SQLite is built from; with --arm64 the arm64 cross
# compilers, the arm64 libraries the programs link (through multiarch) and
# qemu, for the arm64 build and its tests (scripts/test-arm64.sh). Both may be
# given: one apt-get run installs everything.
# Safe to run again: packages already present are left as they are.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

packages=(
  build-essential cmake ninja-build pkg-config
  # a compiler cache: the builds reuse objects (the build works without it)
  ccache
  qt6-base-dev qt6-base-dev-tools
  qt6-translations-l10n
  libgl-dev
  googletest libgtest-dev libgmock-dev
  libcli11-dev nlohmann-json3-dev
  fonts-ipafont-gothic fontconfig
  xvfb xauth
  # the Debian package and its checks (scripts/test-package.sh)
  dpkg-dev file lintian desktop-file-utils appstream man-db jq
  # the operator's guide as one HTML file (in the Debian package and the Windows installer)
  pandoc
  # the start-up benchmark's view of the display
  libxcb1-dev libxcb-damage0-dev
  # the fuzz targets (scripts/fuzz.sh)
  clang libclang-rt-14-dev
  # the sales ledger: SQLite, and a PostgreSQL 15 server that the tests start
  libsqlite3-dev sqlite3 libpq-dev postgresql-15 postgresql-common
  # the owner's report page, opened in a headless browser by its test
  chromium
  # the logger's systemd units are checked with systemd-analyze verify
  systemd
)
arm64=false
windows=false
for part in "$@"; do
  case "$part" in
    --windows) windows=true ;;
    --arm64) arm64=true ;;
    *) echo "usage: scripts/setup.sh [--windows] [--arm64]" >&2; exit 2 ;;
  esac
done
if $windows; then
  # the window's ZIP and its tests on Xvfb (the Qt copy is a .tar.zst); fonts-wine
  # gives the window frames Wine draws their button glyphs; the installer is made
  # with nsis, its resources and shortcuts read back with icoutils and liblnk-utils,
  # and its wizard's picture taken with x11-apps' xwd and netpbm
  packages+=(g++-mingw-w64-x86-64 wine64 wine fonts-wine zstd unzip x11-utils nsis icoutils liblnk-utils
    x11-apps netpbm)
  # SQLite for the Windows ledger is built from Debian's source package
  # (scripts/build-sqlite-mingw.sh): tclsh makes its one-file source
  packages+=(tcl)
fi
if $arm64; then
  # the cross compilers; the arm64 tests run under qemu-user-static (no binfmt
  # needed: CMake starts each test program through it); GoogleTest is built from
  # its source (googletest, installed above) with the cross compiler; the
  # ledger's libraries for arm64 come in through multiarch. libpq-dev cannot
  # be installed for two architectures (it would replace this machine's):
  # the cross build takes its headers and links the arm64 libpq5 itself
  # (cmake/aarch64-linux-gnu.cmake).
  # The arm64 C++ runtime runs the arm64 programs under qemu, as on a board.
  packages+=(crossbuild-essential-arm64 qemu-user-static libstdc++6:arm64 libsqlite3-dev:arm64 libpq5:arm64)
fi

# Root, or sudo when there is one; otherwise the missing packages are named.
as_root=()
can_install=true
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    can_install=false
  fi
fi
cannot_install() {
  echo "setup: run this script as root (or install sudo), or do it yourself:" >&2
  echo "  $2" >&2
  fail "$1"
}

# The arm64 libraries are installed beside this machine's own (multiarch):
# dpkg has to know the architecture before apt-get can find them.
if $arm64 && [ "$(dpkg --print-architecture)" != arm64 ] &&
  ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $can_install || cannot_install "dpkg does not know the arm64 architecture" "dpkg --add-architecture arm64"
  echo "setup: adding the arm64 architecture to dpkg"
  "${as_root[@]}" dpkg --add-architecture arm64
fi

# The source package comes through a deb-src entry beside the deb one.
if $windows; then
  bash "$(dirname "$0")/debian-sources.sh"
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed"
  exit 0
fi
$can_install || cannot_install "these packages are missing: ${missing[*]}" \
  "apt-get update && apt-get install -y ${missing[*]}"

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
