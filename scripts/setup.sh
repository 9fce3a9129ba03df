#!/usr/bin/env bash
# Installs every Debian package the utility, its simulator and its tests need;
# with --windows also the mingw-w64 cross compilers and Wine, for the Windows
# build and its tests (scripts/test-windows.sh).
# Safe to run again: packages already present are left as they are.
set -euo pipefail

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
)
if [ "${1:-}" = "--windows" ]; then
  # the window's ZIP and its tests on Xvfb (the Qt copy is a .tar.zst); fonts-wine
  # gives the window frames Wine draws their button glyphs; the installer is made
  # with nsis, its resources and shortcuts read back with icoutils and liblnk-utils,
  # and its wizard's picture taken with x11-apps' xwd and netpbm
  packages+=(g++-mingw-w64-x86-64 wine64 wine fonts-wine zstd unzip x11-utils nsis icoutils liblnk-utils
    x11-apps netpbm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "setup: these packages are missing: ${missing[*]}" >&2
    echo "setup: run this script as root (or install sudo), or install them yourself:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  as_root=()
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
